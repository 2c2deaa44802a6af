#include "formats/EmbeddedModel.h"

#include "formats/ModelFile.h"
#include "rtl/Cp1252.h"
#include "rtl/RtlError.h"

#include <string>

namespace {

// The most lines a model file has: header, pointer blocks, component blocks, every option.
constexpr int MaxModelLines = 4 + PointerCount * 11 + ComponentCount * 19 + 1 + OptionCount;

// The model file's own errors name their line as "Zeile n: "; the caller names it anew.
std::string WithoutLine(const std::string& what) {
    if (what.rfind("Zeile ", 0) == 0) {
        const std::size_t colon = what.find(": ");
        if (colon != std::string::npos)
            return what.substr(colon + 2);
    }
    return what;
}

} // namespace

void WriteEmbeddedModel(TLineWriter& out, const TModelState& model, const TOptionTable& options) {
    TLineWriter file;
    WriteModelFile(file, model, options);
    TLineReader lines(file.Text());
    while (!lines.Eof())
        out.WriteLine(Cp1252ToUtf8(lines.ReadLine()));
    out.WriteLine(EmbeddedModelEnd);
}

void ReadEmbeddedModel(TLineReader& in, TModelState& model, TOptionTable& options, int& errorLine) {
    const int first = in.LineNo() + 1;
    TLineWriter block;
    int count = 0;
    while (true) {
        if (in.Eof()) {
            errorLine = in.LineNo();
            throw TRtlError(TRtlError::TKind::Invalid,
                            std::string("das Modell endet nicht mit \u201E") + EmbeddedModelEnd +
                                "\u201C.");
        }
        const std::string line = in.ReadLine();
        if (line == EmbeddedModelEnd)
            break;
        if (++count > MaxModelLines) {
            errorLine = in.LineNo();
            throw TRtlError(TRtlError::TKind::Invalid, "das Modell hat zu viele Zeilen.");
        }
        // A lone CR stays inside a line when read, but no line may hold one when written.
        std::string bytes = Utf8ToCp1252(line);
        for (char& c : bytes)
            if (c == '\r')
                c = ' ';
        block.WriteLine(bytes);
    }
    model = TModelState();
    model.Kind = skGeneralList;
    ResetModel(model);
    TLineReader sub(block.Text());
    try {
        ReadModelFile(sub, model, options);
    } catch (const TRtlError& e) {
        errorLine = first + std::max(sub.LineNo(), 1) - 1;
        throw TRtlError(e.Kind, WithoutLine(e.what()));
    }
    // Reading past the block's end gives empty lines; a model cut short fails on its first number,
    // but one that ends just before its options would not.
    if (sub.LineNo() > count) {
        errorLine = in.LineNo();
        throw TRtlError(TRtlError::TKind::Invalid, "das Modell ist unvollst\u00E4ndig.");
    }
}
