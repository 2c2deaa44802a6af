#pragma once

#include "adt/Pointers.h"
#include "model/History.h"
#include "model/ModelState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

// The operations of the pointer panels' context menu: what each item is (as data) and the steps
// every handler shares around it (snapshot, input dialog, message, arrangement, refresh). The
// arrangement and the screen belong to the views; the window hands the one in and is told to do
// the other.

// The dialogs an operation shows. Every text is Windows-1252, as the model's texts are.
class IOperationDialogs {
public:
    virtual ~IOperationDialogs() = default;

    // The input dialog "Eingabe" with the prompt and the proposed text: the text as entered (at
    // most 255 characters, not yet cut), or nothing when it was cancelled.
    virtual std::optional<std::string> InputText(const std::string& prompt,
                                                 const std::string& defaultText) = 0;
    // An information message with one OK button, centred on the screen.
    virtual void ShowInformation(const std::string& text) = 0;
    // The same box with its top-left corner at screen (0, 0); a carriage return breaks the line.
    virtual void ShowInformationAtOrigin(const std::string& text) = 0;
};

// How a handler runs.
enum class TPattern : std::uint8_t {
    Test,            // a truth value, shown as its WAHR or FALSCH text
    Read,            // a content between double quotes after a prefix
    Output,          // a traversal's contents under a head line, at the screen's corner
    Change,          // snapshot, change, arrangement, refresh
    ChangeWithInput, // snapshot, input dialog, on OK change (and message, arrangement), refresh
};

// The text the input dialog proposes.
enum class TDefaultText : std::uint8_t { None, Random, Empty };

// Where the arrangement after a change starts.
enum class TArrangement : std::uint8_t {
    None,
    Operated,       // the operated pointer
    Pointer1,       // pointer variable 1 (list, queue and stack)
    ParentOfTarget, // the parent of the operated pointer's new target (the tree replacements)
};

// Which pointer variables an item reads or writes; an item that uses the operated pointer does
// nothing while no pointer panel is active.
enum TPointerUse : std::uint8_t {
    UsesOperated = 1,
    UsesPointer1 = 2,
    UsesPointer2 = 4,
    UsesPointer3 = 8,
};

enum class TOperationId : std::uint8_t {
    Baumleer1,
    LiesWurzel1,
    HolelinkenTeilbaum1,
    HolerechtenTeilbaum1,
    BelegeWurzelinhalt1,
    ErzeugeBlatt1,
    Linksleer1,
    Rechtsleer1,
    IstBlatt1,
    LscheBlatt1,
    LscheBaum1,
    ErsetzedurchlinkenTeilbaum1,
    ErsetzedurchrechtenTeilbaum1,
    Suchen1,
    SuchEinfgen1,
    Lschen1,
    PreorderAusgabe1,
    InorderAusgabe1,
    PostorderAusgabe1,
    Linksrotation1,
    Rechtsrotation1,
    ListeLeer1,
    HoleNachfolger1,
    LiesInhalt1,
    BelegeInhalt1,
    Suchen2,
    Einfgen1,
    Lschen2,
    SortiertEinfgen1,
    SchlangeLeer1,
    HoleRaus1,
    FgeEin1,
    LiesKopf1,
    StapelLeer1,
    ZieheRaus1,
    LegeDrauf1,
    LiesTop1,
};

// One menu item. Texts are Windows-1252.
struct TOperationItem {
    TOperationId Id;
    std::string_view Name;    // "Baumleer1"
    std::string_view Caption; // the menu's own caption
    std::string_view Handler; // the window's handler, "Baumleer1Click"
    TItemRoutine Routine;     // what the item does to the model, "RunBaumleer1"
    TStructureKind Kind;
    std::uint8_t Pointers; // TPointerUse bits
    TPattern Pattern;
    std::string_view Prompt; // the input dialog's prompt
    TDefaultText Default;
    TArrangement Arrange;
    std::string_view Text;      // the prefix of a read, the head line of an output
    std::string_view WhenTrue;  // a test's WAHR text; an input operation's message when its flag
    std::string_view WhenFalse; // is set, and when it is clear; empty for none
    // The insertions that put their new element beside a fixed pointer: the ActivePanelNo they
    // set once the input is confirmed, before allocating; 0 for the others.
    std::int16_t ActivePanel;
};

constexpr std::size_t OperationCount = 37;
// In menu order.
extern const std::array<TOperationItem, OperationCount> OperationItems;
const TOperationItem& OperationItem(TOperationId id);
// The item of that name, or nullptr.
const TOperationItem* FindOperationItem(std::string_view name);

// A separator "-" of the menu: it ends the group of the item before it and belongs to its kind.
struct TOperationSeparator {
    std::string_view Name;  // "N2"
    std::string_view After; // the item it follows
    int Group;              // the option that switches the group
    TStructureKind Kind;
};
constexpr std::size_t OperationSeparatorCount = 8;
extern const std::array<TOperationSeparator, OperationSeparatorCount> OperationSeparators;

constexpr std::size_t InputTextLength = 255; // what the input dialog accepts
constexpr std::size_t OutputTextLength = 255;

// The decimal text of a number from 0 to 99.
std::string RandomDefaultText(std::mt19937& random);

// Lays out the structure hanging from the pointer value's target (the views' ArrangeFrom).
using TArrangeService = std::function<void(TModelState& m, TPointerVar p)>;

// What a handler works on.
struct TOperationContext {
    TModelState& Model;
    THistory& History;
    // The window's active panel: the operated pointer, which some insertions move.
    std::int16_t& ActivePanelNo;
    IOperationDialogs& Dialogs;
    std::mt19937& Random; // seeded once at the set-up
    TArrangeService Arrange;
};

// Runs the item's handler to its end. Returns whether the screen must be refreshed: after every
// change, also after a cancelled input dialog; never after a test, read or output.
bool RunOperation(const TOperationContext& c, TOperationId id);
