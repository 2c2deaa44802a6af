/*
 * Turns a task into the lines of its file and back. Reading goes through TTaskReader, which works
 * on one current line at a time, seen as Line, Name and Value: Read takes the header and the
 * task's own fields and hands each goal to Goal, which in turn calls Operation and Property for
 * the fields that go on over further lines. WriteTaskFile walks the same layout, so a change to
 * one side needs its counterpart on the other. The start model has to come before the goals,
 * because each goal is checked against its data structure.
 */
#include "formats/TaskFile.h"

#include "formats/EmbeddedModel.h"
#include "formats/FieldFile.h"
#include "rtl/Cp1252.h"

namespace {

constexpr const char* Magic = "Vostrel-Aufgabe";
constexpr const char* EndOfTask = "Ende Aufgabe";
constexpr const char* EndOfGoal = "Ende Ziel";

// The properties by their names in the file; what follows the name on its line.
struct TPropertyName {
    TPropertyKind Kind;
    const char* Name;
    bool Pointer;  // a pointer number
    bool Count;    // a number of components
    bool Contents; // "Inhalte: n" and n lines "Inhalt: ..." follow
};
// Both directions use this table: Property finds a row by Name, NameOf by Kind. A row sets Pointer
// or Count but not both, since Property reads at most one number after the name.
constexpr TPropertyName PropertyNames[] = {
    {TPropertyKind::SearchTreeOrder, "Suchbaum", true, false, false},
    {TPropertyKind::ContentsInOrder, "Reihenfolge", true, false, true},
    {TPropertyKind::PointsToContent, "ZeigtAuf", true, false, true},
    {TPropertyKind::PointerIsNil, "Nil", true, false, false},
    {TPropertyKind::NoLostComponent, "KeinVerlust", false, false, false},
    {TPropertyKind::NoDanglingReference, "KeinUndefinierterVerweis", false, false, false},
    {TPropertyKind::AtMostComponents, "HoechstensKomponenten", false, true, false},
};

// A kind without a row comes back as the first one, "Suchbaum", so a new kind needs a row of its
// own.
const TPropertyName& NameOf(TPropertyKind k) {
    for (const TPropertyName& n : PropertyNames)
        if (n.Kind == k)
            return n;
    return PropertyNames[0];
}

class TTaskReader : TFieldReader {
public:
    TTaskReader(TLineReader& in, const std::string& fileName)
        : TFieldReader(in, "Die Aufgabendatei", fileName) {}

    TTask Read();

private:
    TTaskGoal Goal(const TModelState& start);
    TTaskProperty Property();
    TRecordedOperation Operation(const TModelState& start);
};

TRecordedOperation TTaskReader::Operation(const TModelState& start) {
    // The name is looked up first, because Expect moves Value on to the next line.
    const TOperationItem* item = FindOperationItem(Value);
    if (item == nullptr)
        Fail("\u201E" + Shown() + "\u201C nennt keine Operation.");
    // An operation belongs to one data structure, so a goal can only name one that fits the start
    // model.
    if (item->Kind != start.Kind)
        Fail("die Operation geh\u00F6rt nicht zur Datenstruktur des Startmodells.");
    TRecordedOperation op;
    op.Id = item->Id;
    Expect("Zeiger");
    op.PointerNo = Number(1, PointerCount);
    Expect("Eingabe");
    op.Text = ModelBytes(Value);
    return op;
}

// Takes the current line and, for properties with contents, the lines after it. On return the
// reader stands on the last line that belongs to the property.
TTaskProperty TTaskReader::Property() {
    // "ZeigtAuf 2" gives kind "ZeigtAuf" and arg "2". Without a blank, as in "KeinVerlust", find
    // returns npos, substr takes the whole value as kind, and arg stays empty.
    const std::size_t blank = Value.find(' ');
    const std::string kind = Value.substr(0, blank);
    const std::string arg = blank == std::string::npos ? "" : Value.substr(blank + 1);
    const TPropertyName* n = nullptr;
    for (const TPropertyName& c : PropertyNames)
        if (kind == c.Name)
            n = &c;
    if (n == nullptr)
        Fail("\u201E" + Shown() + "\u201C nennt keine bekannte Eigenschaft.");
    TTaskProperty p;
    p.Kind = n->Kind;
    // Number reads from Value, so the part after the name has to be put there first.
    Value = arg;
    if (n->Pointer)
        p.PointerNo = Number(1, PointerCount);
    else if (n->Count)
        p.Count = Number(0, ComponentCount);
    else if (!arg.empty())
        Fail(std::string("die Eigenschaft \u201E") + n->Name + "\u201C hat keine Angabe.");
    if (n->Contents) {
        Expect("Inhalte");
        // PointsToContent compares with a single content, so the range for it is 1 to 1;
        // ContentsInOrder may list from 0 up to ComponentCount contents.
        const bool one = p.Kind == TPropertyKind::PointsToContent;
        const int count = Number(one ? 1 : 0, one ? 1 : ComponentCount);
        for (int k = 0; k < count; ++k) {
            Expect("Inhalt");
            p.Contents.emplace_back(ModelBytes(Value));
        }
    }
    return p;
}

// Reads up to the end line of the goal. The entries may come in any order, with at most one
// operation and one goal model; start is used only for its Kind.
TTaskGoal TTaskReader::Goal(const TModelState& start) {
    TTaskGoal g;
    while (true) {
        NextOrFail(EndOfGoal);
        if (Line == EndOfGoal)
            break;
        if (Name == "Operation") {
            if (g.Operation)
                Fail("das Ziel nennt zwei Operationen.");
            g.Operation = Operation(start);
        } else if (Name == "Eigenschaft") {
            // Tested before the property is read, so the list ends at MaxProperties entries at
            // most.
            if (g.Properties.size() >= MaxProperties)
                Fail("das Ziel hat zu viele Eigenschaften.");
            g.Properties.push_back(Property());
        } else if (Line == "Zielmodell:") {
            if (g.Model)
                Fail("das Ziel hat zwei Zielmodelle.");
            TModelState m;
            // An embedded model carries an option table, but a goal has no use for one: it is read
            // to get past its lines and then dropped.
            TOptionTable unused{};
            Model(m, unused);
            if (m.Kind != start.Kind)
                Fail("das Zielmodell hat eine andere Datenstruktur als das Startmodell.");
            g.Model = m;
        } else {
            Fail("\u201E" + Shown() + "\u201C geh\u00F6rt nicht in ein Ziel.");
        }
    }
    // An operation alone does not make a goal; there must also be something to compare the result
    // with.
    if (!g.Model && g.Properties.empty())
        Fail("das Ziel hat weder ein Zielmodell noch Eigenschaften.");
    return g;
}

TTask TTaskReader::Read() {
    NextOrFail(Magic);
    if (Line != Magic)
        Fail("das ist keine Aufgabe f\u00FCr Vostrel.");
    Expect("Version");
    // The range is wider than the versions known here so that a newer file gets the message below:
    // version 2 passes Number and is then refused by name, while 1001 already fails in Number.
    const int version = Number(1, 1000);
    if (version > TaskFileVersion)
        Fail("die Aufgabe hat die Version " + std::to_string(version) +
             "; dieses Programm liest Aufgaben bis zur Version " + std::to_string(TaskFileVersion) +
             ".");
    // Everything is collected in this local task; a field that the file leaves out keeps the value
    // TTask starts with.
    TTask t;
    bool haveStart = false;
    while (true) {
        NextOrFail(EndOfTask);
        if (Line == EndOfTask)
            break;
        if (Name == "Titel") {
            Once(Name);
            t.Title = Value;
        } else if (Name == "Text") {
            if (t.Text.size() >= MaxTaskTextLines)
                Fail("der Aufgabentext hat zu viele Zeilen.");
            t.Text.push_back(Value);
        } else if (Name == "Text+") {
            if (t.Text.empty())
                Fail("\u201EText+\u201C ohne \u201EText\u201C davor.");
            // The length is tested before appending, so a line joined from several pieces stays
            // within MaxTaskTextLineBytes.
            if (t.Text.back().size() + Value.size() > MaxTaskTextLineBytes)
                Fail("eine Zeile des Aufgabentexts ist zu lang.");
            t.Text.back() += Value;
        } else if (Name == "Bedienung") {
            Once(Name);
            if (Value == "Operationen")
                t.OperationsOnly = true;
            else if (Value == "frei")
                t.OperationsOnly = false;
            else
                Fail("erwartet wird \u201EOperationen\u201C oder \u201Efrei\u201C.");
        } else if (Name == "R\u00FCckg\u00E4ngig") {
            Once(Name);
            t.UndoAllowed = YesNo();
        } else if (Name == "Versuche") {
            Once(Name);
            t.AttemptLimit = Number(0, MaxAttemptLimit);
        } else if (Name == "R\u00FCckmeldung") {
            Once(Name);
            // The number is checked before the cast, so nothing outside 1 to 3 becomes a
            // TFeedbackLevel.
            t.Feedback = static_cast<TFeedbackLevel>(Number(1, 3));
        } else if (Name == "Ergebnisordner") {
            Once(Name);
            t.ResultFolder = Value;
        } else if (Line == "Startmodell:") {
            Once(Name);
            Model(t.Start, t.Options);
            haveStart = true;
        } else if (Line == "Ziel:") {
            // Goal compares kinds with t.Start, which means nothing until the start model has been
            // read.
            if (!haveStart)
                Fail("ein Ziel steht vor dem Startmodell.");
            if (t.Goals.size() >= MaxGoals)
                Fail("die Aufgabe hat zu viele Ziele.");
            t.Goals.push_back(Goal(t.Start));
        } else {
            Fail("\u201E" + Shown() + "\u201C ist keine Angabe einer Aufgabe.");
        }
    }
    if (!haveStart)
        Fail("das Startmodell fehlt.");
    if (t.Goals.empty())
        Fail("die Aufgabe hat kein Ziel.");
    return t;
}

} // namespace

void WriteTaskFile(TLineWriter& out, const TTask& task) {
    out.WriteLine(Magic);
    WriteField(out, "Version", std::to_string(TaskFileVersion));
    // The reader takes the title from a single line, so only the first piece is written.
    WriteField(out, "Titel", FieldPieces(task.Title).front());
    for (const std::string& line : task.Text) {
        // Cut to the length up to which the reader joins pieces, then split: the first piece goes
        // out as "Text", the others as "Text+", which Read appends to the line before.
        const std::vector<std::string> pieces = FieldPieces(line.substr(0, MaxTaskTextLineBytes));
        for (std::size_t k = 0; k < pieces.size(); ++k)
            WriteField(out, k == 0 ? "Text" : "Text+", pieces[k]);
    }
    WriteField(out, "Bedienung", task.OperationsOnly ? "Operationen" : "frei");
    WriteField(out, "R\u00FCckg\u00E4ngig", task.UndoAllowed ? "ja" : "nein");
    WriteField(out, "Versuche", std::to_string(task.AttemptLimit));
    WriteField(out, "R\u00FCckmeldung", std::to_string(static_cast<int>(task.Feedback)));
    if (!task.ResultFolder.empty())
        WriteField(out, "Ergebnisordner", FieldPieces(task.ResultFolder).front());
    out.WriteLine("Startmodell:");
    WriteEmbeddedModel(out, task.Start, task.Options);
    for (const TTaskGoal& g : task.Goals) {
        out.WriteLine("Ziel:");
        if (g.Operation) {
            WriteField(out, "Operation", OperationItem(g.Operation->Id).Name);
            WriteField(out, "Zeiger", std::to_string(g.Operation->PointerNo));
            // The model's texts are Cp1252 and the file is UTF-8, so they are converted here and
            // turned back by ModelBytes when read.
            WriteField(out, "Eingabe", Cp1252ToUtf8(CutText(g.Operation->Text, TextLength)));
        }
        for (const TTaskProperty& p : g.Properties) {
            const TPropertyName& n = NameOf(p.Kind);
            // Builds the form that Property takes apart at the first blank, for example "ZeigtAuf
            // 2" for pointer 2.
            std::string v = n.Name;
            if (n.Pointer)
                v += " " + std::to_string(p.PointerNo);
            if (n.Count)
                v += " " + std::to_string(p.Count);
            WriteField(out, "Eigenschaft", v);
            if (n.Contents) {
                // The number goes first because Property reads exactly that many "Inhalt" lines
                // after it.
                WriteField(out, "Inhalte", std::to_string(p.Contents.size()));
                for (const TModelText& c : p.Contents)
                    WriteField(out, "Inhalt", Cp1252ToUtf8(c.View()));
            }
        }
        if (g.Model) {
            out.WriteLine("Zielmodell:");
            // The options are written empty, as Goal drops them on reading.
            WriteEmbeddedModel(out, *g.Model, TOptionTable{});
        }
        out.WriteLine(EndOfGoal);
    }
    out.WriteLine(EndOfTask);
}

void ReadTaskFile(TLineReader& in, const std::string& fileName, TTask& task) {
    TTaskReader r(in, fileName);
    task = r.Read();
}

void SaveTaskFile(const std::filesystem::path& path, const TTask& task) {
    TLineWriter out;
    // The whole text is made in memory first, so an exception while writing the task leaves the
    // file at path untouched.
    WriteTaskFile(out, task);
    WriteFileAtomic(path, out.Text());
}

void LoadTaskFile(const std::filesystem::path& path, TTask& task) {
    TLineReader in = OpenTextFile(path);
    // Only the file name goes into the messages, without its folder.
    ReadTaskFile(in, path.filename().string(), task);
}

// An absolute folder is taken as it is, a relative one starts from the folder of the task file:
// "abgabe" with the task "kurs/a.zga" gives "kurs/abgabe".
std::filesystem::path ResultFolderOf(const std::filesystem::path& taskPath, const TTask& task) {
    const std::filesystem::path beside = taskPath.parent_path();
    if (task.ResultFolder.empty())
        return beside;
    const std::filesystem::path folder(task.ResultFolder);
    return folder.is_absolute() ? folder : beside / folder;
}
