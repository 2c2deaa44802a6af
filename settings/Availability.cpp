/*
 * Works out which menu items and buttons are visible, checked or pressed from the option table and
 * the model, without touching a widget. The operations menu is laid out once as a constant table;
 * the update functions walk that table, or the one of the kinds, and write each result at the same
 * index. Callers match states to controls by position, so the order of the tables is part of the
 * contract.
 */
#include "settings/Availability.h"

namespace {

// The padding blanks of a caption are not part of its visible text.
std::string_view TrimPadding(std::string_view caption) {
    const std::size_t end = caption.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : caption.substr(0, end + 1);
}

bool IsAllowed(const TOptionTable& options, int n) {
    return options[static_cast<std::size_t>(n)].Allowed != 0;
}

// Flattens the operations into menu order. The items of a group must be adjacent in
// OperationItems, because a separator is added wherever the group changes: a group split in two
// would give one separator more than the array has room for, and k would run past its end.
std::array<TOperationMenuItem, OperationMenuItemCount> BuildOperationMenu() {
    std::array<TOperationMenuItem, OperationMenuItemCount> menu{};
    std::size_t k = 0;
    for (std::size_t n = 0; n < OperationCount; ++n) {
        const TOperationItem& item = OperationItems[n];
        const TOperationGroupItem& group = OperationGroup(item.Group);
        menu[k++] = {item.Name, item.Caption,          item.Group, item.Option, item.Kind,
                     false,     group.InitiallyVisible};
        // The first test guards the look-ahead: after the last operation there is no entry n + 1
        // to read, yet its group still needs its separator.
        if (n + 1 == OperationCount || OperationItems[n + 1].Group != item.Group)
            menu[k++] = {group.Separator,       "-"_cp1252, item.Group, NoOption, group.Kind, true,
                         group.InitiallyVisible};
    }
    menu[k] = {"NeueAnordnung1", "Neue Anordnung"_cp1252, std::nullopt, NoOption, 0, false, true};
    return menu;
}

} // namespace

const std::array<TOperationMenuItem, OperationMenuItemCount> OperationMenuItems =
    BuildOperationMenu();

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
        if (!item.Group) { // the arrangement item: always there, never changed
            out.Visible = true;
            out.Caption = item.Caption;
            continue;
        }
        // Group holds a value here, since the arrangement item, which has none, has already left
        // the loop body.
        const bool groupShown =
            IsAllowed(options, OperationGroup(*item.Group).Option) && kind == item.Kind;
        if (item.IsSeparator) {
            out.Visible = groupShown;
            out.Caption = item.Caption;
            continue;
        }
        // The option may serve as an index only from here on: separators carry NoOption (-1) and
        // were handled above.
        out.Visible = groupShown && IsAllowed(options, item.Option);
        // An allowed option without a caption (only a hand-made line gives one) would show as a
        // blank, clickable row; it keeps the menu's own caption instead.
        const std::string_view caption =
            TrimPadding(options[static_cast<std::size_t>(item.Option)].Caption.View());
        out.Caption = caption.empty() ? item.Caption : TCp1252View(caption);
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
    // Pointers count from 1 and the array from 0, so pointer 4 fills slot 3.
    for (int i = 1; i <= PointerCount; ++i) {
        TPointerButtonState& button = state.PointerButtons[static_cast<std::size_t>(i - 1)];
        button.Down = model.Pointer(i).InUse != 0;
        // Only the general list shows the buttons of pointers 1..3.
        button.Visible = i > 3 || model.Kind == skGeneralList;
    }
    return state;
}
