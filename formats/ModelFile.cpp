/*
 * Writes a model as a fixed sequence of lines and reads it back by counting them. WriteModelFile
 * and ReadModelFile must therefore agree line for line: a line added, dropped or moved in one
 * shifts every later value in the other. TModelFileReader turns single lines into checked values
 * and shares its line reader with ReadModelFile, which after the fixed part takes option lines
 * until the end. Those carry their own numbers, so their count and order are free. Values go
 * straight into the caller's model as they are read.
 */
#include "formats/ModelFile.h"

#include "formats/OptionsFile.h"
#include "rtl/Cp1252.h"
#include "rtl/RtlError.h"
#include "rtl/StrToInt.h"

#include <cstdint>
#include <string>

namespace {

// Label lines. The file is Windows-1252, so the "ä" of "Binärbaum" is the byte 0xE4.
constexpr const char* VersionLine = "Version: 1.0";
constexpr const char* KindLabel = "======= Typ der Datenstruktur (1 = Bin\xE4"
                                  "rbaum / 2 = Liste / 3 = Schlange / 4 = Stapel / 5 = "
                                  "Allgemeine Liste):";
constexpr const char* PointerNameLabel = "======= Zeigername:";
constexpr const char* InUseLabel = "======= In Gebrauch (0 = nein / 1 = ja):";
constexpr const char* TargetLabel = "======= Zeigt auf Komponente mit Nr.:";
constexpr const char* PositionLabel = "======= Steht am Bildschirm auf Position x/y:";
constexpr const char* ContentLabel = "======= Komponenteninhalt:";
constexpr const char* InfoLabel = "======= Komponenteninformation:";
constexpr const char* Successor1NameLabel = "======= Erster Nachfolger: Name:";
constexpr const char* Successor1Label = "======= Erster Nachfolger: Komponenten-Nummer:";
constexpr const char* Successor2NameLabel = "======= Zweiter Nachfolger: Name:";
constexpr const char* Successor2Label = "======= Zweiter Nachfolger: Komponenten-Nummer:";
constexpr const char* OptionsLabel = "=======  Optionen:  =======";

// The model file's option lines have 10 blanks between caption and number.
constexpr int OptionLineBlanks = 10;

std::string PointerHeader(int i) {
    return "=======  Eigenschaften des " + std::to_string(i) + ". Zeigers  =======";
}

std::string ComponentHeader(int j) {
    return "=======  Eigenschaften der " + std::to_string(j) + ". Komponente  =======";
}

void WriteNumber(TLineWriter& out, int value) {
    out.WriteLine(std::to_string(value));
}

// Reading: the file is read by position only; labels and empty lines are skipped unread.
class TModelFileReader {
public:
    explicit TModelFileReader(TLineReader& in) : In(in) {}

    void Skip() { In.ReadLine(); }

    TModelText Text() {
        // A lone CR inside a line is read as a blank: the text must be writable again.
        return TModelText(OneLine(CutText(In.ReadLine(), TextLength)));
    }

    std::int32_t Integer() { return StrToInt(In.ReadLine()); }

    // Any number other than 1 counts as no, so 2 and -1 give 0; a line that is no number still
    // fails in Integer.
    std::uint8_t Flag() { return Integer() == 1 ? 1 : 0; }

    TStructureKind Kind() {
        const std::int32_t v = Integer();
        // Checked before the cast, so that no value outside the five kinds gets into the enum.
        if (v < skTree || v > skGeneralList)
            throw Invalid(std::to_string(v) + " ist keine gültige Datenstruktur (1 bis 5)");
        return static_cast<TStructureKind>(v);
    }

    std::int16_t Coordinate() {
        const std::int32_t v = Integer();
        // The range is tested while the value still has 32 bits. Narrowed first, 40000 would pass
        // unnoticed as -25536.
        if (v < INT16_MIN || v > INT16_MAX)
            throw Invalid(std::to_string(v) + " liegt außerhalb von -32768 bis 32767");
        return static_cast<std::int16_t>(v);
    }

    TComponentRef Reference() {
        const std::int32_t v = Integer();
        // Only the range is tested here, not whether the component referred to is in use; that
        // flag may stand in a block not read yet.
        if (v < RefUndefined || v > ComponentCount)
            throw Invalid(std::to_string(v) + " ist keine gültige Komponenten-Nummer (-1 bis 15)");
        return static_cast<TComponentRef>(v);
    }

private:
    // Names the line just read, so a hand-edited file can be put right.
    TRtlError Invalid(const std::string& what) const {
        return TRtlError(TRtlError::TKind::Invalid,
                         "Zeile " + std::to_string(In.LineNo()) + ": " + what);
    }

    // A reference, so that reading here moves the caller's position as well; ReadModelFile goes on
    // with the same reader for the option lines.
    TLineReader& In;
};

} // namespace

void WriteModelFile(TLineWriter& out, const TModelState& model, const TOptionTable& options) {
    out.WriteLine(VersionLine);
    out.WriteLine(KindLabel);
    WriteNumber(out, model.Kind);
    // The empty line closing a block belongs to the format: the reader skips exactly one line for
    // it.
    out.WriteLine();

    for (int i = 1; i <= PointerCount; ++i) {
        const TPointerVar& p = model.Pointer(i);
        out.WriteLine(PointerHeader(i));
        out.WriteLine(PointerNameLabel);
        // Written even when the name is empty, since a left-out line would shift everything below
        // it.
        out.WriteLine(model.PointerName(i).View());
        out.WriteLine(InUseLabel);
        out.WriteLine(p.InUse ? "1" : "0");
        out.WriteLine(TargetLabel);
        WriteNumber(out, p.Target);
        out.WriteLine(PositionLabel);
        WriteNumber(out, p.X);
        WriteNumber(out, p.Y);
        out.WriteLine();
    }

    for (int j = 1; j <= ComponentCount; ++j) {
        const TComponentCell& c = model.Component(j);
        out.WriteLine(ComponentHeader(j));
        out.WriteLine(InUseLabel);
        out.WriteLine(c.InUse ? "1" : "0");
        out.WriteLine(ContentLabel);
        out.WriteLine(c.Content.View());
        out.WriteLine(InfoLabel);
        out.WriteLine(c.Info.View());
        out.WriteLine(PositionLabel);
        WriteNumber(out, c.X);
        WriteNumber(out, c.Y);
        out.WriteLine(Successor1NameLabel);
        // The successor names belong to the model, not to the component, so each block repeats the
        // same two.
        out.WriteLine(model.SuccessorName(1).View());
        out.WriteLine(Successor1Label);
        WriteNumber(out, c.Successors[0]);
        out.WriteLine(Successor2NameLabel);
        out.WriteLine(model.SuccessorName(2).View());
        out.WriteLine(Successor2Label);
        WriteNumber(out, c.Successors[1]);
        out.WriteLine();
    }

    out.WriteLine(OptionsLabel);
    for (int k = 0; k < OptionCount; ++k) {
        const TOptionEntry& e = options[static_cast<std::size_t>(k)];
        // An entry without a caption can be left out without shifting the others, because each
        // option line holds its entry number.
        if (!e.Caption.Empty())
            out.WriteLine(FormatOptionLine(e, k, OptionLineBlanks));
    }
}

void ReadModelFile(TLineReader& in, TModelState& model, TOptionTable& options) {
    TModelFileReader r(in);

    // The version line and the label of the kind. Neither is compared with anything, so other
    // wording there makes no difference as long as the line count holds.
    r.Skip();
    r.Skip();
    model.Kind = r.Kind();
    r.Skip();

    for (int i = 1; i <= PointerCount; ++i) {
        TPointerVar& p = model.Pointer(i);
        // The block header and the label of the name; from here on a single Skip passes the label
        // in front of each value.
        r.Skip();
        r.Skip();
        model.PointerName(i) = r.Text();
        r.Skip();
        p.InUse = r.Flag();
        r.Skip();
        p.Target = r.Reference();
        r.Skip();
        p.X = r.Coordinate();
        // X and Y share one label, so there is no Skip between them.
        p.Y = r.Coordinate();
        r.Skip();
    }

    for (int j = 1; j <= ComponentCount; ++j) {
        TComponentCell& c = model.Component(j);
        r.Skip();
        r.Skip();
        c.InUse = r.Flag();
        r.Skip();
        c.Content = r.Text();
        r.Skip();
        c.Info = r.Text();
        r.Skip();
        c.X = r.Coordinate();
        c.Y = r.Coordinate();
        r.Skip();
        // Each block overwrites the shared name, so the names in the last component block are the
        // ones that remain.
        model.SuccessorName(1) = r.Text();
        r.Skip();
        c.Successors[0] = r.Reference();
        r.Skip();
        model.SuccessorName(2) = r.Text();
        r.Skip();
        c.Successors[1] = r.Reference();
        r.Skip();
    }

    r.Skip(); // the options header
    // Runs to the end of the file, so a file without option lines is accepted and leaves the
    // options as they were.
    while (!in.Eof())
        ApplyOptionLine(in.ReadLine(), options);
}

void SaveModelFile(const std::filesystem::path& path, const TModelState& model,
                   const TOptionTable& options) {
    TLineWriter out;
    // The text is complete in memory before the path is touched, so an error while formatting
    // leaves the file on disk as it was.
    WriteModelFile(out, model, options);
    WriteFileAtomic(path, out.Text());
}

void LoadModelFile(const std::filesystem::path& path, TModelState& model, TOptionTable& options) {
    TLineReader in = OpenTextFile(path);
    ReadModelFile(in, model, options);
}
