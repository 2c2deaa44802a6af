#include "adt/Operations.h"

#include "adt/List.h"
#include "adt/QueueStack.h"
#include "adt/SearchTree.h"
#include "adt/Traversal.h"
#include "adt/Tree.h"

namespace {

using enum TPattern;
using enum TDefaultText;
constexpr TArrangement Operated = TArrangement::Operated;
constexpr TArrangement Pointer1 = TArrangement::Pointer1;
constexpr TArrangement ParentOfTarget = TArrangement::ParentOfTarget;
using Id = TOperationId;

constexpr std::uint8_t Op = UsesOperated;
constexpr std::uint8_t P1 = UsesPointer1;
constexpr std::uint8_t P12 = UsesPointer1 | UsesPointer2;
constexpr std::uint8_t P13 = UsesPointer1 | UsesPointer3;
constexpr std::uint8_t P123 = UsesPointer1 | UsesPointer2 | UsesPointer3;

// The fields every item has; the builders below add those of its pattern.
constexpr TOperationItem Item(Id id, std::string_view name, std::string_view caption,
                              std::string_view handler, TItemRoutine routine, TStructureKind kind,
                              std::uint8_t pointers, TPattern pattern) {
    return {.Id = id,
            .Name = name,
            .Caption = caption,
            .Handler = handler,
            .Routine = routine,
            .Kind = kind,
            .Pointers = pointers,
            .Pattern = pattern,
            .Prompt = {},
            .Default = None,
            .Arrange = TArrangement::None,
            .Text = {},
            .WhenTrue = {},
            .WhenFalse = {},
            .ActivePanel = 0};
}

constexpr TOperationItem TestItem(Id id, std::string_view name, std::string_view caption,
                                  std::string_view handler, TItemRoutine routine,
                                  TStructureKind kind, std::uint8_t pointers,
                                  std::string_view whenTrue, std::string_view whenFalse) {
    TOperationItem item = Item(id, name, caption, handler, routine, kind, pointers, Test);
    item.WhenTrue = whenTrue;
    item.WhenFalse = whenFalse;
    return item;
}

constexpr TOperationItem ReadItem(Id id, std::string_view name, std::string_view caption,
                                  std::string_view handler, TItemRoutine routine,
                                  TStructureKind kind, std::uint8_t pointers,
                                  std::string_view prefix) {
    TOperationItem item = Item(id, name, caption, handler, routine, kind, pointers, Read);
    item.Text = prefix;
    return item;
}

constexpr TOperationItem OutputItem(Id id, std::string_view name, std::string_view caption,
                                    std::string_view handler, TItemRoutine routine,
                                    std::string_view head) {
    TOperationItem item = Item(id, name, caption, handler, routine, skTree, Op, Output);
    item.Text = head;
    return item;
}

constexpr TOperationItem ChangeItem(Id id, std::string_view name, std::string_view caption,
                                    std::string_view handler, TItemRoutine routine,
                                    TStructureKind kind, std::uint8_t pointers,
                                    TArrangement arrange) {
    TOperationItem item = Item(id, name, caption, handler, routine, kind, pointers, Change);
    item.Arrange = arrange;
    return item;
}

constexpr TOperationItem InputItem(Id id, std::string_view name, std::string_view caption,
                                   std::string_view handler, TItemRoutine routine,
                                   TStructureKind kind, std::uint8_t pointers,
                                   std::string_view prompt, TDefaultText def, TArrangement arrange,
                                   std::string_view whenTrue = {}, std::string_view whenFalse = {},
                                   std::int16_t activePanel = 0) {
    TOperationItem item =
        Item(id, name, caption, handler, routine, kind, pointers, ChangeWithInput);
    item.Prompt = prompt;
    item.Default = def;
    item.Arrange = arrange;
    item.WhenTrue = whenTrue;
    item.WhenFalse = whenFalse;
    item.ActivePanel = activePanel;
    return item;
}

// Windows-1252: \xE4 "ä", \xF6 "ö", \xFC "ü".
constexpr std::string_view InsertPrompt =
    "Wie soll der Inhalt des einzuf\xFCgenden Elementes lauten?";
constexpr std::string_view SearchPrompt = "Welches Element soll gesucht werden?";
constexpr std::string_view Exists = "Das Element existiert!";
constexpr std::string_view ExistsNot = "Das Element existiert nicht!";

} // namespace

const std::array<TOperationItem, OperationCount> OperationItems{{
    TestItem(Id::Baumleer1, "Baumleer1", "Baum leer?", "Baumleer1Click", RunBaumleer1, skTree, Op,
             "WAHR - Der Baum ist leer!", "FALSCH - Der Baum ist nicht leer!"),
    ReadItem(Id::LiesWurzel1, "LiesWurzel1", "Lies Wurzel", "LiesWurzel1Click", RunLiesWurzel1,
             skTree, Op, "Der Inhalt der Wurzel ist: "),
    ChangeItem(Id::HolelinkenTeilbaum1, "HolelinkenTeilbaum1", "Hole linken Teilbaum",
               "HolelinkenTeilbaum1Click", RunHolelinkenTeilbaum1, skTree, Op, TArrangement::None),
    ChangeItem(Id::HolerechtenTeilbaum1, "HolerechtenTeilbaum1", "Hole rechten Teilbaum",
               "HolerechtenTeilbaum1Click", RunHolerechtenTeilbaum1, skTree, Op,
               TArrangement::None),
    InputItem(Id::BelegeWurzelinhalt1, "BelegeWurzelinhalt1", "Belege Wurzelinhalt",
              "BelegeWurzelinhalt1Click", RunBelegeWurzelinhalt1, skTree, Op,
              "Wie soll der Wurzelinhalt lauten?", Random, TArrangement::None),
    InputItem(Id::ErzeugeBlatt1, "ErzeugeBlatt1", "Erzeuge Blatt", "ErzeugeBlatt1Click",
              RunErzeugeBlatt1, skTree, Op, "Wie soll der Blattinhalt lauten?", Random,
              TArrangement::None),
    TestItem(Id::Linksleer1, "Linksleer1", "Links leer?", "Linksleer1Click", RunLinksleer1, skTree,
             Op, "WAHR - Der linke Teilbaum ist leer!",
             "FALSCH - Der linke Teilbaum ist nicht leer!"),
    TestItem(Id::Rechtsleer1, "Rechtsleer1", "Rechts leer?", "Rechtsleer1Click", RunRechtsleer1,
             skTree, Op, "WAHR - Der rechte Teilbaum ist leer!",
             "FALSCH - Der rechte Teilbaum ist nicht leer!"),
    TestItem(Id::IstBlatt1, "IstBlatt1", "Ist Blatt?", "IstBlatt1Click", RunIstBlatt1, skTree, Op,
             "WAHR - Der Baum ist ein Blatt!", "FALSCH - Der Baum ist kein Blatt!"),
    ChangeItem(Id::LscheBlatt1, "LscheBlatt1", "L\xF6sche Blatt", "LscheBlatt1Click",
               RunLscheBlatt1, skTree, Op, TArrangement::None),
    ChangeItem(Id::LscheBaum1, "LscheBaum1", "L\xF6sche Baum", "LscheBaum1Click", RunLscheBaum1,
               skTree, Op, TArrangement::None),
    ChangeItem(Id::ErsetzedurchlinkenTeilbaum1, "ErsetzedurchlinkenTeilbaum1",
               "Ersetze durch linken Teilbaum", "ErsetzedurchlinkenTeilbaum1Click",
               RunErsetzedurchlinkenTeilbaum1, skTree, Op, ParentOfTarget),
    ChangeItem(Id::ErsetzedurchrechtenTeilbaum1, "ErsetzedurchrechtenTeilbaum1",
               "Ersetze durch rechten Teilbaum", "ErsetzedurchrechtenTeilbaum1Click",
               RunErsetzedurchrechtenTeilbaum1, skTree, Op, ParentOfTarget),
    InputItem(Id::Suchen1, "Suchen1", "Suchen", "Suchen1Click", RunSuchen1, skTree, Op,
              SearchPrompt, Empty, TArrangement::None, Exists, ExistsNot),
    InputItem(Id::SuchEinfgen1, "SuchEinfgen1", "Einf\xFCgen", "SuchEinfgen1Click", RunSuchEinfgen1,
              skTree, Op, InsertPrompt, Random, Operated, "Das Element existierte bereits!", {}),
    InputItem(Id::Lschen1, "Lschen1", "L\xF6schen", "Lschen1Click", RunLschen1, skTree, Op,
              "Welches Element soll gel\xF6scht werden?", Empty, Operated, {}, ExistsNot),
    OutputItem(Id::PreorderAusgabe1, "PreorderAusgabe1", "Preorder-Ausgabe",
               "PreorderAusgabe1Click", RunPreorderAusgabe1, "Die Preorder-Ausgabe lautet:"),
    OutputItem(Id::InorderAusgabe1, "InorderAusgabe1", "Inorder-Ausgabe", "InorderAusgabe1Click",
               RunInorderAusgabe1, "Die Inorder-Ausgabe lautet:"),
    OutputItem(Id::PostorderAusgabe1, "PostorderAusgabe1", "Postorder-Ausgabe",
               "PostorderAusgabe1Click", RunPostorderAusgabe1, "Die Postorder-Ausgabe lautet:"),
    ChangeItem(Id::Linksrotation1, "Linksrotation1", "Linksrotation", "Linksrotation1Click",
               RunLinksrotation1, skTree, Op, Operated),
    ChangeItem(Id::Rechtsrotation1, "Rechtsrotation1", "Rechtsrotation", "Rechtsrotation1Click",
               RunRechtsrotation1, skTree, Op, Operated),
    TestItem(Id::ListeLeer1, "ListeLeer1", "Liste Leer?", "ListeLeer1Click", RunListeLeer1, skList,
             P1, "WAHR - Die Liste ist leer!", "FALSCH - Die Liste ist nicht leer!"),
    ChangeItem(Id::HoleNachfolger1, "HoleNachfolger1", "Hole Nachfolger", "HoleNachfolger1Click",
               RunHoleNachfolger1, skList, Op, TArrangement::None),
    ReadItem(Id::LiesInhalt1, "LiesInhalt1", "Lies Inhalt", "LiesInhalt1Click", RunLiesInhalt1,
             skList, Op, "Der Inhalt des Listenelements ist: "),
    InputItem(Id::BelegeInhalt1, "BelegeInhalt1", "Belege Inhalt", "BelegeInhalt1Click",
              RunBelegeInhalt1, skList, Op, "Wie soll der Inhalt des Listenelements lauten?",
              Random, TArrangement::None),
    InputItem(Id::Suchen2, "Suchen2", "Suchen", "Suchen2Click", RunSuchen2, skList, P13,
              SearchPrompt, Empty, TArrangement::None, Exists, ExistsNot),
    InputItem(Id::Einfgen1, "Einfgen1", "Einf\xFCgen", "Einfgen1Click", RunEinfgen1, skList, P123,
              InsertPrompt, Random, Pointer1, {}, {}, 3),
    ChangeItem(Id::Lschen2, "Lschen2", "L\xF6schen", "Lschen2Click", RunLschen2, skList, P123,
               Pointer1),
    InputItem(Id::SortiertEinfgen1, "SortiertEinfgen1", "Sortiert Einf\xFCgen",
              "SortiertEinfgen1Click", RunSortiertEinfgen1, skList, Op, InsertPrompt, Random,
              Operated),
    TestItem(Id::SchlangeLeer1, "SchlangeLeer1", "Schlange Leer?", "SchlangeLeer1Click",
             RunSchlangeLeer1, skQueue, P1, "WAHR - Die Schlange ist leer!",
             "FALSCH - Die Schlange ist nicht leer!"),
    ChangeItem(Id::HoleRaus1, "HoleRaus1", "Hole Raus", "HoleRaus1Click", RunHoleRaus1, skQueue,
               P12, Pointer1),
    InputItem(Id::FgeEin1, "FgeEin1", "F\xFCge Ein", "FgeEin1Click", RunFgeEin1, skQueue, P12,
              InsertPrompt, Random, Pointer1, {}, {}, 2),
    ReadItem(Id::LiesKopf1, "LiesKopf1", "Lies Kopf", "LiesKopf1Click", RunLiesKopf1, skQueue, P1,
             "Der Inhalt des Schlangenkopfes ist: "),
    TestItem(Id::StapelLeer1, "StapelLeer1", "Stapel Leer?", "StapelLeer1Click", RunStapelLeer1,
             skStack, P1, "WAHR - Der Stapel ist leer!", "FALSCH - Der Stapel ist nicht leer!"),
    ChangeItem(Id::ZieheRaus1, "ZieheRaus1", "Ziehe Raus", "ZieheRaus1Click", RunZieheRaus1,
               skStack, P1, Pointer1),
    InputItem(Id::LegeDrauf1, "LegeDrauf1", "Lege Drauf", "LegeDrauf1Click", RunLegeDrauf1, skStack,
              P1, InsertPrompt, Random, Pointer1, {}, {}, 1),
    ReadItem(Id::LiesTop1, "LiesTop1", "Lies Top", "LiesTop1Click", RunLiesTop1, skStack, P1,
             "Der Inhalt des obersten Stapelelements ist: "),
}};

const std::array<TOperationSeparator, OperationSeparatorCount> OperationSeparators{{
    {"N2", "ErsetzedurchrechtenTeilbaum1", 0, skTree},
    {"N5", "Lschen1", 20, skTree},
    {"N3", "PostorderAusgabe1", 30, skTree},
    {"N4", "Rechtsrotation1", 40, skTree},
    {"N6", "Lschen2", 50, skList},
    {"N7", "SortiertEinfgen1", 60, skList},
    {"N8", "LiesKopf1", 70, skQueue},
    {"N9", "LiesTop1", 80, skStack},
}};

const TOperationItem& OperationItem(TOperationId id) {
    return OperationItems[static_cast<std::size_t>(id)];
}

const TOperationItem* FindOperationItem(std::string_view name) {
    for (const TOperationItem& item : OperationItems)
        if (item.Name == name)
            return &item;
    return nullptr;
}

std::string RandomDefaultText(std::mt19937& random) {
    return std::to_string(std::uniform_int_distribution<int>(0, 99)(random));
}

namespace {

void Arrange(const TOperationContext& c, const TOperationResult& r) {
    if (r.Arrange && c.Arrange)
        c.Arrange(c.Model, *r.Arrange);
}

void ShowIfAny(const TOperationContext& c, std::string_view text) {
    if (!text.empty())
        c.Dialogs.ShowInformation(std::string(text));
}

} // namespace

bool RunOperation(const TOperationContext& c, TOperationId id) {
    const TOperationItem& item = OperationItem(id);
    const TItemRoutine routine = item.Routine;
    const int op = c.ActivePanelNo;
    // Without an active pointer panel there is no operated pointer: nothing happens at all.
    if ((item.Pointers & UsesOperated) != 0 && !IsPointerNo(op))
        return false;

    switch (item.Pattern) {
    case TPattern::Test:
        c.Dialogs.ShowInformation(
            std::string(routine(c.Model, op, {}).Truth ? item.WhenTrue : item.WhenFalse));
        return false;
    case TPattern::Read: {
        const TOperationResult r = routine(c.Model, op, {});
        c.Dialogs.ShowInformation(std::string(item.Text) + '"' + r.Content.Str() + '"');
        return false;
    }
    case TPattern::Output:
        c.Dialogs.ShowInformationAtOrigin(
            TraversalMessage(item.Text, routine(c.Model, op, {}).Output));
        return false;
    case TPattern::Change:
        PushUndo(c.History, c.Model);
        Arrange(c, routine(c.Model, op, {}));
        return true;
    case TPattern::ChangeWithInput: {
        // The snapshot comes first, so that a cancelled dialog still leaves its undo step.
        PushUndo(c.History, c.Model);
        const std::string proposal =
            item.Default == TDefaultText::Random ? RandomDefaultText(c.Random) : std::string();
        const std::optional<std::string> entered =
            c.Dialogs.InputText(std::string(item.Prompt), proposal);
        if (entered) {
            const std::string_view text = std::string_view(*entered).substr(0, TextLength);
            if (item.ActivePanel != 0)
                c.ActivePanelNo = item.ActivePanel;
            const TOperationResult r = routine(c.Model, op, text);
            // The message is closed before the structure is rearranged.
            ShowIfAny(c, r.Truth ? item.WhenTrue : item.WhenFalse);
            Arrange(c, r);
        }
        return true;
    }
    }
    return false;
}
