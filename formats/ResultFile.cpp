/*
 * Stores a learner's attempts at a task as named fields with an embedded model each, reads them
 * back strictly, and condenses a folder of such files into rows for a table or CSV. TResultReader
 * checks the fixed head of the file and then hands each attempt block to Attempt, which accepts
 * the fields in any order. WriteResultFile keeps to the rules the reader enforces, such as
 * attempts counted from 1 and no field twice. ReadResultFolder loads files one at a time and turns
 * a failed load into an entry with its reason, so one bad file does not hide the others.
 */
#include "formats/ResultFile.h"

#include "formats/EmbeddedModel.h"
#include "formats/FieldFile.h"
#include "formats/TaskFile.h"
#include "rtl/RtlError.h"

#include <algorithm>
#include <system_error>

namespace {

constexpr const char* Magic = "Vostrel-Ergebnis";
constexpr const char* EndOfRecord = "Ende Ergebnis";
constexpr const char* EndOfAttempt = "Ende Versuch";
constexpr int MaxAttempts = 1000;
constexpr std::size_t MaxExtraFields = 50;

// The fields an attempt has in this version; anything else is kept as it came.
constexpr const char* AttemptFields[] = {"Versuch", "Zeit",   "Ergebnis",
                                         "Ziel",    "Fehler", "R\u00FCckmeldung"};

bool IsAttemptField(const std::string& name) {
    return std::find(std::begin(AttemptFields), std::end(AttemptFields), name) !=
           std::end(AttemptFields);
}

// The base is private, so users of this class reach only the constructor and Read, not the single
// steps of the line reader.
class TResultReader : TFieldReader {
public:
    TResultReader(TLineReader& in, const std::string& fileName)
        : TFieldReader(in, "Die Ergebnisdatei", fileName) {}

    TResultRecord Read();

private:
    TAttempt Attempt(int no);
};

// Starts after the line "Versuch:" has been read and consumes everything up to and including the
// end mark, so Read can go straight on with the next line.
TAttempt TResultReader::Attempt(int no) {
    TAttempt a;
    a.No = no;
    bool haveModel = false;
    // A list of its own for each attempt. Once remembers names for the whole file and would refuse
    // the second attempt's "Zeit".
    std::vector<std::string> seen;
    while (true) {
        NextOrFail(EndOfAttempt);
        if (Line == EndOfAttempt)
            break;
        // Tested before the general fields; the split would otherwise give the name "Modell" with
        // an empty value, which would be kept as an extra field.
        if (Line == "Modell:") {
            if (haveModel)
                Fail("der Versuch hat zwei Modelle.");
            // Model needs a table to fill, but a result keeps no options, so whatever lands here
            // is dropped.
            TOptionTable unused{};
            Model(a.Model, unused);
            haveModel = true;
            continue;
        }
        if (Line.find(':') == std::string::npos || Name.empty())
            Fail("\u201E" + Shown() + "\u201C ist keine Angabe eines Versuchs.");
        if (std::find(seen.begin(), seen.end(), Name) != seen.end())
            Fail("\u201E" + Name.substr(0, 40) + "\u201C steht zweimal im Versuch.");
        // Unknown names are remembered too, so an extra field may not stand twice either.
        seen.push_back(Name);
        if (Name == "Versuch") {
            // The number in the file is only compared with the position counted by Read. If the
            // field is missing, a.No already holds that position.
            if (Number(1, MaxAttempts) != no)
                Fail("die Versuche sind nicht der Reihe nach gez\u00E4hlt.");
        } else if (Name == "Zeit") {
            a.Time = Value;
        } else if (Name == "Ergebnis") {
            if (Value == "richtig")
                a.Solved = true;
            else if (Value == "falsch")
                a.Solved = false;
            else
                Fail("erwartet wird \u201Erichtig\u201C oder \u201Efalsch\u201C.");
        } else if (Name == "Ziel") {
            a.Goal = Number(0, MaxGoals);
        } else if (Name == "Fehler") {
            a.Mistake = Value;
        } else if (Name == "R\u00FCckmeldung") {
            a.Feedback = Value;
        } else {
            // Checked before adding, so the list never grows beyond MaxExtraFields.
            if (a.Extra.size() >= MaxExtraFields)
                Fail("der Versuch hat zu viele Angaben.");
            a.Extra.emplace_back(Name, Value);
        }
    }
    if (!haveModel)
        Fail("dem Versuch fehlt das Modell.");
    // Solved starts as false, so without this check an attempt lacking its result would pass for a
    // wrong one.
    if (std::find(seen.begin(), seen.end(), "Ergebnis") == seen.end())
        Fail("dem Versuch fehlt das Ergebnis.");
    return a;
}

TResultRecord TResultReader::Read() {
    NextOrFail(Magic);
    if (Line != Magic)
        Fail("das ist keine Ergebnisdatei von Vostrel.");
    Expect("Version");
    // Accepts far higher numbers than ResultFileVersion on purpose of the next check: a file of
    // version 2 gets the message about versions, not one about a number out of range.
    const int version = Number(1, 1000);
    if (version > ResultFileVersion)
        Fail("die Datei hat die Version " + std::to_string(version) +
             "; dieses Programm liest Ergebnisse bis zur Version " +
             std::to_string(ResultFileVersion) + ".");
    TResultRecord r;
    Expect("Name");
    r.Learner = Value;
    Expect("Aufgabe");
    r.TaskFile = Value;
    Expect("Titel");
    r.TaskTitle = Value;
    while (true) {
        NextOrFail(EndOfRecord);
        if (Line == EndOfRecord)
            break;
        if (Line != "Versuch:")
            Fail("\u201E" + Shown() + "\u201C ist keine Angabe einer Ergebnisdatei.");
        if (r.Attempts.size() >= MaxAttempts)
            Fail("die Datei hat zu viele Versuche.");
        // The size is taken before the attempt is added, so the first one is number 1.
        r.Attempts.push_back(Attempt(static_cast<int>(r.Attempts.size()) + 1));
    }
    if (r.Learner.empty())
        Fail("der Name fehlt.");
    return r;
}

// Makes a file name part from any text: "Müller, Jörg" becomes "Mueller_Joerg", where the comma
// gives "_" and the blank after it adds no second one. An empty text stays empty.
std::string Reduced(const std::string& utf8) {
    std::string out;
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        const auto c = static_cast<unsigned char>(utf8[k]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_') {
            out += static_cast<char>(c);
            continue;
        }
        const std::string_view rest(utf8.data() + k, utf8.size() - k);
        struct TMap {
            const char* From;
            const char* To;
        };
        static constexpr TMap Umlauts[] = {{"\u00E4", "ae"}, {"\u00F6", "oe"}, {"\u00FC", "ue"},
                                           {"\u00C4", "Ae"}, {"\u00D6", "Oe"}, {"\u00DC", "Ue"},
                                           {"\u00DF", "ss"}};
        bool mapped = false;
        for (const TMap& u : Umlauts)
            if (rest.rfind(u.From, 0) == 0) {
                out += u.To;
                // One byte less than the umlaut's length, because the loop's own ++k steps over
                // the last one.
                k += std::string_view(u.From).size() - 1;
                mapped = true;
                break;
            }
        if (mapped)
            continue;
        // The three bytes of "€" are passed together and give a single "_".
        if (c >= 0xC0) // the lead byte of another character: one "_" for all of it
            while (k + 1 < utf8.size() && (static_cast<unsigned char>(utf8[k + 1]) & 0xC0) == 0x80)
                ++k;
        if (out.empty() || out.back() != '_')
            out += '_';
    }
    // Only ASCII is left by now, so the cut cannot split a character.
    return out.substr(0, 60);
}

std::string CsvField(const std::string& s) {
    std::string v = s;
    // A spreadsheet would run a field starting like this as a formula.
    if (!v.empty() && (v[0] == '=' || v[0] == '+' || v[0] == '-' || v[0] == '@'))
        v.insert(0, "'");
    // Looks at v with its apostrophe already in place, so both rules can apply: =1;2 becomes
    // "'=1;2" with the quotes around it. A quote inside is doubled, so a"b becomes "a""b".
    if (v.find_first_of(";\"\r\n") == std::string::npos)
        return v;
    std::string q = "\"";
    for (const char c : v) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

} // namespace

void WriteResultFile(TLineWriter& out, const TResultRecord& r) {
    out.WriteLine(Magic);
    WriteField(out, "Version", std::to_string(ResultFileVersion));
    // Only the first piece is written, so a value holds at most 200 bytes. front() is valid for an
    // empty text too, as FieldPieces returns at least one piece.
    WriteField(out, "Name", FieldPieces(r.Learner).front());
    WriteField(out, "Aufgabe", FieldPieces(r.TaskFile).front());
    WriteField(out, "Titel", FieldPieces(r.TaskTitle).front());
    for (std::size_t k = 0; k < r.Attempts.size(); ++k) {
        const TAttempt& a = r.Attempts[k];
        out.WriteLine("Versuch:");
        // Numbered by position and not by a.No, so the file passes the reader's counting check
        // whatever the attempts carry.
        WriteField(out, "Versuch", std::to_string(k + 1));
        WriteField(out, "Zeit", FieldPieces(a.Time).front());
        WriteField(out, "Ergebnis", a.Solved ? "richtig" : "falsch");
        WriteField(out, "Ziel", std::to_string(a.Goal));
        // Left out when empty; reading then leaves Mistake at its empty default.
        if (!a.Mistake.empty())
            WriteField(out, "Fehler", FieldPieces(a.Mistake).front());
        WriteField(out, "R\u00FCckmeldung", FieldPieces(a.Feedback).front());
        // An extra name with a colon would be split at the wrong place when read, and one equal to
        // a known field would stand twice and make the file unreadable.
        for (const auto& [name, value] : a.Extra)
            if (!name.empty() && name.find(':') == std::string::npos && !IsAttemptField(name))
                WriteField(out, name, FieldPieces(value).front());
        out.WriteLine("Modell:");
        WriteEmbeddedModel(out, a.Model, TOptionTable{});
        out.WriteLine(EndOfAttempt);
    }
    out.WriteLine(EndOfRecord);
}

void ReadResultFile(TLineReader& in, const std::string& fileName, TResultRecord& r) {
    TResultReader reader(in, fileName);
    // The record is built completely before the assignment, so an exception from Read leaves the
    // caller's r as it was.
    r = reader.Read();
}

void SaveResultFile(const std::filesystem::path& path, const TResultRecord& r) {
    TLineWriter out;
    WriteResultFile(out, r);
    WriteFileAtomic(path, out.Text());
}

void LoadResultFile(const std::filesystem::path& path, TResultRecord& r) {
    TLineReader in = OpenTextFile(path);
    ReadResultFile(in, path.filename().string(), r);
}

std::string FormatResultTime(std::time_t t) {
    std::tm tm{};
    // Fills the caller's own tm, unlike localtime, which returns a shared one.
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::string ResultFileName(const std::string& taskFile, const std::string& learner, int suffix) {
    // Drops the folder and the last extension. "kurs/Liste 1.abc" with the learner "Jörg" and
    // suffix 2 gives "Liste_1_Joerg_2.zge".
    std::string stem = std::filesystem::path(taskFile).stem().string();
    std::string name = Reduced(stem) + "_" + Reduced(learner);
    if (suffix > 1)
        name += "_" + std::to_string(suffix);
    return name + "." + ResultFileExtension;
}

TResultFolder ReadResultFolder(const std::filesystem::path& folder) {
    TResultFolder out;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // The error code form keeps the library from throwing its own exception type here, so callers
    // see a TRtlError.
    if (ec)
        throw TRtlError::FromErrno(ec.value());
    const std::string resultExt = std::string(".") + ResultFileExtension;
    for (const std::filesystem::directory_entry& e : it) {
        const std::filesystem::path& p = e.path();
        const std::string file = p.filename().string();
        std::error_code sec;
        // If the type cannot be determined, the call returns false and the entry goes on to be
        // judged by its extension.
        if (e.is_directory(sec))
            continue;
        const std::string ext = p.extension().string();
        if (ext == std::string(".") + TaskFileExtension || ext == ".zgr" || ext == ".ini")
            continue;
        if (ext != resultExt) {
            out.Rejected.push_back(
                {file, "keine Ergebnisdatei (die Endung ist nicht \u201E" + resultExt + "\u201C)"});
            continue;
        }
        TResultRecord r;
        try {
            LoadResultFile(p, r);
        } catch (const TRtlError& err) {
            out.Rejected.push_back({file, err.what()});
            continue;
        }
        TResultRow row;
        row.Learner = r.Learner;
        row.TaskFile = r.TaskFile;
        row.TaskTitle = r.TaskTitle;
        row.Attempts = static_cast<int>(r.Attempts.size());
        for (const TAttempt& a : r.Attempts)
            if (a.Solved && row.SolvedAt == 0)
                row.SolvedAt = a.No;
        row.Solved = row.SolvedAt != 0;
        if (!r.Attempts.empty()) {
            // Taken from the last attempt even when an earlier one solved the task, so LastMistake
            // can be filled in a solved row.
            row.LastTime = r.Attempts.back().Time;
            row.LastMistake = r.Attempts.back().Mistake;
        }
        row.FileName = file;
        row.Path = p;
        out.Rows.push_back(std::move(row));
    }
    // A directory is listed in no particular order; sorting makes the result repeatable.
    std::sort(out.Rows.begin(), out.Rows.end(),
              [](const TResultRow& a, const TResultRow& b) { return a.FileName < b.FileName; });
    std::sort(
        out.Rejected.begin(), out.Rejected.end(),
        [](const TRejectedFile& a, const TRejectedFile& b) { return a.FileName < b.FileName; });
    return out;
}

std::string ResultRowsCsv(const std::vector<TResultRow>& rows) {
    std::string s = "\xEF\xBB\xBF";
    s += "Name;Aufgabe;Titel;Versuche;Gel\u00F6st;Gel\u00F6st im Versuch;Letzter Fehler;"
         "Letzte Zeit;Datei\r\n";
    for (const TResultRow& r : rows) {
        // Texts go through CsvField, while counts and ja/nein cannot contain a separator. A task
        // not solved gets an empty field instead of 0.
        s += CsvField(r.Learner) + ";" + CsvField(r.TaskFile) + ";" + CsvField(r.TaskTitle) + ";" +
             std::to_string(r.Attempts) + ";" + (r.Solved ? "ja" : "nein") + ";" +
             (r.SolvedAt > 0 ? std::to_string(r.SolvedAt) : std::string()) + ";" +
             CsvField(r.LastMistake) + ";" + CsvField(r.LastTime) + ";" + CsvField(r.FileName) +
             "\r\n";
    }
    return s;
}
