#include "settings/Availability.h"

namespace {

constexpr TOperationMenuItem Op(std::string_view name, std::string_view caption, int option,
                                int group, TStructureKind kind, bool initiallyVisible = true) {
    return {name, caption, option, group, kind, false, initiallyVisible};
}

constexpr TOperationMenuItem Separator(std::string_view name, int group, TStructureKind kind,
                                       bool initiallyVisible = true) {
    return {name, "-", NoOption, group, kind, true, initiallyVisible};
}

// The padding blanks of a caption are not part of its visible text.
std::string_view TrimPadding(std::string_view caption) {
    const std::size_t end = caption.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : caption.substr(0, end + 1);
}

bool IsAllowed(const TOptionTable& options, int n) {
    return options[static_cast<std::size_t>(n)].Allowed != 0;
}

} // namespace

// Captions are Windows-1252: \xF6 is "ö", \xFC is "ü".
const std::array<TOperationMenuItem, OperationMenuItemCount> OperationMenuItems{{
    Op("Baumleer1", "Baum leer?", Opt::BaumLeer, Opt::TreeStandard, skTree),
    Op("LiesWurzel1", "Lies Wurzel", Opt::LiesWurzel, Opt::TreeStandard, skTree),
    Op("HolelinkenTeilbaum1", "Hole linken Teilbaum", Opt::HoleLinkenTeilbaum, Opt::TreeStandard,
       skTree),
    Op("HolerechtenTeilbaum1", "Hole rechten Teilbaum", Opt::HoleRechtenTeilbaum, Opt::TreeStandard,
       skTree),
    Op("BelegeWurzelinhalt1", "Belege Wurzelinhalt", Opt::BelegeWurzelinhalt, Opt::TreeStandard,
       skTree),
    Op("ErzeugeBlatt1", "Erzeuge Blatt", Opt::ErzeugeBlatt, Opt::TreeStandard, skTree),
    Op("Linksleer1", "Links leer?", Opt::LinksLeer, Opt::TreeStandard, skTree),
    Op("Rechtsleer1", "Rechts leer?", Opt::RechtsLeer, Opt::TreeStandard, skTree),
    Op("IstBlatt1", "Ist Blatt?", Opt::IstBlatt, Opt::TreeStandard, skTree),
    Op("LscheBlatt1", "L\xF6sche Blatt", Opt::LoescheBlatt, Opt::TreeStandard, skTree),
    Op("LscheBaum1", "L\xF6sche Baum", Opt::LoescheBaum, Opt::TreeStandard, skTree),
    Op("ErsetzedurchlinkenTeilbaum1", "Ersetze durch linken Teilbaum",
       Opt::ErsetzeDurchLinkenTeilbaum, Opt::TreeStandard, skTree),
    Op("ErsetzedurchrechtenTeilbaum1", "Ersetze durch rechten Teilbaum",
       Opt::ErsetzeDurchRechtenTeilbaum, Opt::TreeStandard, skTree),
    Separator("N2", Opt::TreeStandard, skTree),
    Op("Suchen1", "Suchen", Opt::Suchen, Opt::TreeSearch, skTree),
    Op("SuchEinfgen1", "Einf\xFCgen", Opt::SuchEinfuegen, Opt::TreeSearch, skTree),
    Op("Lschen1", "L\xF6schen", Opt::Loeschen, Opt::TreeSearch, skTree),
    Separator("N5", Opt::TreeSearch, skTree),
    Op("PreorderAusgabe1", "Preorder-Ausgabe", Opt::PreOrder, Opt::TreeOutput, skTree),
    Op("InorderAusgabe1", "Inorder-Ausgabe", Opt::InOrder, Opt::TreeOutput, skTree),
    Op("PostorderAusgabe1", "Postorder-Ausgabe", Opt::PostOrder, Opt::TreeOutput, skTree),
    Separator("N3", Opt::TreeOutput, skTree),
    Op("Linksrotation1", "Linksrotation", Opt::LinksRotation, Opt::TreeAvl, skTree),
    Op("Rechtsrotation1", "Rechtsrotation", Opt::RechtsRotation, Opt::TreeAvl, skTree),
    Separator("N4", Opt::TreeAvl, skTree),
    Op("ListeLeer1", "Liste Leer?", Opt::ListeLeer, Opt::ListGroup, skList),
    Op("HoleNachfolger1", "Hole Nachfolger", Opt::HoleNachfolger, Opt::ListGroup, skList),
    Op("LiesInhalt1", "Lies Inhalt", Opt::LiesInhalt, Opt::ListGroup, skList),
    Op("BelegeInhalt1", "Belege Inhalt", Opt::BelegeInhalt, Opt::ListGroup, skList),
    Op("Suchen2", "Suchen", Opt::SuchenListe, Opt::ListGroup, skList),
    Op("Einfgen1", "Einf\xFCgen", Opt::EinfuegenListe, Opt::ListGroup, skList),
    Op("Lschen2", "L\xF6schen", Opt::LoeschenListe, Opt::ListGroup, skList),
    Separator("N6", Opt::ListGroup, skList),
    Op("SortiertEinfgen1", "Sortiert Einf\xFCgen", Opt::SortEinfuegen, Opt::SearchListGroup, skList,
       false),
    Separator("N7", Opt::SearchListGroup, skList, false),
    Op("SchlangeLeer1", "Schlange Leer?", Opt::SchlangeLeer, Opt::QueueGroup, skQueue),
    Op("HoleRaus1", "Hole Raus", Opt::HoleRaus, Opt::QueueGroup, skQueue),
    Op("FgeEin1", "F\xFCge Ein", Opt::FuegeEin, Opt::QueueGroup, skQueue),
    Op("LiesKopf1", "Lies Kopf", Opt::LiesKopf, Opt::QueueGroup, skQueue),
    Separator("N8", Opt::QueueGroup, skQueue),
    Op("StapelLeer1", "Stapel Leer?", Opt::StapelLeer, Opt::StackGroup, skStack),
    Op("ZieheRaus1", "Ziehe Raus", Opt::ZieheRunter, Opt::StackGroup, skStack),
    Op("LegeDrauf1", "Lege Drauf", Opt::LegeDrauf, Opt::StackGroup, skStack),
    Op("LiesTop1", "Lies Top", Opt::LiesTop, Opt::StackGroup, skStack),
    Separator("N9", Opt::StackGroup, skStack),
    {"NeueAnordnung1", "Neue Anordnung", NoOption, NoOption, 0, false, true},
}};

const std::array<TKindControl, KindControlCount> KindControls{{
    {skTree, Opt::AdtBaum, "SB_Baum", "MI_Baum"},
    {skList, Opt::AdtListe, "SB_Liste", "MI_Liste"},
    {skQueue, Opt::AdtQueue, "SB_Queue", "MI_Queue"},
    {skStack, Opt::AdtStack, "SB_Stack", "MI_Stack"},
    {skGeneralList, NoOption, "SB_NoTyp", "MI_NoTyp"},
}};

const std::array<std::string_view, PointerCount> PointerButtonNames{
    "SB_Anf", "SB_End", "SB_Akt", "SB_Hilf1", "SB_Hilf2", "SB_Hilf3"};

int OperationMenuIndex(std::string_view name) {
    for (std::size_t i = 0; i < OperationMenuItems.size(); ++i)
        if (OperationMenuItems[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

TOperationMenuState UpdateOperationMenu(const TOptionTable& options, TStructureKind kind) {
    TOperationMenuState state;
    for (std::size_t i = 0; i < OperationMenuItems.size(); ++i) {
        const TOperationMenuItem& item = OperationMenuItems[i];
        TMenuItemState& out = state.Items[i];
        if (item.Group == NoOption) { // the arrangement item: always there, never changed
            out.Visible = true;
            out.Caption = item.Caption;
            continue;
        }
        const bool groupShown = IsAllowed(options, item.Group) && kind == item.Kind;
        if (item.IsSeparator) {
            out.Visible = groupShown;
            out.Caption = item.Caption;
            continue;
        }
        out.Visible = groupShown && IsAllowed(options, item.Option);
        // An allowed option without a caption (only a hand-made line gives one) would show as a
        // blank, clickable row; it keeps the menu's own caption instead.
        const std::string_view caption =
            TrimPadding(options[static_cast<std::size_t>(item.Option)].Caption.View());
        out.Caption = caption.empty() ? item.Caption : caption;
    }
    return state;
}

TKindControlsState UpdateKindControls(const TModelState& model, const TOptionTable& options) {
    TKindControlsState state;
    state.KindKnown = IsKnownKind(model.Kind);
    for (std::size_t i = 0; i < KindControls.size(); ++i) {
        const TKindControl& control = KindControls[i];
        state.Kinds[i].Checked = model.Kind == control.Kind;
        // The current kind may be hidden; it then stays checked where no one sees it.
        state.Kinds[i].Visible = control.Option == NoOption || IsAllowed(options, control.Option);
    }
    for (int i = 1; i <= PointerCount; ++i) {
        TPointerButtonState& button = state.PointerButtons[static_cast<std::size_t>(i - 1)];
        button.Down = model.Pointer(i).InUse != 0;
        // Only the general list shows the buttons of pointers 1..3.
        button.Visible = i > 3 || model.Kind == skGeneralList;
    }
    return state;
}
