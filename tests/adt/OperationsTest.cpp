/*
 * Checks a table of operations on trees, lists, queues and stacks in two ways: by reading the
 * table itself and by running its items on small hand-built models. A fixture holds the model,
 * undo history, active panel and random generator. Its runner passes them to the operation
 * together with a scripted dialog object and an arrangement callback that merely records. Tests
 * queue their input answers before running, then compare the model, the undo count, the messages
 * and the recorded arrangements. The recorded message counts also prove the order of messages and
 * arrangements, not just that both happened.
 */
#include "adt/Operations.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Answers the input dialog from a script and records what was shown, with the model and the
// history as they stood at that moment.
class TScriptedOperationDialogs : public IOperationDialogs {
public:
    // Keeps references rather than copies, so both objects must outlive this one and a dialog sees
    // their state at the moment it opens.
    TScriptedOperationDialogs(const TModelState& m, const THistory& h) : Model(m), History(h) {}

    // Consumed from the front, one entry per dialog. An entry holding nullopt plays a cancelled
    // dialog, whereas an empty queue means that no dialog was expected.
    std::deque<std::optional<std::string>> Answers;
    struct TInput {
        std::string Prompt;
        std::string Default;
        int UndoCount; // snapshots on the undo ring when the dialog opened
    };
    std::vector<TInput> Inputs;
    std::vector<std::string> Messages;
    std::vector<std::string> OriginMessages;
    std::vector<TModelState> ModelAtMessage;

    // The dialogs speak Windows-1252; the records keep the bytes.
    std::optional<TCp1252String> InputText(const TCp1252String& prompt,
                                           const TCp1252String& defaultText) override {
        // Recorded before the queue is looked at, so an unexpected dialog is logged too. Reading
        // the undo count here is what lets a test tell a snapshot taken before the prompt from one
        // taken after it.
        Inputs.push_back({prompt.Bytes(), defaultText.Bytes(), History.Undo.Count});
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected input dialog: " << prompt.Bytes();
            return std::nullopt;
        }
        std::optional<std::string> a = Answers.front();
        // Popped before the cancel check, so a cancelled dialog uses up its entry and the next
        // dialog gets the next answer.
        Answers.pop_front();
        if (!a)
            return std::nullopt;
        return TCp1252String(*a);
    }
    void ShowInformation(const TCp1252String& text) override {
        Messages.push_back(text.Bytes());
        ModelAtMessage.push_back(Model);
    }
    void ShowInformationAtOrigin(const TCp1252String& text) override {
        OriginMessages.push_back(text.Bytes());
    }

private:
    const TModelState& Model;
    const THistory& History;
};

// A model of the kind after its reset, its history reset to it, and a window 648 wide.
class OperationsTest : public ::testing::Test {
protected:
    // Calling this again within one test brings the undo count back to 0, and the loops below
    // depend on that when they expect 0 or 1 for each item. The dialog logs and the recorded
    // arrangements are not touched, so a test that needs them empty clears them itself.
    void Start(TStructureKind kind) {
        Model.Kind = kind;
        ResetModel(Model);
        ResetHistory(History, Model);
    }
    // Component j in use with the content and successors 1 (right / next) and 2 (left).
    void Put(int j, const char* content, TComponentRef s1 = RefNil, TComponentRef s2 = RefNil) {
        TComponentCell& c = Model.Component(j);
        c.InUse = 1;
        c.Content = content;
        c.Successors = {s1, s2};
        // Gives each component its own place, for example (110, 210) for 1 and (130, 230) for 3,
        // so a position taken over from another component can be recognised.
        c.X = static_cast<std::int16_t>(100 + 10 * j);
        c.Y = static_cast<std::int16_t>(200 + 10 * j);
    }
    void Aim(int i, TComponentRef target) {
        Model.Pointer(i).InUse = 1;
        Model.Pointer(i).Target = target;
    }
    // Tree under pointer 1: 7 at 1, left child 3 at 2, right child 10 at 3.
    void SmallTree() {
        // The contents are in search order as numbers (3 < 7 < 10), which the search and delete
        // items need. Neither successor of component 1 is nil, while 2 and 3 are leaves.
        Start(skTree);
        Put(1, "7", 3, 2);
        Put(2, "3");
        Put(3, "10");
        Aim(1, 1);
    }
    void FillHeap() {
        // Components count from 1 up to and including ComponentCount. Those already in use are
        // skipped, so a structure built earlier survives and only the free cells are used up.
        for (int j = 1; j <= ComponentCount; ++j)
            if (Model.Component(j).InUse == 0)
                Put(j, "x");
    }
    bool Run(TOperationId id, int activePanel) {
        // Overwritten on each run. The operation may change it, so after the call it holds the
        // panel that is active then, not necessarily the one passed in.
        ActivePanelNo = static_cast<std::int16_t>(activePanel);
        const TArrangeService arrange = [this](TModelState& m, TPointerVar p) {
            EXPECT_EQ(&m, &Model);
            // Notes the target at the time of the call and how many messages came earlier, but
            // moves nothing. Any position a test sees afterwards was therefore set by the
            // operation itself. Texts shown at the origin are not counted.
            Arranged.push_back({p.Target, Dialogs.Messages.size()});
        };
        // The tests expect true after a change, even a cancelled one, and false after a yes/no
        // test or when an item that needs the operated pointer has no pointer panel.
        return RunOperation({Model, History, ActivePanelNo, Dialogs, Random, arrange}, id);
    }
    void Answer(std::optional<std::string> a) { Dialogs.Answers.push_back(std::move(a)); }
    int UndoCount() const { return History.Undo.Count; }

    TModelState Model;
    THistory History;
    std::int16_t ActivePanelNo = 0;
    // Each arrangement asked for: the target it starts from, and how many messages had been
    // shown by then.
    struct TArranged {
        TComponentRef Target;
        std::size_t MessagesBefore;
        friend bool operator==(const TArranged&, const TArranged&) = default;
    };
    std::vector<TArranged> Arranged;
    // The fixed seed lets a test predict the proposed default with a second generator of the same
    // seed. That holds only while both have drawn equally often.
    std::mt19937 Random{42};
    TScriptedOperationDialogs Dialogs{Model, History};
};

TEST(OperationTable, IdsNamesAndHandlersAgree) {
    std::set<std::string_view> names;
    for (std::size_t n = 0; n < OperationCount; ++n) {
        const TOperationItem& item = OperationItems[n];
        // The position in the table must equal the numeric value of the id, so a new item has to
        // go to the same place in the enum and in the table.
        EXPECT_EQ(static_cast<std::size_t>(item.Id), n) << item.Name;
        EXPECT_EQ(&OperationItem(item.Id), &item);
        EXPECT_EQ(FindOperationItem(item.Name), &item);
        // insert reports false for a name already in the set, so this fails on duplicates.
        EXPECT_TRUE(names.insert(item.Name).second) << item.Name;
        // Exactly the input items have a prompt; a default is chosen exactly for them.
        const bool input = item.Pattern == TPattern::ChangeWithInput;
        // Comparing two bools checks both directions: an input item without a prompt fails, and so
        // does another item that has one.
        EXPECT_EQ(!item.Prompt.Empty(), input) << item.Name;
        EXPECT_EQ(item.Default != TDefaultText::None, input) << item.Name;
        // A test has both texts.
        if (item.Pattern == TPattern::Test) {
            EXPECT_TRUE(item.WhenTrue.Bytes().starts_with("WAHR - ") &&
                        item.WhenFalse.Bytes().starts_with("FALSCH - "))
                << item.Name;
        }
    }
    EXPECT_EQ(FindOperationItem("NeueAnordnung1"), nullptr);
    // The routines name the same active panel for the insertions that move it.
    for (const TOperationItem& item : OperationItems) {
        // A fresh model for each item, because a routine may change the one it gets. Items that
        // leave the panel alone are compared as well, so table and routine must also agree on not
        // moving it.
        TModelState m;
        m.Kind = item.Kind;
        ResetModel(m);
        EXPECT_EQ(item.Routine(m, 1, "x").ActivePanelNo, item.ActivePanel) << item.Name;
    }
    for (const TOperationItem& item : OperationItems)
        EXPECT_EQ(OperationGroup(item.Group).Kind, item.Kind) << item.Name;
}

TEST(OperationTable, RandomDefaultIsEveryNumberFrom0To99) {
    std::mt19937 random(7);
    std::set<std::string> seen;
    // With evenly spread draws, a given number is missing after 5000 of them with a chance of
    // 0.99^5000, about 10^-22. The fixed seed makes the outcome repeatable.
    for (int k = 0; k < 5000; ++k)
        seen.insert(RandomDefaultText(random).Bytes());
    std::set<std::string> expected;
    for (int k = 0; k <= 99; ++k)
        expected.insert(std::to_string(k));
    // Equality of the sets also rejects texts outside the range or written differently, such as
    // "100" or "07".
    EXPECT_EQ(seen, expected);
}

// Every item that works on the operated pointer does nothing at all without a pointer panel.
TEST_F(OperationsTest, OperatedPointerItemsDoNothingWithoutAPointerPanel) {
    for (const TOperationItem& item : OperationItems) {
        if ((item.Pointers & UsesOperated) == 0)
            continue;
        for (const int active : {0, 7, 15, -1}) {
            SmallTree();
            // The kind is switched after the tree is built, so the same cells serve list, queue
            // and stack items too. The copy is taken after the switch, otherwise the kind itself
            // would count as a difference.
            Model.Kind = item.Kind;
            const TModelState before = Model;
            EXPECT_EQ(Run(item.Id, active), false) << item.Name << " " << active;
            EXPECT_FALSE(StatesDiffer(Model, before)) << item.Name;
            EXPECT_EQ(UndoCount(), 0) << item.Name;
        }
    }
    // The logs are not cleared in the loops, so these checks cover all runs together.
    EXPECT_TRUE(Dialogs.Inputs.empty());
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_TRUE(Dialogs.OriginMessages.empty());
}

TEST_F(OperationsTest, TestsAnswerWithTheirTextsAndTakeNoSnapshot) {
    struct TCase {
        TOperationId Id;
        TStructureKind Kind;
        int Active;
        TComponentRef Pointer1, Pointer5;
        const char* Message;
    };
    // Pointers 1 and 5 differ in every row. In the third, pointer 1 is nil but panel 5 is active
    // and its pointer targets component 1, so the answer is FALSCH; reading pointer 1 would give
    // WAHR. Rows with RefUndefined show that an undefined target does not count as empty: only nil
    // does.
    const TCase cases[] = {
        {TOperationId::Baumleer1, skTree, 1, RefNil, 1, "WAHR - Der Baum ist leer!"},
        {TOperationId::Baumleer1, skTree, 1, RefUndefined, 1, "FALSCH - Der Baum ist nicht leer!"},
        {TOperationId::Baumleer1, skTree, 5, RefNil, 1, "FALSCH - Der Baum ist nicht leer!"},
        {TOperationId::IstBlatt1, skTree, 5, 1, 2, "WAHR - Der Baum ist ein Blatt!"},
        {TOperationId::IstBlatt1, skTree, 1, 1, 2, "FALSCH - Der Baum ist kein Blatt!"},
        {TOperationId::Linksleer1, skTree, 5, 1, RefUndefined,
         "FALSCH - Der linke Teilbaum ist nicht leer!"},
        {TOperationId::Rechtsleer1, skTree, 5, 1, 3, "WAHR - Der rechte Teilbaum ist leer!"},
        // The fixed-pointer tests read pointer 1 whatever panel is active, none included.
        {TOperationId::ListeLeer1, skList, 4, RefNil, 1, "WAHR - Die Liste ist leer!"},
        {TOperationId::SchlangeLeer1, skQueue, 0, RefUndefined, RefNil,
         "FALSCH - Die Schlange ist nicht leer!"},
        {TOperationId::StapelLeer1, skStack, 5, 1, RefNil, "FALSCH - Der Stapel ist nicht leer!"},
    };
    for (const TCase& t : cases) {
        SmallTree();
        Model.Kind = t.Kind;
        Aim(1, t.Pointer1);
        Aim(5, t.Pointer5);
        const TModelState before = Model;
        // Cleared for each case, so the comparison below also fails if a test shows more than one
        // message.
        Dialogs.Messages.clear();
        EXPECT_EQ(Run(t.Id, t.Active), false);
        EXPECT_EQ(Dialogs.Messages, std::vector<std::string>{t.Message})
            << OperationItem(t.Id).Name << " on " << t.Active;
        EXPECT_FALSE(StatesDiffer(Model, before));
        EXPECT_EQ(UndoCount(), 0);
    }
}

TEST_F(OperationsTest, ReadsQuoteTheContent) {
    SmallTree();
    Aim(5, 3);
    Aim(4, RefNil);
    Run(TOperationId::LiesWurzel1, 5);
    Run(TOperationId::LiesWurzel1, 4);
    Model.Kind = skStack;
    // 0xE4 is the letter ä in Windows-1252. The literal is split because b and c are hexadecimal
    // digits and would otherwise be read as part of the escape.
    Model.Component(1).Content = "\xE4"
                                 "bc";
    // Panel 4 is active and its pointer is nil, yet the text expected is that of component 1: the
    // top of the stack is read through pointer 1.
    Run(TOperationId::LiesTop1, 4);
    EXPECT_EQ(Dialogs.Messages, (std::vector<std::string>{
                                    "Der Inhalt der Wurzel ist: \"10\"",
                                    "Der Inhalt der Wurzel ist: \"\"",
                                    "Der Inhalt des obersten Stapelelements ist: \"\xE4"
                                    "bc\"",
                                }));
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(OperationsTest, OutputGoesToTheCornerBoxUnderItsHeadLine) {
    SmallTree();
    // A nil pointer stands for the empty tree, for which the head line and its \r are still shown
    // with nothing after them.
    Aim(2, RefNil);
    Run(TOperationId::PreorderAusgabe1, 1);
    Run(TOperationId::InorderAusgabe1, 1);
    Run(TOperationId::PostorderAusgabe1, 1);
    Run(TOperationId::InorderAusgabe1, 2);
    EXPECT_EQ(Dialogs.OriginMessages, (std::vector<std::string>{
                                          "Die Preorder-Ausgabe lautet:\r7 | 3 | 10",
                                          "Die Inorder-Ausgabe lautet:\r3 | 7 | 10",
                                          "Die Postorder-Ausgabe lautet:\r3 | 10 | 7",
                                          "Die Inorder-Ausgabe lautet:\r",
                                      }));
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(OperationsTest, ChangeTakesASnapshotAndArranges) {
    // "Linksrotation" at 7 whose right child 10 has the left child 8.
    SmallTree();
    Put(4, "8");
    // Component 3 (content 10) gets component 4 (content 8) as left child. The rotation makes 3
    // the root and 1 its left child, and 4 moves over to become the right child of 1, which keeps
    // the order 3, 7, 8, 10.
    Model.Successor(3, 2) = 4;
    const TModelState before = Model;
    EXPECT_EQ(Run(TOperationId::Linksrotation1, 1), true);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_FALSE(StatesDiffer(History.Undo.Entry(1), before));
    EXPECT_EQ(Model.Pointer(1).Target, 3);
    EXPECT_EQ(Model.Successor(3, 2), 1);
    EXPECT_EQ(Model.Successor(1, 1), 4);
    // The new root takes the old root's place, so its X goes from 130 to 110. The arrangement is
    // only recorded here, so the rotation itself must have done this.
    EXPECT_EQ(Model.Component(3).X, before.Component(1).X);
    // Starts from 3, the target after the rotation, not from 1, the target before it.
    EXPECT_EQ(Arranged, (std::vector<TArranged>{{3, 0}}));
    EXPECT_TRUE(Dialogs.Messages.empty());
}

// Where the arrangement after a change starts.
enum class TArrangement : std::uint8_t {
    None,
    Operated,       // the operated pointer
    Pointer1,       // pointer variable 1 (list, queue and stack)
    ParentOfTarget, // the parent of the operated pointer's new target (the tree replacements)
};

// The expected behaviour, written out separately from the operation table. An id not listed counts
// as not arranging, so a new change that arranges has to be added here or the test below fails.
TArrangement ArrangementOf(TOperationId id) {
    using enum TOperationId;
    switch (id) {
    case SuchEinfgen1:
    case Lschen1:
    case Linksrotation1:
    case Rechtsrotation1:
    case SortiertEinfgen1:
        return TArrangement::Operated;
    case Einfgen1:
    case Lschen2:
    case HoleRaus1:
    case FgeEin1:
    case ZieheRaus1:
    case LegeDrauf1:
        return TArrangement::Pointer1;
    case ErsetzedurchlinkenTeilbaum1:
    case ErsetzedurchrechtenTeilbaum1:
        return TArrangement::ParentOfTarget;
    default:
        return TArrangement::None;
    }
}

// Whether a change arranges, and from which pointer.
TEST_F(OperationsTest, ChangesArrangeFromThePointerOfTheirItem) {
    for (const TOperationItem& item : OperationItems) {
        const TArrangement arrange = ArrangementOf(item.Id);
        if (item.Pattern != TPattern::Change && item.Pattern != TPattern::ChangeWithInput)
            continue;
        SmallTree();
        Model.Kind = item.Kind;
        Aim(2, 1);
        // Before the run, pointer 4 targets 2 while pointer 1 targets 1, so the two possible
        // starting points are told apart.
        Aim(4, 2);
        Arranged.clear();
        // Queued only for items that ask, since an unused answer would stay in the queue and be
        // given to a later item.
        if (item.Pattern == TPattern::ChangeWithInput)
            Answer("5");
        EXPECT_TRUE(Run(item.Id, 4)) << item.Name;
        // Must stop the test on failure, because element 0 is read next. For ParentOfTarget the
        // loop checks just the count; the run after it checks a starting point.
        ASSERT_EQ(Arranged.size(), arrange == TArrangement::None ? 0u : 1u) << item.Name;
        if (arrange == TArrangement::Operated) {
            EXPECT_EQ(Arranged[0].Target, Model.Pointer(4).Target) << item.Name;
        }
        if (arrange == TArrangement::Pointer1) {
            EXPECT_EQ(Arranged[0].Target, Model.Pointer(1).Target) << item.Name;
        }
    }
    // A replacement through a pointer to no component still arranges, from the first component
    // with a nil successor.
    SmallTree();
    // Component 1 has the successors 3 and 2, so it is passed over when a nil successor is looked
    // for. Component 2 is the first that has one, hence the expected start at 2.
    Aim(5, RefNil);
    Arranged.clear();
    Dialogs.Messages.clear();
    Run(TOperationId::ErsetzedurchlinkenTeilbaum1, 5);
    EXPECT_EQ(Arranged, (std::vector<TArranged>{{2, 0}}));
}

TEST_F(OperationsTest, InputIsAskedAfterTheSnapshotAndCutTo10) {
    SmallTree();
    Aim(5, 3);
    // Same seed as the fixture's generator, which has not been used yet, so the first draw of each
    // gives the same proposal. A run placed before this one could break that.
    std::mt19937 same(42);
    const std::string proposal = RandomDefaultText(same).Bytes();
    Answer("abcdefghijklmn");
    EXPECT_EQ(Run(TOperationId::BelegeWurzelinhalt1, 5), true);
    ASSERT_EQ(Dialogs.Inputs.size(), 1u);
    EXPECT_EQ(Dialogs.Inputs[0].Prompt, "Wie soll der Wurzelinhalt lauten?");
    EXPECT_EQ(Dialogs.Inputs[0].Default, proposal);
    // One snapshot is already on the ring while the dialog is open, so it was taken before the
    // question.
    EXPECT_EQ(Dialogs.Inputs[0].UndoCount, 1);
    EXPECT_EQ(Model.Component(3).Content.Str(), "abcdefghij");
    EXPECT_EQ(Model.Component(1).Content.Str(), "7");

    // An empty text is a content like any other.
    Answer("");
    Run(TOperationId::BelegeWurzelinhalt1, 1);
    EXPECT_EQ(Model.Component(1).Content.Str(), "");

    // The search compares the cut text: abcdefghij is there.
    Answer("abcdefghijXYZ");
    Model.Component(3).Content = "11";
    Model.Component(1).Content = "7";
    Run(TOperationId::Suchen1, 1);
    Answer("abcdefghijXYZ");
    Model.Component(3).Content = "abcdefghij";
    Run(TOperationId::Suchen1, 1);
    // Index 2 is the first search, since the two content assignments above opened dialogs 0 and 1.
    EXPECT_EQ(Dialogs.Inputs[2].Prompt, "Welches Element soll gesucht werden?");
    EXPECT_EQ(Dialogs.Inputs[2].Default, "");
    EXPECT_EQ(Dialogs.Messages,
              (std::vector<std::string>{"Das Element existiert nicht!", "Das Element existiert!"}));
}

TEST_F(OperationsTest, CancelledInputChangesNothingButKeepsTheSnapshotAndRefreshes) {
    for (const TOperationItem& item : OperationItems) {
        if (item.Pattern != TPattern::ChangeWithInput)
            continue;
        SmallTree();
        Model.Kind = item.Kind;
        const TModelState before = Model;
        Answer(std::nullopt);
        // A cancelled input still returns true, because the snapshot taken before the question
        // remains on the undo ring.
        EXPECT_EQ(Run(item.Id, 5), true) << item.Name;
        EXPECT_FALSE(StatesDiffer(Model, before)) << item.Name;
        EXPECT_EQ(ActivePanelNo, 5) << item.Name;
        EXPECT_EQ(UndoCount(), 1) << item.Name;
        EXPECT_EQ(Dialogs.Inputs.back().Prompt, item.Prompt.Bytes());
    }
    EXPECT_TRUE(Arranged.empty());
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(OperationsTest, SearchTreeMessagesComeBeforeTheArrangement) {
    Start(skTree);
    Aim(1, RefNil);
    // The cells are filled in order 1, 2, 3. That 10 ends up right of 7 shows a comparison by
    // number: as text, "10" sorts before "7" and would go left.
    for (const char* content : {"7", "3", "10"}) {
        Answer(content);
        Run(TOperationId::SuchEinfgen1, 1);
    }
    EXPECT_TRUE(Dialogs.Messages.empty());
    ASSERT_EQ(Model.Pointer(1).Target, 1);
    EXPECT_EQ(Model.Successor(1, 2), 2);
    EXPECT_EQ(Model.Successor(1, 1), 3);

    // "+7" has the same numeric value as 7, so it is reported as already present and no cell is
    // used.
    Answer("+7");
    Run(TOperationId::SuchEinfgen1, 1);
    Answer("4");
    Run(TOperationId::Lschen1, 1);
    Answer("3");
    Run(TOperationId::Lschen1, 1);
    // Six runs give two messages. The three insertions arrange after 0 messages, "+7" after 1, the
    // failed deletion of 4 after 2, and the deletion of 3 shows nothing, so its count stays at 2.
    EXPECT_EQ(Dialogs.Messages, (std::vector<std::string>{"Das Element existierte bereits!",
                                                          "Das Element existiert nicht!"}));
    // Every one arranged from the root, each message shown before.
    EXPECT_EQ(Arranged, (std::vector<TArranged>{{1, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 2}}));
    // Deleting the leaf 3 both frees its cell and sets the left successor of the root to nil.
    EXPECT_EQ(Model.Component(2).InUse, 0);
    EXPECT_EQ(Model.Successor(1, 2), RefNil);
}

// The insertions that place their element beside a fixed pointer move the active panel there
// once the input is confirmed, also when the heap is full.
TEST_F(OperationsTest, FixedPointerInsertionsMoveTheActivePanel) {
    struct TCase {
        TOperationId Id;
        TStructureKind Kind;
        int Active;
        int Expected;
    };
    const TCase cases[] = {
        {TOperationId::Einfgen1, skList, 5, 3},
        {TOperationId::FgeEin1, skQueue, 4, 2},
        {TOperationId::LegeDrauf1, skStack, 6, 1},
    };
    for (const TCase& t : cases) {
        for (const bool full : {false, true}) {
            Start(t.Kind);
            // Nil here and still nil at the end: although panel 5 is active in the list case, its
            // pointer takes no part in the insertion.
            Aim(5, RefNil);
            if (full)
                FillHeap();
            const TModelState before = Model;
            Answer("neu");
            Run(t.Id, t.Active);
            EXPECT_EQ(ActivePanelNo, t.Expected) << OperationItem(t.Id).Name;
            ASSERT_FALSE(Arranged.empty());
            EXPECT_EQ(Arranged.back().Target, Model.Pointer(1).Target);
            // Without a free cell the model stays exactly as it was, yet the panel has moved and
            // the arrangement has run, as checked just above.
            if (full) {
                EXPECT_FALSE(StatesDiffer(Model, before)) << OperationItem(t.Id).Name;
                continue;
            }
            // The new element stands beside the panel of the pointer the item names.
            const TPointerVar& anchor = Model.Pointer(t.Expected);
            const TComponentCell& c = Model.Component(1);
            EXPECT_EQ(c.Content.Str(), "neu");
            // The panel's width plus a gap of 20 puts the element to the right of the panel, level
            // with its top.
            EXPECT_EQ(c.X, anchor.X + PointerPanelWidth + 20) << OperationItem(t.Id).Name;
            EXPECT_EQ(c.Y, anchor.Y);
            EXPECT_EQ(Model.Pointer(1).Target, 1);
            EXPECT_EQ(Model.Pointer(5).Target, RefNil);
        }
    }
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(OperationsTest, LeafThroughAnyPointerAndOnAFullHeap) {
    SmallTree();
    Aim(5, 2);
    // The new leaf goes into component 4, the first free one. Pointer 5 moves on to it, while its
    // former target 2 stays in use and is not freed.
    Answer("blatt");
    Run(TOperationId::ErzeugeBlatt1, 5);
    EXPECT_EQ(Model.Pointer(5).Target, 4);
    EXPECT_EQ(Model.Component(4).Content.Str(), "blatt");
    EXPECT_EQ(Model.Component(4).X, Model.Pointer(5).X);
    EXPECT_EQ(Model.Component(2).InUse, 1);

    FillHeap();
    const TModelState before = Model;
    Answer("voll");
    EXPECT_EQ(Run(TOperationId::ErzeugeBlatt1, 1), true);
    // On a full heap the pointer becomes undefined, not nil. Its old target is put back next so
    // that the comparison can show that nothing else changed.
    EXPECT_EQ(Model.Pointer(1).Target, RefUndefined);
    Model.Pointer(1).Target = before.Pointer(1).Target;
    EXPECT_FALSE(StatesDiffer(Model, before));
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(OperationsTest, SortedInsertionOnlyArrangesFromTheOperatedPointer) {
    Start(skList);
    Put(1, "a", 2);
    Put(2, "b");
    // Only pointer 4 is aimed at the list, so the recorded start at component 1 comes from the
    // operated pointer.
    Aim(4, 1);
    const TModelState before = Model;
    Answer("c");
    Run(TOperationId::SortiertEinfgen1, 4);
    EXPECT_FALSE(StatesDiffer(Model, before));
    EXPECT_EQ(Arranged, (std::vector<TArranged>{{1, 0}}));
    EXPECT_EQ(ActivePanelNo, 4);
}

} // namespace
