/*
 * Checks how the option table and the structure kind decide which menu items, kind controls and
 * pointer buttons are visible, checked or down. Each test fills a TOptionTable, passes it to
 * UpdateOperationMenu or UpdateKindControls and examines the returned state. The entries of a
 * state stand in the order of the tables OperationMenuItems and KindControls, so both are read
 * with the same index.
 */
#include "settings/Availability.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace {

// Gives each option a caption of its own too, so that none is blank.
TOptionTable AllOn() {
    TOptionTable t;
    for (int n = 0; n < OptionCount; ++n) {
        t[n].Allowed = 1;
        t[n].Caption.Assign("Option " + std::to_string(n));
    }
    return t;
}

// Options not named stay as a new table has them, which the cases rely on to mean not allowed. The
// numbers must be below OptionCount.
TOptionTable Only(std::initializer_list<int> on) {
    TOptionTable t;
    for (int n : on)
        t[n].Allowed = 1;
    return t;
}

// The name has to be in OperationMenuItems, since the index is used right away. The result refers
// into s, so a state made in the call itself lasts only to the end of that expression.
const TMenuItemState& Item(const TOperationMenuState& s, std::string_view name) {
    const int i = OperationMenuIndex(name);
    EXPECT_GE(i, 0) << name;
    return s.Items[static_cast<std::size_t>(i)];
}

// The state carries no names; they come from the table at the same index. A set makes the
// comparison independent of the menu order.
std::set<std::string> VisibleNames(const TOperationMenuState& s) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < OperationMenuItemCount; ++i)
        if (s.Items[i].Visible)
            names.insert(std::string(OperationMenuItems[i].Name));
    return names;
}

TEST(OperationMenu, TableFollowsTheMenuLayout) {
    EXPECT_EQ(OperationMenuItems.front().Name, "Baumleer1");
    EXPECT_EQ(OperationMenuItems.back().Name, "NeueAnordnung1");
    // Each separator ends its group: the item before it is of the same group, the next one not.
    int separators = 0;
    // Stops one before the last entry because each separator is compared with its neighbour after
    // it.
    for (std::size_t i = 0; i + 1 < OperationMenuItemCount; ++i) {
        const TOperationMenuItem& item = OperationMenuItems[i];
        if (!item.IsSeparator)
            continue;
        ++separators;
        EXPECT_EQ(OperationMenuItems[i - 1].Group, item.Group) << item.Name;
        EXPECT_NE(OperationMenuItems[i + 1].Group, item.Group) << item.Name;
        EXPECT_EQ(item.Caption.Bytes(), "-");
    }
    EXPECT_EQ(separators, 8);
    EXPECT_EQ(OperationMenuIndex("GibtEsNicht"), -1);
}

// An item shows for its own kind alone, with NeueAnordnung1 as the exception that shows for each.
// The general list and the unknown kind 0 have no items of their own, so that one is all that
// remains.
TEST(OperationMenu, AllOnShowsExactlyTheItemsOfTheKind) {
    const TOptionTable all = AllOn();
    for (TStructureKind kind : {skTree, skList, skQueue, skStack, skGeneralList}) {
        const TOperationMenuState s = UpdateOperationMenu(all, kind);
        for (std::size_t i = 0; i < OperationMenuItemCount; ++i) {
            const TOperationMenuItem& item = OperationMenuItems[i];
            const bool expected = item.Kind == kind || item.Name == "NeueAnordnung1";
            EXPECT_EQ(s.Items[i].Visible, expected) << item.Name << " kind " << kind;
        }
    }
    EXPECT_EQ(VisibleNames(UpdateOperationMenu(all, skGeneralList)),
              std::set<std::string>{"NeueAnordnung1"});
    EXPECT_EQ(VisibleNames(UpdateOperationMenu(all, 0)), std::set<std::string>{"NeueAnordnung1"});
}

TEST(OperationMenu, NothingAllowedShowsOnlyTheArrangement) {
    for (TStructureKind kind : {skTree, skList, skQueue, skStack, skGeneralList})
        EXPECT_EQ(VisibleNames(UpdateOperationMenu(TOptionTable{}, kind)),
                  std::set<std::string>{"NeueAnordnung1"});
}

// An item needs three things: its group's option, its own option and the matching kind. A
// separator needs the group and the kind alone. So option 0 by itself shows just N2, and option 1
// by itself shows nothing.
TEST(OperationMenu, GroupAndOptionRules) {
    struct TCase {
        const char* Name;
        TOptionTable Options;
        TStructureKind Kind;
        std::set<std::string> Visible; // besides NeueAnordnung1
    };
    // The groups are independent of each other: {20, 22, 30} shows one item and two separators, as
    // option 30 opens a group with no item allowed. {50, 61} shows N6 only, because 61 belongs to
    // group 60.
    const TCase cases[] = {
        {"item on, group off", Only({1}), skTree, {}},
        {"group on, item off", Only({0}), skTree, {"N2"}},
        {"group and item on", Only({0, 1}), skTree, {"Baumleer1", "N2"}},
        {"tree item for a list", Only({0, 1}), skList, {}},
        {"search tree group", Only({20, 22, 30}), skTree, {"SuchEinfgen1", "N5", "N3"}},
        {"rotations", Only({40, 42}), skTree, {"Rechtsrotation1", "N4"}},
        {"list operations",
         Only({50, 55, 56, 57}),
         skList,
         {"Suchen2", "Einfgen1", "Lschen2", "N6"}},
        {"sorted insertion", Only({60, 61}), skList, {"SortiertEinfgen1", "N7"}},
        {"sorted insertion without its group", Only({50, 61}), skList, {"N6"}},
        {"queue", Only({70, 73}), skQueue, {"FgeEin1", "N8"}},
        {"queue items for a stack", Only({70, 73}), skStack, {}},
        {"stack",
         Only({80, 81, 82, 83, 84}),
         skStack,
         {"StapelLeer1", "ZieheRaus1", "LegeDrauf1", "LiesTop1", "N9"}},
        {"kind options govern no menu item", Only({90, 91, 92, 93}), skTree, {}},
    };
    for (const TCase& c : cases) {
        // Added here for all cases, as this item depends on neither options nor kind.
        std::set<std::string> expected = c.Visible;
        expected.insert("NeueAnordnung1");
        EXPECT_EQ(VisibleNames(UpdateOperationMenu(c.Options, c.Kind)), expected) << c.Name;
    }
}

// Blanks at the end of a caption are cut, those at its start are kept: "  Liste leer?  " becomes "
// Liste leer?".
TEST(OperationMenu, CaptionsComeFromTheOptionTable) {
    TOptionTable t = Only({0, 1, 20, 22});
    t[1].Caption = "Leer?               "; // padded to 20
    t[22].Caption = "Such-Einf\xFCgen";
    t[0].Caption = "Standard-Operationen";
    const TOperationMenuState s = UpdateOperationMenu(t, skTree);
    EXPECT_EQ(Item(s, "Baumleer1").Caption.Bytes(), "Leer?");
    EXPECT_EQ(Item(s, "SuchEinfgen1").Caption.Bytes(), "Such-Einf\xFCgen");
    EXPECT_EQ(Item(s, "N2").Caption.Bytes(), "-"); // a group caption does not reach its separator
    EXPECT_EQ(Item(s, "NeueAnordnung1").Caption.Bytes(), "Neue Anordnung");
    // Hidden items carry their captions too, ready for the next update.
    t[51].Caption = "  Liste leer?  ";
    EXPECT_EQ(Item(UpdateOperationMenu(t, skTree), "ListeLeer1").Caption.Bytes(), "  Liste leer?");
}

// A caption of blanks has no text left once they are cut, so the item keeps the one from the menu
// table. Visibility does not depend on the caption.
TEST(OperationMenu, BlankCaptionKeepsTheMenuCaption) {
    TOptionTable t = Only({0, 10, 11});
    t[10].Caption = "";
    t[11].Caption = "                    ";
    const TOperationMenuState s = UpdateOperationMenu(t, skTree);
    EXPECT_TRUE(Item(s, "LscheBlatt1").Visible);
    EXPECT_EQ(Item(s, "LscheBlatt1").Caption.Bytes(), "L\xF6sche Blatt");
    EXPECT_EQ(Item(s, "LscheBaum1").Caption.Bytes(), "L\xF6sche Baum");
}

// Pointers are numbered from 1, while the button states count from 0: pointer 4 is button 3.
TModelState ModelOfKind(TStructureKind kind, const std::vector<int>& pointersInUse = {}) {
    TModelState m;
    m.Kind = kind;
    for (int i : pointersInUse)
        m.Pointer(i).InUse = 1;
    return m;
}

TEST(KindControls, CurrentKindIsChecked) {
    const TOptionTable all = AllOn();
    for (TStructureKind kind : {skTree, skList, skQueue, skStack, skGeneralList}) {
        const TKindControlsState s = UpdateKindControls(ModelOfKind(kind), all);
        EXPECT_TRUE(s.KindKnown);
        for (std::size_t i = 0; i < KindControlCount; ++i) {
            EXPECT_EQ(s.Kinds[i].Checked, KindControls[i].Kind == kind) << kind;
            EXPECT_TRUE(s.Kinds[i].Visible);
        }
    }
    // The kind can hold values outside the five known ones. Then no control is checked, rather
    // than some default.
    for (TStructureKind unknown : {0, 6, -1}) {
        const TKindControlsState s = UpdateKindControls(ModelOfKind(unknown), all);
        EXPECT_FALSE(s.KindKnown);
        for (const auto& k : s.Kinds)
            EXPECT_FALSE(k.Checked);
    }
}

// Options 90 to 93 stand for tree, list, queue and stack; the general list has no option and
// always shows. The group options 0, 50, 70 and 80 have no effect here. The model is a list
// throughout, and Only({90}) hides the list control all the same, so the current kind gets no
// exception.
TEST(KindControls, VisibilityFollowsTheKindOptions) {
    struct TCase {
        TOptionTable Options;
        std::array<bool, KindControlCount> Visible; // tree, list, queue, stack, general list
    };
    const TCase cases[] = {
        {TOptionTable{}, {false, false, false, false, true}},
        {Only({90}), {true, false, false, false, true}},
        {Only({91, 93}), {false, true, false, true, true}},
        {Only({0, 50, 70, 80}), {false, false, false, false, true}},
        {Only({90, 91, 92, 93}), {true, true, true, true, true}},
    };
    for (const TCase& c : cases)
        for (std::size_t i = 0; i < KindControlCount; ++i)
            EXPECT_EQ(UpdateKindControls(ModelOfKind(skList), c.Options).Kinds[i].Visible,
                      c.Visible[i])
                << KindControls[i].ButtonName;
}

// Checked tells the kind of the model and Visible what the options allow; neither changes the
// other.
TEST(KindControls, HiddenCurrentKindStaysChecked) {
    const TKindControlsState s = UpdateKindControls(ModelOfKind(skTree), Only({91}));
    EXPECT_FALSE(s.Kinds[0].Visible);
    EXPECT_TRUE(s.Kinds[0].Checked);
}

// The general list shows all six buttons, the other kinds tested only those of pointers 4 to 6.
// Down follows InUse even for a hidden button: a tree with pointers 1 and 5 in use has buttons 0
// and 4 down, though button 0 is not visible. An empty Down list means all false.
TEST(KindControls, PointerButtons) {
    struct TCase {
        TStructureKind Kind;
        std::vector<int> InUse;
        std::array<bool, PointerCount> Visible;
        std::array<bool, PointerCount> Down;
    };
    const TCase cases[] = {
        {skGeneralList, {}, {true, true, true, true, true, true}, {}},
        {skGeneralList,
         {1, 4, 6},
         {true, true, true, true, true, true},
         {true, false, false, true, false, true}},
        {skList,
         {1, 2, 3},
         {false, false, false, true, true, true},
         {true, true, true, false, false, false}},
        {skTree,
         {1, 5},
         {false, false, false, true, true, true},
         {true, false, false, false, true, false}},
        {skStack,
         {1},
         {false, false, false, true, true, true},
         {true, false, false, false, false, false}},
    };
    for (const TCase& c : cases) {
        const TKindControlsState s = UpdateKindControls(ModelOfKind(c.Kind, c.InUse), AllOn());
        for (std::size_t i = 0; i < PointerCount; ++i) {
            EXPECT_EQ(s.PointerButtons[i].Visible, c.Visible[i]) << c.Kind << " " << i + 1;
            EXPECT_EQ(s.PointerButtons[i].Down, c.Down[i]) << c.Kind << " " << i + 1;
        }
    }
}

} // namespace
