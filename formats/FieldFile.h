#pragma once

#include "model/ModelState.h"
#include "rtl/TextFile.h"
#include "settings/Options.h"

#include <string>
#include <string_view>
#include <vector>

// The line reading that task and result files share: one "Name: Wert" field a line, UTF-8, and
// every failure a TRtlError whose German text names the file and the line.
class TFieldReader {
public:
    // kindOfFile: "Die Aufgabendatei", "Die Ergebnisdatei".
    TFieldReader(TLineReader& in, std::string kindOfFile, std::string fileName)
        : In(in), KindOfFile(std::move(kindOfFile)), FileName(std::move(fileName)) {}

    [[noreturn]] void FailAt(int line, const std::string& what) const;
    [[noreturn]] void Fail(const std::string& what) const { FailAt(In.LineNo(), what); }

    // The next line, split at its first ":" (one blank after it dropped); false at the end.
    bool Next();
    // The next line must be the field name; the end of the file names what is missing.
    void Expect(const char* name);
    // The next line, which must exist: what is missing is named.
    void NextOrFail(const char* missing);
    int Number(int lo, int hi) const;
    bool YesNo() const;
    // A model text: UTF-8 in the file, Windows-1252 in the model, at most 10 characters.
    std::string ModelBytes(const std::string& utf8) const;
    // An embedded model (formats/EmbeddedModel).
    void Model(TModelState& m, TOptionTable& options);
    // Fails when name was seen before in this file; remembers it.
    void Once(const std::string& name);

    std::string Line;
    std::string Name;
    std::string Value;

    // The line as read, safe to show: broken UTF-8 becomes "?", a long line is cut.
    std::string Shown() const;

private:
    TLineReader& In;
    std::string KindOfFile;
    std::string FileName;
    std::vector<std::string> Seen;
};

void WriteField(TLineWriter& out, std::string_view name, std::string_view value);
// A UTF-8 text in pieces that each fit a field line, never cut inside a character.
std::vector<std::string> FieldPieces(const std::string& text);
