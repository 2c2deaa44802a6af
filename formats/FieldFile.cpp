/*
 * Splits UTF-8 lines into a name and a value, checks them, and writes such lines. Next is the step
 * that fills Line, Name and Value; Expect and NextOrFail go through it, and Number and YesNo judge
 * the Value it left, so a line must be read before they are called. Fail reports the reader's
 * current line, while Model hands FailAt a line number of its own. On the way out, FieldPieces
 * cuts long text and WriteField turns each piece into a line.
 */
#include "formats/FieldFile.h"

#include "formats/EmbeddedModel.h"
#include "rtl/Cp1252.h"
#include "rtl/RtlError.h"
#include "rtl/StrToInt.h"

#include <optional>

namespace {

// Field values are written in pieces of at most this many bytes, well within a line.
constexpr std::size_t Piece = 200;

} // namespace

void TFieldReader::FailAt(int line, const std::string& what) const {
    throw TRtlError(TRtlError::TKind::Invalid, KindOfFile + " \u201E" + FileName +
                                                   "\u201C ist fehlerhaft, Zeile " +
                                                   std::to_string(line) + ": " + what);
}

bool TFieldReader::Next() {
    if (In.Eof())
        return false;
    Line = In.ReadLine();
    // A lone CR stays inside a line when read; as a blank it can be written again.
    for (char& c : Line)
        if (c == '\r')
            c = ' ';
    if (Line.size() >= TLineReader::MaxLineLength)
        Fail("die Zeile ist l\u00E4nger als erlaubt.");
    // Only the first colon splits, so "Zeit: 17:40" gives the value "17:40". Without a colon the
    // whole line lands in Name; a caller that must tell "X" from "X:" has to look at Line.
    const std::size_t colon = Line.find(':');
    if (colon == std::string::npos) {
        Name = Line;
        Value.clear();
    } else {
        Name = Line.substr(0, colon);
        Value = Line.substr(colon + 1);
        if (!Value.empty() && Value.front() == ' ')
            Value.erase(0, 1);
    }
    return true;
}

void TFieldReader::NextOrFail(const char* missing) {
    if (!Next())
        Fail(std::string("die Datei endet vorzeitig, \u201E") + missing + "\u201C fehlt.");
}

void TFieldReader::Expect(const char* name) {
    NextOrFail(name);
    if (Name != name)
        Fail(std::string("erwartet wird \u201E") + name + "\u201C, nicht \u201E" + Shown() +
             "\u201C.");
}

int TFieldReader::Number(int lo, int hi) const {
    const std::optional<std::int32_t> v = TryStrToInt(Value);
    // The cut at 20 bytes can split a character; the trip through Windows-1252 and back keeps the
    // message valid UTF-8.
    if (!v || *v < lo || *v > hi)
        Fail("\u201E" + Cp1252ToUtf8(Utf8ToCp1252(Value.substr(0, 20))) +
             "\u201C ist keine Zahl von " + std::to_string(lo) + " bis " + std::to_string(hi) +
             ".");
    return *v;
}

bool TFieldReader::YesNo() const {
    if (Value == "ja")
        return true;
    if (Value == "nein")
        return false;
    Fail("erwartet wird \u201Eja\u201C oder \u201Enein\u201C.");
}

std::string TFieldReader::ModelBytes(const std::string& utf8) const {
    const std::string bytes = Utf8ToCp1252(utf8);
    // Measured after the conversion: an "ä" takes two bytes in the file but counts once here.
    if (bytes.size() > TextLength)
        Fail("der Inhalt ist l\u00E4nger als 10 Zeichen.");
    return bytes;
}

void TFieldReader::Model(TModelState& m, TOptionTable& options) {
    int line = 0;
    try {
        ReadEmbeddedModel(In, m, options, line);
    } catch (const TRtlError& e) {
        // Rethrown so that the message also names this file, with the number held in line instead
        // of the reader's own position.
        FailAt(line, e.what());
    }
}

void TFieldReader::Once(const std::string& name) {
    for (const std::string& s : Seen)
        if (s == name)
            Fail("\u201E" + name + "\u201C steht zweimal in der Datei.");
    Seen.push_back(name);
}

std::string TFieldReader::Shown() const {
    return Cp1252ToUtf8(Utf8ToCp1252(Line.substr(0, 60)));
}

void WriteField(TLineWriter& out, std::string_view name, std::string_view value) {
    std::string line(name);
    line += ": ";
    // A line break or other control byte in a value would end the field early.
    for (const char c : value)
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    out.WriteLine(line);
}

std::vector<std::string> FieldPieces(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    // The body runs once even for an empty text, so there is at least one piece and callers may
    // take front().
    do {
        std::size_t end = std::min(text.size(), pos + Piece);
        // Steps back off continuation bytes. With "a" and 150 "ä" (301 bytes), byte 200 is the
        // second half of an "ä", so the first piece ends at 199 and the next takes the other 102
        // bytes.
        while (end < text.size() && end > pos &&
               (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        if (end == pos) // no character boundary within the piece: broken UTF-8, cut anyway
            end = std::min(text.size(), pos + Piece);
        out.push_back(text.substr(pos, end - pos));
        pos = end;
    } while (pos < text.size());
    return out;
}
