/*
 * Checks that a task survives being written and read, and that damaged task files are refused
 * without side effects. One large sample task serves as the source: its written text is read back
 * and compared, or altered in one place to produce a particular error message. ExpectSame does the
 * comparison in both cases, after a successful read and after a refused one. The remaining tests
 * cover where results are stored and how line breaks inside texts are neutralised.
 */
#include "formats/TaskFile.h"

#include "formats/FieldFile.h"
#include "model/History.h"
#include "rtl/RtlError.h"
#include "task/TaskFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TTask SampleTask() {
    // Supplies the first goal, which asks for an operation; the second one, added at the end,
    // consists of properties only.
    TTask t = OperationTask(ListABC(2), TOperationId::Einfgen1, 3, "Gr\xFC\xDF",
                            TFeedbackLevel::KindOfDifference);
    t.Title = "Einf\u00FCgen vor Aktuell";
    // An empty line and a very long one with an umlaut near its end must both come back unaltered.
    t.Text = {"F\u00FCge vor B ein Element ein.", "", std::string(450, 'x') + "\u00E4nde"};
    // Every option captioned: the longest start model there is.
    for (int k = 0; k < OptionCount; ++k)
        t.Options[static_cast<std::size_t>(k)] = {
            static_cast<std::uint8_t>(k % 2),
            TCaption(("Option " + std::to_string(k) + std::string(20, ' ')).substr(0, 20))};
    t.OperationsOnly = true;
    t.UndoAllowed = false;
    t.AttemptLimit = 3;
    t.ResultFolder = "Ergebnisse";
    TTaskGoal props;
    // The two numbers are a pointer and a count, and a kind that needs neither leaves them at 0.
    // PointsToContent uses pointer 3, while AtMostComponents uses the count 4.
    props.Properties = {{TPropertyKind::ContentsInOrder, 1, 0, {"A", "Gr\xFC\xDF", "B", "C"}},
                        {TPropertyKind::PointsToContent, 3, 0, {"Gr\xFC\xDF"}},
                        {TPropertyKind::NoLostComponent, 0, 0, {}},
                        {TPropertyKind::AtMostComponents, 0, 4, {}},
                        {TPropertyKind::PointerIsNil, 4, 0, {}}};
    t.Goals.push_back(props);
    return t;
}

std::string Written(const TTask& t) {
    TLineWriter out;
    WriteTaskFile(out, t);
    return out.Text();
}

// Compares member by member, so a new member of TTask has to be added here or its loss in the file
// goes unnoticed.
void ExpectSame(const TTask& a, const TTask& b) {
    EXPECT_EQ(a.Title, b.Title);
    EXPECT_EQ(a.Text, b.Text);
    EXPECT_FALSE(StatesDiffer(a.Start, b.Start));
    EXPECT_EQ(a.Start.Kind, b.Start.Kind);
    EXPECT_EQ(a.Options, b.Options);
    EXPECT_EQ(a.OperationsOnly, b.OperationsOnly);
    EXPECT_EQ(a.UndoAllowed, b.UndoAllowed);
    EXPECT_EQ(a.AttemptLimit, b.AttemptLimit);
    EXPECT_EQ(a.Feedback, b.Feedback);
    EXPECT_EQ(a.ResultFolder, b.ResultFolder);
    // Leaves this function on a mismatch, before the loop could index past the shorter list.
    ASSERT_EQ(a.Goals.size(), b.Goals.size());
    for (std::size_t k = 0; k < a.Goals.size(); ++k) {
        EXPECT_EQ(a.Goals[k].Model.has_value(), b.Goals[k].Model.has_value());
        // A goal need not have a model; only when both sides hold one may they be dereferenced.
        if (a.Goals[k].Model && b.Goals[k].Model) {
            EXPECT_FALSE(StatesDiffer(*a.Goals[k].Model, *b.Goals[k].Model));
        }
        EXPECT_EQ(a.Goals[k].Properties, b.Goals[k].Properties);
        EXPECT_EQ(a.Goals[k].Operation, b.Goals[k].Operation);
    }
}

TEST(TaskFile, WrittenTaskReadsBackTheSame) {
    const TTask t = SampleTask();
    TLineReader in(Written(t));
    TTask back;
    ReadTaskFile(in, "probe.zga", back);
    ExpectSame(t, back);
}

// Each broken file is refused with its name and line, and the task read into stays as it was.
TEST(TaskFile, BrokenFilesNameFileAndLine) {
    const std::string good = Written(SampleTask());
    auto lineOf = [&](const std::string& start) {
        const std::size_t pos = good.find("\r\n" + start);
        return static_cast<int>(std::count(good.begin(), good.begin() + pos + 2, '\n')) + 1;
    };
    // Changes the first occurrence only. The text must be present, as std::string::replace throws
    // on the position npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const int firstGoal = lineOf("Ziel:");
    struct TCase {
        const char* Name;
        std::string Bytes;
        // The line the message must name; 0 leaves the line number unchecked.
        int Line;
        const char* Says;
    };
    // Expected lines are derived from the good file, so they move along with the format. In
    // "twice" the repeated field is one line below the first, hence the + 1. In "no goal" the
    // closing line takes the place of the first goal and therefore has that goal's line number.
    const TCase cases[] = {
        {"empty", "", 0, "die Datei endet vorzeitig"},
        {"model file", "Version: 1.0\r\n", 1, "keine Aufgabe f\u00FCr Vostrel"},
        {"newer", replaced("Version: 1", "Version: 2"), 2, "Version 2"},
        {"truncated", good.substr(0, good.size() / 2), 0, "endet nicht mit"},
        {"no end", good.substr(0, good.rfind("Ende Aufgabe")), 0, "\u201EEnde Aufgabe\u201C fehlt"},
        {"attempts", replaced("Versuche: 3", "Versuche: -1"), lineOf("Versuche"),
         "keine Zahl von 0 bis 99"},
        {"level", replaced("R\u00FCckmeldung: 2", "R\u00FCckmeldung: 4"),
         lineOf("R\u00FCckmeldung"), "keine Zahl von 1 bis 3"},
        {"unknown field", replaced("Bedienung", "Farbe"), lineOf("Bedienung"),
         "keine Angabe einer Aufgabe"},
        {"twice", replaced("Versuche: 3", "Versuche: 3\r\nVersuche: 4"), lineOf("Versuche") + 1,
         "zweimal"},
        {"bad kind in model", replaced("\r\n2\r\n", "\r\n7\r\n"), lineOf("Startmodell") + 3,
         "keine g\u00FCltige Datenstruktur"},
        {"operation", replaced("Operation: Einfgen1", "Operation: Baumleer1"), firstGoal + 1,
         "geh\u00F6rt nicht zur Datenstruktur"},
        {"property", replaced("Eigenschaft: KeinVerlust", "Eigenschaft: Ordnung"),
         lineOf("Eigenschaft: KeinVerlust"), "keine bekannte Eigenschaft"},
        {"pointer", replaced("Eigenschaft: Nil 4", "Eigenschaft: Nil 9"),
         lineOf("Eigenschaft: Nil"), "keine Zahl von 1 bis 6"},
        {"long content", replaced("Inhalt: A", "Inhalt: ABCDEFGHIJK"), lineOf("Inhalt: A"),
         "l\u00E4nger als 10"},
        {"empty goal", replaced("Ziel:\r\nOperation", "Ziel:\r\nEnde Ziel\r\nZiel:\r\nOperation"),
         firstGoal + 1, "weder ein Zielmodell"},
        {"no goal", good.substr(0, good.find("Ziel:")) + "Ende Aufgabe\r\n", firstGoal,
         "kein Ziel"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Filled anew for each case, so damage done by one broken file cannot hide behind another.
        TTask kept = SampleTask();
        TLineReader in(c.Bytes);
        try {
            ReadTaskFile(in, "probe.zga", kept);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const TRtlError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("\u201Eprobe.zga\u201C"), std::string::npos) << what;
            if (c.Line > 0) {
                EXPECT_NE(what.find("Zeile " + std::to_string(c.Line) + ":"), std::string::npos)
                    << what;
            }
            EXPECT_NE(what.find(c.Says), std::string::npos) << what;
        }
        ExpectSame(kept, SampleTask());
    }
}

TEST(TaskFile, ResultFolderBesideTheTaskOrNamed) {
    TTask t;
    // Without a folder name the results go beside the task. A relative name is taken from the
    // task's folder, and an absolute one stands by itself.
    EXPECT_EQ(ResultFolderOf("/k/a.zga", t), std::filesystem::path("/k"));
    t.ResultFolder = "Erg";
    EXPECT_EQ(ResultFolderOf("/k/a.zga", t), std::filesystem::path("/k/Erg"));
    t.ResultFolder = "/srv/erg";
    EXPECT_EQ(ResultFolderOf("/k/a.zga", t), std::filesystem::path("/srv/erg"));
}

TEST(TaskFile, LineBreaksInTextsDoNotBreakTheFile) {
    TTask t = SampleTask();
    // Written as it is, this break would put "Ende Aufgabe" on a line of its own and end the task
    // too early. Each CR or LF becomes one blank, which is why the CR LF below turns into two.
    t.Title = "a\nEnde Aufgabe";
    t.Text = {"x\r\nEnde Aufgabe"};
    TLineReader in(Written(t));
    TTask back;
    ReadTaskFile(in, "probe.zga", back);
    EXPECT_EQ(back.Title, "a Ende Aufgabe");
    EXPECT_EQ(back.Text, std::vector<std::string>{"x  Ende Aufgabe"});

    // A lone CR inside a line of the start model comes in as a blank, so it can be written again.
    std::string bytes = Written(SampleTask());
    // The 10 is the length of the text replaced: six letters and two line breaks of two bytes.
    bytes.replace(bytes.find("\r\nAnfang\r\n"), 10, "\r\nAn\rfang\r\n");
    TLineReader cr(bytes);
    ReadTaskFile(cr, "probe.zga", back);
    EXPECT_EQ(back.Start.PointerName(1).Str(), "An fang");
}

} // namespace
