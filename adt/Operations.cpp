/*
 * Describes every menu operation as a row of a table and runs any of them through one function.
 * RunOperation takes the row for an id and lets its pattern choose the fixed sequence around the
 * routine: snapshot, dialog, message, arrangement. The rows are made by builder functions, one for
 * each pattern, and all lookups by id or group use the enum value as an index. The order of the
 * rows is therefore part of the program's logic, and a check at compile time guards it together
 * with the fields each pattern relies on.
 */
#include "adt/Operations.h"

#include "adt/List.h"
#include "adt/QueueStack.h"
#include "adt/SearchTree.h"
#include "adt/Traversal.h"
#include "adt/Tree.h"
#include "settings/Options.h"

namespace {

using enum TPattern;
using enum TDefaultText;
using enum TOperationGroup;
using Id = TOperationId;

// Short masks for the table rows. Only the bit in Op is tested in RunOperation: it makes an item
// depend on an active pointer panel, while the items with P1 to P123 run without one.
constexpr std::uint8_t Op = UsesOperated;
constexpr std::uint8_t P1 = UsesPointer1;
constexpr std::uint8_t P12 = UsesPointer1 | UsesPointer2;
constexpr std::uint8_t P13 = UsesPointer1 | UsesPointer3;
constexpr std::uint8_t P123 = UsesPointer1 | UsesPointer2 | UsesPointer3;

// The macro turns each entry of the operation list into a string, in the same order as it produces
// the enumerators of TOperationId. An id is thus the index of its own name: Baumleer1 is 0 and
// LiesWurzel1 is 1.
constexpr std::array<std::string_view, OperationCount> Names{
#define VOSTREL_OPERATION_NAME(name) #name,
    VOSTREL_OPERATIONS(VOSTREL_OPERATION_NAME)
#undef VOSTREL_OPERATION_NAME
};

} // namespace

// The unnamed namespace is closed around this table because the header declares it extern; inside,
// it would be a different object. It has to stand before Item, which reads the Kind of a group
// from it while the rows are built at compile time. The position of a row must equal the value of
// its group.
constexpr std::array<TOperationGroupItem, OperationGroupCount> OperationGroups{{
    {TreeStandard, skTree, Opt::TreeStandard, "N2", true},
    {TreeSearch, skTree, Opt::TreeSearch, "N5", true},
    {TreeOutput, skTree, Opt::TreeOutput, "N3", true},
    {TreeAvl, skTree, Opt::TreeAvl, "N4", true},
    {List, skList, Opt::ListGroup, "N6", true},
    {SearchList, skList, Opt::SearchListGroup, "N7", false},
    {Queue, skQueue, Opt::QueueGroup, "N8", true},
    {Stack, skStack, Opt::StackGroup, "N9", true},
}};

namespace {

// The fields every item has; the builders below add those of its pattern.
constexpr TOperationItem Item(Id id, TCp1252View caption, TOperationGroup group, int option,
                              TItemRoutine routine, std::uint8_t pointers, TPattern pattern) {
    // Name and Kind are derived rather than passed, so a row cannot disagree with its id or group:
    // an item of group List, value 4, gets skList from row 4. The fields set to empty, None or 0
    // here are the ones TablesAreSound expects to stay so unless the pattern calls for them.
    return {.Id = id,
            .Name = Names[static_cast<std::size_t>(id)],
            .Caption = caption,
            .Group = group,
            .Kind = OperationGroups[static_cast<std::size_t>(group)].Kind,
            .Option = option,
            .Routine = routine,
            .Pointers = pointers,
            .Pattern = pattern,
            .Prompt = {},
            .Default = None,
            .Text = {},
            .WhenTrue = {},
            .WhenFalse = {},
            .ActivePanel = 0};
}

// Both texts are required parameters, because a test has to show one of them for either answer.
constexpr TOperationItem TestItem(Id id, TCp1252View caption, TOperationGroup group,
                                  int option, TItemRoutine routine, std::uint8_t pointers,
                                  TCp1252View whenTrue, TCp1252View whenFalse) {
    TOperationItem item = Item(id, caption, group, option, routine, pointers, Test);
    item.WhenTrue = whenTrue;
    item.WhenFalse = whenFalse;
    return item;
}

// The prefix should end with its own blank, as RunOperation puts the opening quote directly after
// it.
constexpr TOperationItem ReadItem(Id id, TCp1252View caption, TOperationGroup group,
                                  int option, TItemRoutine routine, std::uint8_t pointers,
                                  TCp1252View prefix) {
    TOperationItem item = Item(id, caption, group, option, routine, pointers, Read);
    item.Text = prefix;
    return item;
}

// Group and pointer use are fixed: an output item belongs to TreeOutput and starts from the
// operated pointer.
constexpr TOperationItem OutputItem(Id id, TCp1252View caption, int option,
                                    TItemRoutine routine, TCp1252View head) {
    TOperationItem item = Item(id, caption, TreeOutput, option, routine, Op, Output);
    item.Text = head;
    return item;
}

constexpr TOperationItem ChangeItem(Id id, TCp1252View caption, TOperationGroup group,
                                    int option, TItemRoutine routine, std::uint8_t pointers) {
    return Item(id, caption, group, option, routine, pointers, Change);
}

// The last three parameters are optional. An empty message means that nothing is shown for that
// outcome, and a row that needs only the panel passes two empty messages to reach it, as Einfgen1
// does with {}, {}, 3.
constexpr TOperationItem InputItem(Id id, TCp1252View caption, TOperationGroup group,
                                   int option, TItemRoutine routine, std::uint8_t pointers,
                                   TCp1252View prompt, TDefaultText def,
                                   TCp1252View whenTrue = {}, TCp1252View whenFalse = {},
                                   std::int16_t activePanel = 0) {
    TOperationItem item = Item(id, caption, group, option, routine, pointers, ChangeWithInput);
    item.Prompt = prompt;
    item.Default = def;
    item.WhenTrue = whenTrue;
    item.WhenFalse = whenFalse;
    item.ActivePanel = activePanel;
    return item;
}

// Windows-1252: \xE4 "ä", \xF6 "ö", \xFC "ü".
constexpr TCp1252View InsertPrompt = "Wie soll der Inhalt des einzuf\xFCgenden Elementes lauten?"_cp1252;
// Shared by the searches in the tree and in the list, like the two answers below. The tree
// deletion also uses ExistsNot, but has a prompt of its own.
constexpr TCp1252View SearchPrompt = "Welches Element soll gesucht werden?"_cp1252;
constexpr TCp1252View Exists = "Das Element existiert!"_cp1252;
constexpr TCp1252View ExistsNot = "Das Element existiert nicht!"_cp1252;

} // namespace

// A new operation needs its row at the same place as its name in the operation list, and
// OperationCount raised by one. Routines for the tree, list, queue and stack all have the same
// signature, so a row with the wrong routine still compiles. In the texts a hex escape takes in
// every hex digit after it: \xF6 followed by s is fine, but before a digit or a letter from a to f
// the literal must be split.
constexpr std::array<TOperationItem, OperationCount> OperationItems{{
    TestItem(Id::Baumleer1, "Baum leer?"_cp1252, TreeStandard, Opt::BaumLeer, RunBaumleer1, Op,
             "WAHR - Der Baum ist leer!"_cp1252, "FALSCH - Der Baum ist nicht leer!"_cp1252),
    ReadItem(Id::LiesWurzel1, "Lies Wurzel"_cp1252, TreeStandard, Opt::LiesWurzel, RunLiesWurzel1, Op,
             "Der Inhalt der Wurzel ist: "_cp1252),
    ChangeItem(Id::HolelinkenTeilbaum1, "Hole linken Teilbaum"_cp1252, TreeStandard,
               Opt::HoleLinkenTeilbaum, RunHolelinkenTeilbaum1, Op),
    ChangeItem(Id::HolerechtenTeilbaum1, "Hole rechten Teilbaum"_cp1252, TreeStandard,
               Opt::HoleRechtenTeilbaum, RunHolerechtenTeilbaum1, Op),
    InputItem(Id::BelegeWurzelinhalt1, "Belege Wurzelinhalt"_cp1252, TreeStandard, Opt::BelegeWurzelinhalt,
              RunBelegeWurzelinhalt1, Op, "Wie soll der Wurzelinhalt lauten?"_cp1252, Random),
    InputItem(Id::ErzeugeBlatt1, "Erzeuge Blatt"_cp1252, TreeStandard, Opt::ErzeugeBlatt, RunErzeugeBlatt1,
              Op, "Wie soll der Blattinhalt lauten?"_cp1252, Random),
    TestItem(Id::Linksleer1, "Links leer?"_cp1252, TreeStandard, Opt::LinksLeer, RunLinksleer1, Op,
             "WAHR - Der linke Teilbaum ist leer!"_cp1252, "FALSCH - Der linke Teilbaum ist nicht leer!"_cp1252),
    TestItem(Id::Rechtsleer1, "Rechts leer?"_cp1252, TreeStandard, Opt::RechtsLeer, RunRechtsleer1, Op,
             "WAHR - Der rechte Teilbaum ist leer!"_cp1252,
             "FALSCH - Der rechte Teilbaum ist nicht leer!"_cp1252),
    TestItem(Id::IstBlatt1, "Ist Blatt?"_cp1252, TreeStandard, Opt::IstBlatt, RunIstBlatt1, Op,
             "WAHR - Der Baum ist ein Blatt!"_cp1252, "FALSCH - Der Baum ist kein Blatt!"_cp1252),
    ChangeItem(Id::LscheBlatt1, "L\xF6sche Blatt"_cp1252, TreeStandard, Opt::LoescheBlatt, RunLscheBlatt1,
               Op),
    ChangeItem(Id::LscheBaum1, "L\xF6sche Baum"_cp1252, TreeStandard, Opt::LoescheBaum, RunLscheBaum1, Op),
    ChangeItem(Id::ErsetzedurchlinkenTeilbaum1, "Ersetze durch linken Teilbaum"_cp1252, TreeStandard,
               Opt::ErsetzeDurchLinkenTeilbaum, RunErsetzedurchlinkenTeilbaum1, Op),
    ChangeItem(Id::ErsetzedurchrechtenTeilbaum1, "Ersetze durch rechten Teilbaum"_cp1252, TreeStandard,
               Opt::ErsetzeDurchRechtenTeilbaum, RunErsetzedurchrechtenTeilbaum1, Op),
    InputItem(Id::Suchen1, "Suchen"_cp1252, TreeSearch, Opt::Suchen, RunSuchen1, Op, SearchPrompt, Empty,
              Exists, ExistsNot),
    InputItem(Id::SuchEinfgen1, "Einf\xFCgen"_cp1252, TreeSearch, Opt::SuchEinfuegen, RunSuchEinfgen1, Op,
              InsertPrompt, Random, "Das Element existierte bereits!"_cp1252, {}),
    InputItem(Id::Lschen1, "L\xF6schen"_cp1252, TreeSearch, Opt::Loeschen, RunLschen1, Op,
              "Welches Element soll gel\xF6scht werden?"_cp1252, Empty, {}, ExistsNot),
    OutputItem(Id::PreorderAusgabe1, "Preorder-Ausgabe"_cp1252, Opt::PreOrder, RunPreorderAusgabe1,
               "Die Preorder-Ausgabe lautet:"_cp1252),
    OutputItem(Id::InorderAusgabe1, "Inorder-Ausgabe"_cp1252, Opt::InOrder, RunInorderAusgabe1,
               "Die Inorder-Ausgabe lautet:"_cp1252),
    OutputItem(Id::PostorderAusgabe1, "Postorder-Ausgabe"_cp1252, Opt::PostOrder, RunPostorderAusgabe1,
               "Die Postorder-Ausgabe lautet:"_cp1252),
    ChangeItem(Id::Linksrotation1, "Linksrotation"_cp1252, TreeAvl, Opt::LinksRotation, RunLinksrotation1,
               Op),
    ChangeItem(Id::Rechtsrotation1, "Rechtsrotation"_cp1252, TreeAvl, Opt::RechtsRotation,
               RunRechtsrotation1, Op),
    TestItem(Id::ListeLeer1, "Liste Leer?"_cp1252, List, Opt::ListeLeer, RunListeLeer1, P1,
             "WAHR - Die Liste ist leer!"_cp1252, "FALSCH - Die Liste ist nicht leer!"_cp1252),
    ChangeItem(Id::HoleNachfolger1, "Hole Nachfolger"_cp1252, List, Opt::HoleNachfolger,
               RunHoleNachfolger1, Op),
    ReadItem(Id::LiesInhalt1, "Lies Inhalt"_cp1252, List, Opt::LiesInhalt, RunLiesInhalt1, Op,
             "Der Inhalt des Listenelements ist: "_cp1252),
    InputItem(Id::BelegeInhalt1, "Belege Inhalt"_cp1252, List, Opt::BelegeInhalt, RunBelegeInhalt1, Op,
              "Wie soll der Inhalt des Listenelements lauten?"_cp1252, Random),
    InputItem(Id::Suchen2, "Suchen"_cp1252, List, Opt::SuchenListe, RunSuchen2, P13, SearchPrompt, Empty,
              Exists, ExistsNot),
    InputItem(Id::Einfgen1, "Einf\xFCgen"_cp1252, List, Opt::EinfuegenListe, RunEinfgen1, P123,
              InsertPrompt, Random, {}, {}, 3),
    ChangeItem(Id::Lschen2, "L\xF6schen"_cp1252, List, Opt::LoeschenListe, RunLschen2, P123),
    InputItem(Id::SortiertEinfgen1, "Sortiert Einf\xFCgen"_cp1252, SearchList, Opt::SortEinfuegen,
              RunSortiertEinfgen1, Op, InsertPrompt, Random),
    TestItem(Id::SchlangeLeer1, "Schlange Leer?"_cp1252, Queue, Opt::SchlangeLeer, RunSchlangeLeer1, P1,
             "WAHR - Die Schlange ist leer!"_cp1252, "FALSCH - Die Schlange ist nicht leer!"_cp1252),
    ChangeItem(Id::HoleRaus1, "Hole Raus"_cp1252, Queue, Opt::HoleRaus, RunHoleRaus1, P12),
    InputItem(Id::FgeEin1, "F\xFCge Ein"_cp1252, Queue, Opt::FuegeEin, RunFgeEin1, P12, InsertPrompt,
              Random, {}, {}, 2),
    ReadItem(Id::LiesKopf1, "Lies Kopf"_cp1252, Queue, Opt::LiesKopf, RunLiesKopf1, P1,
             "Der Inhalt des Schlangenkopfes ist: "_cp1252),
    TestItem(Id::StapelLeer1, "Stapel Leer?"_cp1252, Stack, Opt::StapelLeer, RunStapelLeer1, P1,
             "WAHR - Der Stapel ist leer!"_cp1252, "FALSCH - Der Stapel ist nicht leer!"_cp1252),
    ChangeItem(Id::ZieheRaus1, "Ziehe Raus"_cp1252, Stack, Opt::ZieheRunter, RunZieheRaus1, P1),
    InputItem(Id::LegeDrauf1, "Lege Drauf"_cp1252, Stack, Opt::LegeDrauf, RunLegeDrauf1, P1, InsertPrompt,
              Random, {}, {}, 1),
    ReadItem(Id::LiesTop1, "Lies Top"_cp1252, Stack, Opt::LiesTop, RunLiesTop1, P1,
             "Der Inhalt des obersten Stapelelements ist: "_cp1252),
}};

namespace {

// What the compiler can check of the tables: rows in the order of their ids and groups, each
// group's items together and in the groups' order, every option used once, and the fields each
// pattern needs.
constexpr bool TablesAreSound() {
    // One array serves groups and items alike, so an item may not claim the option of a group
    // either.
    std::array<bool, OptionCount> used{};
    // Claims an option and returns false if it is out of range or already taken. The range is
    // tested first, which keeps the array access within bounds.
    const auto use = [&used](int option) {
        if (option < 0 || option >= OptionCount || used[static_cast<std::size_t>(option)])
            return false;
        used[static_cast<std::size_t>(option)] = true;
        return true;
    };
    for (std::size_t g = 0; g < OperationGroupCount; ++g)
        if (static_cast<std::size_t>(OperationGroups[g].Group) != g ||
            OperationGroups[g].Separator.empty() || !use(OperationGroups[g].Option))
            return false;
    // Starting at -1 forces the first item into group 0 by the same rule that applies to all later
    // ones.
    int group = -1; // of the item before
    for (std::size_t n = 0; n < OperationCount; ++n) {
        const TOperationItem& item = OperationItems[n];
        const int g = static_cast<int>(item.Group);
        // The group may stay the same or rise by one. After an item of List, 4, the next may be in
        // List or SearchList, 5; a return to 3 splits a group and a jump to 6 leaves one without
        // items, and both fail.
        if (static_cast<std::size_t>(item.Id) != n || g < group || g > group + 1 ||
            !use(item.Option))
            return false;
        group = g;
        const bool input = item.Pattern == ChangeWithInput;
        // Prompt and default text must be present for input items and absent for the others. A
        // panel is allowed only with input, since no other branch of RunOperation reads it.
        if (input != !item.Prompt.Empty() || input != (item.Default != None) ||
            (!input && item.ActivePanel != 0))
            return false;
        // Only tests need both messages. Input items may leave out either or both.
        if (item.Pattern == Test && (item.WhenTrue.Empty() || item.WhenFalse.Empty()))
            return false;
        // The comparison fails in both directions: a read or output without a text gives true ==
        // true, and another pattern with a text gives false == false.
        if ((item.Pattern == Read || item.Pattern == Output) == item.Text.Empty())
            return false;
    }
    // Together with the steps of at most one, ending in the last group proves that every group has
    // an item.
    return group == static_cast<int>(OperationGroupCount) - 1;
}
// A misplaced row stops the build here, which lets the lookups below index without searching.
static_assert(TablesAreSound());

} // namespace

// The enum value is the index and there is no range check, so the argument must be one of the
// declared groups.
const TOperationGroupItem& OperationGroup(TOperationGroup group) {
    return OperationGroups[static_cast<std::size_t>(group)];
}

// The reference is to a row of the constant table and stays valid for the whole run.
const TOperationItem& OperationItem(TOperationId id) {
    return OperationItems[static_cast<std::size_t>(id)];
}

// Compares the whole name, and case counts. Names are the identifiers such as Suchen2, not the
// captions, which are not unique: three items of the table are not told apart by theirs, as
// Suchen1 and Suchen2 show.
const TOperationItem* FindOperationItem(std::string_view name) {
    for (const TOperationItem& item : OperationItems)
        if (item.Name == name)
            return &item;
    return nullptr;
}

// Both bounds are included and there is no padding, so 7 gives "7" and not "07". Each call
// advances the generator passed in.
TCp1252String RandomDefaultText(std::mt19937& random) {
    return TCp1252String(std::to_string(std::uniform_int_distribution<int>(0, 99)(random)));
}

namespace {

// Does nothing if the routine asked for no arrangement or if no service was supplied. The second
// test matters because calling an empty std::function throws.
void Arrange(const TOperationContext& c, const TOperationResult& r) {
    if (r.Arrange && c.Arrange)
        c.Arrange(c.Model, *r.Arrange);
}

void ShowIfAny(const TOperationContext& c, TCp1252View text) {
    if (!text.Empty())
        c.Dialogs.ShowInformation(text);
}

} // namespace

bool RunOperation(const TOperationContext& c, TOperationId id) {
    // The row decides everything that follows; the code below never asks for a particular id.
    const TOperationItem& item = OperationItem(id);
    const TItemRoutine routine = item.Routine;
    // A copy, because an input item may change ActivePanelNo before its routine runs. With panel 1
    // active, Einfgen1 sets the panel to 3 while its routine is still given op 1.
    const int op = c.ActivePanelNo;
    // Without an active pointer panel there is no operated pointer: nothing happens at all.
    if ((item.Pointers & UsesOperated) != 0 && !IsPointerNo(op))
        return false;

    switch (item.Pattern) {
    // No snapshot is taken for tests, reads and outputs, and the screen is not refreshed, so their
    // routines must leave the model as it is.
    case TPattern::Test:
        c.Dialogs.ShowInformation(routine(c.Model, op, {}).Truth ? item.WhenTrue : item.WhenFalse);
        return false;
    case TPattern::Read: {
        const TOperationResult r = routine(c.Model, op, {});
        // For Lies Inhalt and the content 42 the message ends in "42", quotes included. An empty
        // content still shows the two quotes.
        c.Dialogs.ShowInformation(TCp1252String(item.Text) + "\""_cp1252 +
                                  TCp1252View(r.Content.View()) + "\""_cp1252);
        return false;
    }
    case TPattern::Output:
        // The routine delivers the contents of the traversal, and TraversalMessage joins them to
        // the head line taken from the row.
        c.Dialogs.ShowInformationAtOrigin(
            TCp1252String(TraversalMessage(item.Text.Bytes(), routine(c.Model, op, {}).Output)));
        return false;
    case TPattern::Change:
        // The snapshot must come before the routine, or undo would restore the changed state. It
        // is taken even if the routine then finds nothing to do, as when Löschen runs with Aktuell
        // pointing to no component.
        PushUndo(c.History, c.Model);
        Arrange(c, routine(c.Model, op, {}));
        return true;
    case TPattern::ChangeWithInput: {
        // The snapshot comes first, so that a cancelled dialog still leaves its undo step.
        PushUndo(c.History, c.Model);
        // The generator is used only for items that propose a random text; the others start with
        // an empty field.
        const TCp1252String proposal =
            item.Default == TDefaultText::Random ? RandomDefaultText(c.Random) : TCp1252String();
        // Only a cancelled dialog gives no value. An empty text confirmed with OK is a value and
        // goes on to the routine.
        const std::optional<TCp1252String> entered = c.Dialogs.InputText(item.Prompt, proposal);
        if (entered) {
            // The dialog accepts more than a component's text holds. The result is a view, so
            // entered has to stay alive until the routine has returned.
            const std::string_view text = CutText(entered->Bytes(), TextLength);
            if (item.ActivePanel != 0)
                c.ActivePanelNo = item.ActivePanel;
            // The panel set above comes from the row, not from this result. For an insertion the
            // number in the row and the one its routine uses, 3 in both places for Einfgen1, have
            // to be kept equal by hand.
            const TOperationResult r = routine(c.Model, op, text);
            // The message is closed before the structure is rearranged.
            ShowIfAny(c, r.Truth ? item.WhenTrue : item.WhenFalse);
            Arrange(c, r);
        }
        return true;
    }
    }
    // Each of the five patterns returns in its own case, so this line is reached only by a value
    // outside the enum.
    return false;
}
