#pragma once

#include "adt/Operations.h"
#include "model/ModelState.h"
#include "settings/Options.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

constexpr int NoOption = -1;

// One entry of the operations menu PM_Operationen, made from the operations' table: the items of
// each group, the separator that ends the group, and at the end the arrangement item, which every
// kind shows.
struct TOperationMenuItem {
    std::string_view Name;    // "Baumleer1", "N2", "NeueAnordnung1"
    TCp1252View Caption;      // the menu's own caption; "-" for a separator
    std::optional<TOperationGroup> Group; // none for NeueAnordnung1
    int Option;          // the item's own option; NoOption for separators and NeueAnordnung1
    TStructureKind Kind; // the group's kind; 0 for NeueAnordnung1
    bool IsSeparator;
    bool InitiallyVisible; // before the first update
};

constexpr std::size_t OperationMenuItemCount = OperationCount + OperationGroupCount + 1;
// In menu order, so the window can build the menu from it.
extern const std::array<TOperationMenuItem, OperationMenuItemCount> OperationMenuItems;
// Index into OperationMenuItems, or -1 for an unknown name.
int OperationMenuIndex(std::string_view name);

struct TMenuItemState {
    bool Visible = false;
    TCp1252String Caption;
};

struct TOperationMenuState {
    std::array<TMenuItemState, OperationMenuItemCount> Items; // parallel to OperationMenuItems
};

// Shows the items of the kind whose group and own option are on, with the captions of the option
// table (without the blanks that pad them to 20 characters); separators follow their group.
TOperationMenuState UpdateOperationMenu(const TOptionTable& options, TStructureKind kind);

// The structure-kind controls, indexed by kind - 1: the toolbar button and the "Datenstruktur"
// menu item of each kind and the option that lets it be chosen (none for the general list).
struct TKindControl {
    TStructureKind Kind;
    int Option;
    std::string_view ButtonName;
    std::string_view MenuItemName;
};
constexpr std::size_t KindControlCount = 5;
extern const std::array<TKindControl, KindControlCount> KindControls;

// The pointer visibility buttons of pointers 1..6.
extern const std::array<std::string_view, PointerCount> PointerButtonNames;

struct TKindControlState {
    bool Visible = false;
    bool Checked = false; // the menu item checked and the button down
};

struct TPointerButtonState {
    bool Visible = false;
    bool Down = false;
};

struct TKindControlsState {
    std::array<TKindControlState, KindControlCount> Kinds; // parallel to KindControls
    // False for a kind value outside 1..5: then no menu item is checked and the button group
    // keeps the button that is down.
    bool KindKnown = false;
    std::array<TPointerButtonState, PointerCount> PointerButtons; // parallel to PointerButtonNames
};

TKindControlsState UpdateKindControls(const TModelState& model, const TOptionTable& options);
