#pragma once

#include "model/ModelState.h"
#include "settings/Options.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// What the options dialog shows and how its check boxes hang together, without the widgets.

// The notebook's pages, in tab order.
enum class TOptionPage { Baum, Liste, Schlange, Stapel, Allgemein, Unterricht };
constexpr std::size_t OptionPageCount = 6;
extern const std::array<std::string_view, OptionPageCount> OptionPageCaptions;

// The page shown first for the model's kind; the general list has only "Allgemein".
TOptionPage OptionPageOfKind(TStructureKind kind);

enum class TOptionBoxRole {
    Group,  // switches the item boxes of its group on and off
    Item,   // one operation; enabled exactly while its group box is checked
    Kind,   // a structure kind on "Allgemein"; no group rule
    Lesson, // a lesson mode on "Unterricht"; no group rule
};

// One check box of the dialog.
struct TOptionBox {
    int Option;
    std::string_view Name;    // "CB_BaumLeer"
    std::string_view Caption; // the caption laid out in the dialog (Windows-1252)
    TOptionBoxRole Role;
    int Group;        // the group option of an item; the option itself for a group box; NoOption
                      // (-1) for a kind box
    TOptionPage Page; // the page it stands on
    bool Hidden;      // sorted insertion: its group and item are not offered
    // The state of an option that the options file does not mention (its caption is empty):
    // the lesson modes that older files do not know keep the behaviour those files had.
    bool OnWhenAbsent = false;
};

constexpr std::size_t OptionBoxCount = 51;
// By ascending option number: 0..13, 20..23, 30..33, 40..42, 50..57, 60, 61, 70..74, 80..84,
// 90..93, 94, 95.
extern const std::array<TOptionBox, OptionBoxCount> OptionBoxes;
// The box of an option, or nullptr for a number the dialog has no box for.
const TOptionBox* FindOptionBox(int option);

// Checked state per option number; numbers without a box are not looked at.
using TOptionChecks = std::array<bool, OptionCount>;

// Whether the option is in force: Allowed, or the box's OnWhenAbsent for an entry without a
// caption (one the options or model file did not mention).
bool OptionInForce(const TOptionTable& options, int option);

// The states the dialog opens with: every box shows whether its option is in force.
TOptionChecks ChecksOf(const TOptionTable& options);
// The group rule: an item box is enabled exactly when its group box is checked; group and kind
// boxes always are. A disabled box keeps its checked state.
bool OptionBoxEnabled(const TOptionChecks& checks, int option);

// The caption a box shows for an entry: the option's caption without the blanks that pad it to
// 20 characters, or the laid-out caption while the option has none (Windows-1252).
std::string OptionBoxCaption(const TOptionBox& box, const TOptionEntry& entry);

// The button that closed the options dialog; closing the window counts as Abbruch.
enum class TOptionButton { Cancel, Ok, Save };

struct TOptionChoice {
    TOptionButton Button = TOptionButton::Cancel;
    TOptionChecks Checks{};  // as the boxes showed them, disabled ones included
    std::string NewPassword; // Windows-1252; empty keeps the password
};

// "OK" and "Speichern": every option with a box takes its box's state, and a new password, when
// one was typed, replaces the old one as a fresh digest. Captions are not taken back. "Abbruch"
// changes nothing. Returns whether the options file is to be written.
bool ApplyOptionChoice(const TOptionChoice& choice, TSettings& settings);
