/*
 * Exercises the options dialog's logic without opening a window: the table of boxes, the page
 * shown for a structure kind, which boxes are enabled, which caption a box gets, and how a
 * finished choice is written back into the settings. The ApplyOptionChoice tests start from
 * Marked(), hand in a hand-filled TOptionChoice and compare parts of the result with the marked
 * values, so an entry touched by accident shows up. The last test follows a single option from its
 * stored entry to its check mark and back into the settings.
 */
#include "settings/OptionDialog.h"

#include "settings/Password.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(OptionBoxes, EveryItemHangsOnAGroupBoxOfItsPage) {
    std::vector<int> numbers;
    for (const TOptionBox& b : OptionBoxes) {
        SCOPED_TRACE(std::string(b.Name));
        numbers.push_back(b.Option);
        // Compares addresses: the lookup has to return this very element of the table, so two
        // boxes sharing a number would fail here for one of them.
        EXPECT_EQ(FindOptionBox(b.Option), &b);
        if (b.Role != TOptionBoxRole::Item)
            continue;
        const TOptionBox* group = FindOptionBox(b.Group);
        // An assertion, not an expectation, because the next lines dereference the group.
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Role, TOptionBoxRole::Group);
        EXPECT_EQ(group->Page, b.Page);
        // Group and item are hidden or shown together. A visible item under a hidden group could
        // be disabled with no box on the page to enable it.
        EXPECT_EQ(group->Hidden, b.Hidden);
    }
    std::vector<int> expected;
    // Both ends of a range count: {0, 13} gives 14 numbers, and the nine ranges together give 51.
    // A new box needs its number added here.
    for (const auto& [from, to] : {std::pair{0, 13},
                                   {20, 23},
                                   {30, 33},
                                   {40, 42},
                                   {50, 57},
                                   {60, 61},
                                   {70, 74},
                                   {80, 84},
                                   {90, 95}})
        for (int n = from; n <= to; ++n)
            expected.push_back(n);
    // The comparison is element by element, so it fixes the order of the table as well as its
    // numbers; a missing, doubled or misplaced box fails.
    EXPECT_EQ(numbers, expected);
    // 14 lies in the gap between 0-13 and 20-23, and 100 lies past the last box, 95. Both give
    // null, so a result for an arbitrary number has to be tested before use.
    EXPECT_EQ(FindOptionBox(14), nullptr);
    EXPECT_EQ(FindOptionBox(100), nullptr);
}

TEST(OptionPageOfKind, PageOfEachKind) {
    EXPECT_EQ(OptionPageOfKind(skTree), TOptionPage::Baum);
    EXPECT_EQ(OptionPageOfKind(skList), TOptionPage::Liste);
    EXPECT_EQ(OptionPageOfKind(skQueue), TOptionPage::Schlange);
    EXPECT_EQ(OptionPageOfKind(skStack), TOptionPage::Stapel);
    EXPECT_EQ(OptionPageOfKind(skGeneralList), TOptionPage::Allgemein);
    // The number 0 yields the general page instead of a failure.
    EXPECT_EQ(OptionPageOfKind(0), TOptionPage::Allgemein);
}

TEST(OptionBoxEnabled, ItemsFollowTheirGroupBoxWhateverTheirOwnState) {
    // Everything starts switched off. SchlangeLeer is then on under a group that is off, while the
    // stack items stay off under a group that is on, so the item's state and its group's state
    // always disagree in the queue and stack cases.
    TOptionChecks checks{};
    checks[Opt::SchlangeLeer] = true; // the item's own state does not count
    checks[Opt::StackGroup] = true;
    struct TCase {
        int Option;
        bool Enabled;
    };
    // QueueGroup is enabled although it is off itself; otherwise it could never be switched on
    // again. StapelLeer and LiesTop are off but follow StackGroup, and SortEinfuegen is disabled
    // because its group was left off.
    const TCase cases[] = {
        {Opt::SchlangeLeer, false}, {Opt::LiesKopf, false}, {Opt::QueueGroup, true},
        {Opt::StapelLeer, true},    {Opt::LiesTop, true},   {Opt::SortEinfuegen, false},
        {Opt::AdtQueue, true}, // kinds have no group
    };
    for (const TCase& c : cases)
        EXPECT_EQ(OptionBoxEnabled(checks, c.Option), c.Enabled) << c.Option;
}

TEST(OptionBoxCaption, TheOptionsCaptionWithoutPaddingElseTheLaidOutOne) {
    const TOptionBox& box = *FindOptionBox(Opt::LoescheBlatt);
    TOptionEntry entry;
    // Blanks at the end are dropped, but those in front stay, as the next caption shows.
    entry.Caption = "Entferne Blatt      ";
    EXPECT_EQ(OptionBoxCaption(box, entry), "Entferne Blatt");
    entry.Caption = "  Blatt weg";
    EXPECT_EQ(OptionBoxCaption(box, entry), "  Blatt weg");
    // Nothing is left of this caption once its trailing blanks go, so it counts as empty and the
    // laid-out caption takes over. \xF6 is a single-byte "ö".
    entry.Caption = "    ";
    EXPECT_EQ(OptionBoxCaption(box, entry), "L\xF6sche Blatt");
    entry.Caption = "";
    EXPECT_EQ(OptionBoxCaption(box, entry), "L\xF6sche Blatt");
}

// A table with captions on every entry and option 99, which has no box, switched on.
TSettings Marked() {
    TSettings s;
    for (int n = 0; n < OptionCount; ++n) {
        // Odd numbers are on and even ones off, so both states occur and a lost or wrongly copied
        // switch can be noticed.
        s.Options[static_cast<std::size_t>(n)].Allowed = n % 2;
        s.Options[static_cast<std::size_t>(n)].Caption.Assign("Option " + std::to_string(n));
    }
    s.Options[99].Allowed = 1;
    s.Password = "alt";
    return s;
}

TEST(ApplyOptionChoice, CancelChangesNothing) {
    TSettings s = Marked();
    TOptionChoice choice;
    choice.Button = TOptionButton::Cancel;
    // The choice differs from the settings in its boxes and its password, so a Cancel that let
    // either through would be caught.
    choice.Checks.fill(true);
    choice.NewPassword = "neu";
    EXPECT_FALSE(ApplyOptionChoice(choice, s));
    EXPECT_EQ(s.Options, Marked().Options);
    EXPECT_EQ(s.Password, "alt");
}

TEST(ApplyOptionChoice, OkAndSaveTakeTheBoxesButNoCaptions) {
    // Both buttons change the settings alike; they differ in the return value, which is true for
    // Save alone.
    for (const TOptionButton button : {TOptionButton::Ok, TOptionButton::Save}) {
        TSettings s = Marked();
        TOptionChoice choice;
        choice.Button = button;
        choice.Checks[Opt::QueueGroup] = false;
        choice.Checks[Opt::HoleRaus] = true; // disabled by its group, still taken as shown
        choice.Checks[Opt::AdtBaum] = true;
        EXPECT_EQ(ApplyOptionChoice(choice, s), button == TOptionButton::Save);
        // Built from the marked table: each entry with a box is switched off, then the two chosen
        // ones on. Entries without a box keep their marked state, and a changed caption would
        // break the equality.
        TOptionTable expected = Marked().Options;
        for (const TOptionBox& b : OptionBoxes)
            expected[static_cast<std::size_t>(b.Option)].Allowed = 0;
        expected[Opt::HoleRaus].Allowed = 1;
        expected[Opt::AdtBaum].Allowed = 1;
        EXPECT_EQ(s.Options, expected); // 99 stays on; every caption stays
        EXPECT_EQ(s.Password, "alt") << "an empty field keeps the password";
    }
}

TEST(ApplyOptionChoice, ABoxSwitchedOnWithoutACaptionKeepsTheOneItWasShownWith) {
    TSettings s = Marked();
    // Both captions are blank, but LoescheBlatt alone gets switched on. That separates filling in
    // a caption for an option that needs one from filling in every blank caption.
    s.Options[Opt::LoescheBlatt].Caption.Assign("   ");
    s.Options[Opt::LoescheBaum].Caption.Assign("");
    TOptionChoice choice;
    choice.Button = TOptionButton::Save;
    choice.Checks[Opt::LoescheBlatt] = true; // would not be written with an empty caption
    ApplyOptionChoice(choice, s);
    EXPECT_EQ(s.Options[Opt::LoescheBlatt].Caption.View(), "L\xF6sche Blatt");
    EXPECT_EQ(s.Options[Opt::LoescheBaum].Caption.View(), "") << "off: nothing to keep";
    EXPECT_EQ(s.Options[Opt::AdtBaum].Caption.View(), "Option 90") << "a caption of the file stays";
}

TEST(ApplyOptionChoice, ANewPasswordReplacesTheOldAsDigest) {
    TSettings s = Marked();
    TOptionChoice choice;
    choice.Button = TOptionButton::Ok;
    choice.NewPassword = "Gr\xFCn 5";
    ApplyOptionChoice(choice, s);
    EXPECT_TRUE(IsPasswordDigest(s.Password));
    // The readable password must not survive anywhere inside the stored text.
    EXPECT_EQ(s.Password.find("Gr\xFCn"), std::string::npos);
    EXPECT_TRUE(CheckPassword(s, "Gr\xFCn 5"));
    EXPECT_FALSE(CheckPassword(s, "alt"));
    EXPECT_FALSE(CheckPassword(s, "gr\xFCn 5"));
}

} // namespace

// Stepping: a file that does not mention it allows it, as files did before the option; switched
// off it is written with a caption, so the next start still finds it off.
TEST(LessonOptions, SteppingIsOnUnlessTheFileSwitchesItOff) {
    struct TCase {
        const char* Caption;
        std::uint8_t Allowed;
        bool InForce;
    };
    // With a blank caption the stored 0 is ignored and the option is in force; with a caption the
    // stored value decides. A caption of blanks alone counts as none.
    for (const TCase& c : {TCase{"", 0, true}, TCase{"   ", 0, true},
                           TCase{"Schrittweise", 0, false}, TCase{"Schrittweise", 1, true}}) {
        TOptionTable t{};
        t[Opt::Schrittweise].Caption.Assign(c.Caption);
        t[Opt::Schrittweise].Allowed = c.Allowed;
        EXPECT_EQ(OptionInForce(t, Opt::Schrittweise), c.InForce) << "'" << c.Caption << "'";
        // The dialog's check mark has to show the state in force, not the raw stored value;
        // otherwise opening the dialog and pressing Ok would switch stepping off unnoticed.
        EXPECT_EQ(ChecksOf(t)[Opt::Schrittweise], c.InForce);
    }
    TSettings s;
    TOptionChoice choice;
    choice.Button = TOptionButton::Save;
    choice.Checks[Opt::Schrittweise] = false;
    ApplyOptionChoice(choice, s);
    EXPECT_EQ(s.Options[Opt::Schrittweise].Allowed, 0);
    // Unlike LoescheBaum above, an option switched off here does receive its laid-out caption.
    // With a blank one, the stored 0 would be read as "not mentioned" and stepping would be on
    // again.
    EXPECT_EQ(s.Options[Opt::Schrittweise].Caption.View(), "Schrittweise Abl\xE4ufe");
    EXPECT_FALSE(OptionInForce(s.Options, Opt::Schrittweise));
    EXPECT_EQ(FindOptionBox(Opt::Schrittweise)->Page, TOptionPage::Unterricht);
}
