/*
 * Checks how CheckSolution judges a learner's model: which goal it meets, which catalogue mistake
 * it shows, and what the feedback says at each level. Most tasks come from OperationTask, which
 * runs an operation on the start model and stores the result as the goal. Several learner models
 * go through Renumbered first, so that they can match by structure and contents but not by cell
 * numbers or places.
 */
#include "task/TaskCheck.h"

#include "task/TaskFixtures.h"
#include "task/TaskProperties.h"

#include <gtest/gtest.h>

namespace {

TModelState Stack12() {
    return ChainModel(skStack, {{1, "1", 2}, {2, "2", RefNil}}, {1});
}
// Both pointers lead to the single cell, so taking it out also concerns the foot; with two cells
// the foot could stay as it is and FussNichtAngepasst would make no difference.
TModelState QueueOne() {
    return ChainModel(skQueue, {{1, "K", RefNil}}, {1, 1});
}
TModelState Queue12() {
    return ChainModel(skQueue, {{1, "1", 2}, {2, "2", RefNil}}, {1, 2});
}
// 50 with children 30 (left, with 20 and 40) and 70.
TModelState Tree50() {
    // Each entry gives cell, content, left child and right child, with 0 for no child; the last
    // argument is the root's cell.
    return TreeModel(
        {{1, "50", 2, 3}, {2, "30", 4, 5}, {3, "70", 0, 0}, {4, "20", 0, 0}, {5, "40", 0, 0}}, 1);
}

// Start is a plain function pointer, so named builders and lambdas without captures both fit.
// Pointer is the number of the pointer the operation works from, and Text is the content it
// inserts or looks for, empty where it needs none.
struct TMistakeCase {
    TOperationId Op;
    const char* Key;
    TModelState (*Start)();
    int Pointer;
    const char* Text;
};

// A start model has to make its mistake visible. The Anfang mistakes need Aktuell on the first
// element and the Ende mistake needs it on the last. For AlsTextVerglichen, 6 belongs left of 20
// as a number, but as text "6" sorts after "50" and before "70" and so lands left of 70.
const TMistakeCase MistakeCases[] = {
    {TOperationId::Einfgen1, "VorgaengerNichtUmgehaengt", [] { return ListABC(2); }, 3, "X"},
    {TOperationId::Einfgen1, "NachfolgerNichtGesichert", [] { return ListABC(2); }, 3, "X"},
    {TOperationId::Einfgen1, "AnfangNichtGesetzt", [] { return ListABC(1); }, 3, "X"},
    {TOperationId::Einfgen1, "AktuellNichtGesetzt", [] { return ListABC(2); }, 3, "X"},
    {TOperationId::Lschen2, "FreigegebenVorAushaengen", [] { return ListABC(2); }, 3, ""},
    {TOperationId::Lschen2, "NichtFreigegeben", [] { return ListABC(2); }, 3, ""},
    {TOperationId::Lschen2, "AnfangNichtWeitergesetzt", [] { return ListABC(1); }, 3, ""},
    {TOperationId::Lschen2, "EndeNichtAngepasst", [] { return ListABC(3); }, 3, ""},
    {TOperationId::LegeDrauf1, "TopNichtGesetzt", Stack12, 1, "0"},
    {TOperationId::LegeDrauf1, "AlterStapelNichtAngehaengt", Stack12, 1, "0"},
    {TOperationId::ZieheRaus1, "FreigegebenVorWeitersetzen", Stack12, 1, ""},
    {TOperationId::ZieheRaus1, "NichtFreigegeben", Stack12, 1, ""},
    {TOperationId::FgeEin1, "FussNichtVerkettet", Queue12, 2, "3"},
    {TOperationId::FgeEin1, "FussNichtWeitergesetzt", Queue12, 2, "3"},
    {TOperationId::FgeEin1, "AmKopfEingefuegt", Queue12, 2, "3"},
    {TOperationId::HoleRaus1, "FreigegebenVorWeitersetzen", Queue12, 1, ""},
    {TOperationId::HoleRaus1, "NichtFreigegeben", Queue12, 1, ""},
    {TOperationId::HoleRaus1, "FussNichtAngepasst", QueueOne, 1, ""},
    {TOperationId::SuchEinfgen1, "SeitenVertauscht", Tree50, 1, "45"},
    {TOperationId::SuchEinfgen1, "BlattNichtEingehaengt", Tree50, 1, "45"},
    {TOperationId::SuchEinfgen1, "AlsTextVerglichen", Tree50, 1, "6"},
    {TOperationId::Lschen1, "TeilbaeumeVerloren", Tree50, 1, "30"},
    {TOperationId::Lschen1, "NichtFreigegeben", Tree50, 1, "30"},
    {TOperationId::Lschen1, "ErsatzNichtEntfernt", Tree50, 1, "30"},
};

// Each wrong version, built by hand in other cells, is named as itself, at every level but the
// first, and never accepted.
TEST(TaskCheck, EveryCatalogueMistakeIsRecognisedAndNamed) {
    int covered = 0;
    for (const TMistakeCase& c : MistakeCases) {
        SCOPED_TRACE(c.Key);
        const TMistake* k = FindMistake(c.Op, c.Key);
        ASSERT_NE(k, nullptr);
        ++covered;
        const TTask t =
            OperationTask(c.Start(), c.Op, c.Pointer, c.Text, TFeedbackLevel::KindOfDifference);
        // The wrong version runs on the task's own start model, then changes cells, so it cannot
        // be recognised by comparing cell numbers.
        const TModelState wrong = Renumbered(RunOnStart(t, *t.Goals[0].Operation, k->Wrong));
        const TCheckOutcome o = CheckSolution(t, wrong);
        EXPECT_FALSE(o.Solved);
        ASSERT_NE(o.Mistake, nullptr);
        // Compares the entry itself, not its key: NichtFreigegeben, for one, occurs under four
        // operations, and the entry of the right one must be reported.
        EXPECT_EQ(o.Mistake, k);
        EXPECT_NE(o.Feedback.find(k->Text), std::string::npos) << o.Feedback;

        // At the lowest level the same model gets the bare verdict, without the mistake's text.
        TTask quiet = t;
        quiet.Feedback = TFeedbackLevel::RightOrWrong;
        EXPECT_EQ(CheckSolution(quiet, wrong).Feedback, "Leider noch nicht richtig.");
    }
    // A catalogue entry added without a row in MistakeCases makes the two counts differ.
    EXPECT_EQ(covered, static_cast<int>(Mistakes().size())) << "a catalogue entry has no case";
}

TEST(TaskCheck, RightSolutionMovedAndRenumberedIsAccepted) {
    const TTask t =
        OperationTask(ListABC(2), TOperationId::Einfgen1, 3, "X", TFeedbackLevel::FirstDifference);
    const TCheckOutcome o = CheckSolution(t, Renumbered(*t.Goals[0].Model));
    EXPECT_TRUE(o.Solved);
    // Goals are counted from 1 in the outcome, although t.Goals is indexed from 0.
    EXPECT_EQ(o.Goal, 1);
    EXPECT_EQ(o.Mistake, nullptr);
}

TEST(TaskCheck, SecondGoalAcceptsAnAlternative) {
    TTask t =
        OperationTask(Tree50(), TOperationId::Lschen1, 1, "50", TFeedbackLevel::FirstDifference);
    // Deleting the root by its right subtree's smallest content is right as well.
    TTaskGoal g;
    // The limit of 4 is what demands a deletion: the untouched start tree has five components, is
    // ordered and has lost nothing, so it would meet the first two properties.
    g.Properties = {{TPropertyKind::SearchTreeOrder, 1, 0, {}},
                    {TPropertyKind::NoLostComponent, 0, 0, {}},
                    {TPropertyKind::AtMostComponents, 0, 4, {}}};
    t.Goals.push_back(g);
    // 70 has moved up to the root and cell 3 is no longer used, which leaves four components: 70,
    // 30, 20 and 40.
    const TModelState other =
        TreeModel({{1, "70", 2, 0}, {2, "30", 4, 5}, {4, "20", 0, 0}, {5, "40", 0, 0}}, 1);
    const TCheckOutcome o = CheckSolution(t, other);
    EXPECT_TRUE(o.Solved);
    EXPECT_EQ(o.Goal, 2);
}

// The learner's view of the first difference, at each level.
TEST(TaskCheck, FeedbackLevels) {
    // The goal holds a model but no operation, so the feedback here comes from comparing models
    // and not from a catalogue mistake.
    TTask t;
    t.Start = ListABC(1);
    TTaskGoal g;
    g.Model = ListABC(1);
    t.Goals.push_back(g);
    // B unlinked but kept: A → C, B lost.
    TModelState learner = ListABC(1);
    // Cell 3 holds C. Cell 2 with B stays in use but nothing leads to it any more, which is what
    // makes it lost.
    learner.Successor(1, 1) = 3;

    struct TCase {
        TFeedbackLevel Level;
        const char* Text;
    };
    const TCase cases[] = {
        {TFeedbackLevel::RightOrWrong, "Leider noch nicht richtig."},
        {TFeedbackLevel::KindOfDifference,
         "Leider noch nicht richtig.\nEin Verweis f\u00FChrt zu einer Komponente mit einem anderen "
         "Inhalt. Au\u00DFerdem ist bei dir etwas verloren."},
        {TFeedbackLevel::FirstDifference,
         "Leider noch nicht richtig.\nVon Anfang aus erwartet: A \u2192 B \u2192 C. Bei dir: A "
         "\u2192 C; die Komponente mit B ist verloren."},
    };
    for (const TCase& c : cases) {
        t.Feedback = c.Level;
        EXPECT_EQ(CheckSolution(t, Renumbered(learner)).Feedback, c.Text);
    }
}

TEST(TaskCheck, FailedPropertyIsToldWhenTheModelIsRight) {
    TTask t;
    t.Start = ListABC(1);
    TTaskGoal g;
    // This goal has a property and no model. The 1 selects pointer Anfang, and the start list
    // already fails because B stands between A and C.
    g.Properties = {{TPropertyKind::ContentsInOrder, 1, 0, {"A", "C"}}};
    t.Goals.push_back(g);
    t.Feedback = TFeedbackLevel::FirstDifference;
    EXPECT_EQ(CheckSolution(t, ListABC(1)).Feedback,
              "Leider noch nicht richtig.\nVon Anfang aus erwartet: A \u2192 C. Bei dir: A "
              "\u2192 B \u2192 C.");
    // One level lower, the text names the unmet property but no longer shows what the learner's
    // own chain looks like.
    t.Feedback = TFeedbackLevel::KindOfDifference;
    EXPECT_EQ(CheckSolution(t, ListABC(1)).Feedback,
              "Leider noch nicht richtig.\nNicht erf\u00FCllt: Von Anfang aus: A \u2192 C.");
}

} // namespace
