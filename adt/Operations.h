#pragma once

#include "adt/Pointers.h"
#include "model/History.h"
#include "model/ModelState.h"
#include "rtl/Cp1252.h"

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
    virtual std::optional<TCp1252String> InputText(const TCp1252String& prompt,
                                                   const TCp1252String& defaultText) = 0;
    // An information message with one OK button, centred on the screen.
    virtual void ShowInformation(const TCp1252String& text) = 0;
    // The same box with its top-left corner at screen (0, 0); a carriage return breaks the line.
    virtual void ShowInformationAtOrigin(const TCp1252String& text) = 0;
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

// Which pointer variables an item reads or writes; an item that uses the operated pointer does
// nothing while no pointer panel is active.
enum TPointerUse : std::uint8_t {
    UsesOperated = 1,
    UsesPointer1 = 2,
    UsesPointer2 = 4,
    UsesPointer3 = 8,
};

// The items of the menu in menu order. Each gives an id (TOperationId::Baumleer1), its name
// ("Baumleer1") and the window's handler, the name with "Click" (Baumleer1Click).
#define VOSTREL_OPERATIONS(X)                                                                      \
    X(Baumleer1)                                                                                   \
    X(LiesWurzel1)                                                                                 \
    X(HolelinkenTeilbaum1)                                                                         \
    X(HolerechtenTeilbaum1)                                                                        \
    X(BelegeWurzelinhalt1)                                                                         \
    X(ErzeugeBlatt1)                                                                               \
    X(Linksleer1)                                                                                  \
    X(Rechtsleer1)                                                                                 \
    X(IstBlatt1)                                                                                   \
    X(LscheBlatt1)                                                                                 \
    X(LscheBaum1)                                                                                  \
    X(ErsetzedurchlinkenTeilbaum1)                                                                 \
    X(ErsetzedurchrechtenTeilbaum1)                                                                \
    X(Suchen1)                                                                                     \
    X(SuchEinfgen1)                                                                                \
    X(Lschen1)                                                                                     \
    X(PreorderAusgabe1)                                                                            \
    X(InorderAusgabe1)                                                                             \
    X(PostorderAusgabe1)                                                                           \
    X(Linksrotation1)                                                                              \
    X(Rechtsrotation1)                                                                             \
    X(ListeLeer1)                                                                                  \
    X(HoleNachfolger1)                                                                             \
    X(LiesInhalt1)                                                                                 \
    X(BelegeInhalt1)                                                                               \
    X(Suchen2)                                                                                     \
    X(Einfgen1)                                                                                    \
    X(Lschen2)                                                                                     \
    X(SortiertEinfgen1)                                                                            \
    X(SchlangeLeer1)                                                                               \
    X(HoleRaus1)                                                                                   \
    X(FgeEin1)                                                                                     \
    X(LiesKopf1)                                                                                   \
    X(StapelLeer1)                                                                                 \
    X(ZieheRaus1)                                                                                  \
    X(LegeDrauf1)                                                                                  \
    X(LiesTop1)

enum class TOperationId : std::uint8_t {
#define VOSTREL_OPERATION_ID(name) name,
    VOSTREL_OPERATIONS(VOSTREL_OPERATION_ID)
#undef VOSTREL_OPERATION_ID
};

// The groups of the menu in menu order. An option switches each group on, and a separator ends
// it; its items follow one another.
enum class TOperationGroup : std::uint8_t {
    TreeStandard,
    TreeSearch,
    TreeOutput,
    TreeAvl,
    List,
    SearchList,
    Queue,
    Stack,
};

struct TOperationGroupItem {
    TOperationGroup Group;
    TStructureKind Kind;
    int Option;                 // the option that switches the group on
    std::string_view Separator; // the separator that ends it, "N2"
    bool InitiallyVisible;      // its items and separator before the menu's first update
};

constexpr std::size_t OperationGroupCount = 8;
extern const std::array<TOperationGroupItem, OperationGroupCount> OperationGroups;
const TOperationGroupItem& OperationGroup(TOperationGroup group);

// One menu item. Texts are Windows-1252.
struct TOperationItem {
    TOperationId Id;
    std::string_view Name;    // "Baumleer1"
    TCp1252View Caption; // the menu's own caption
    TOperationGroup Group;
    TStructureKind Kind;   // its group's
    int Option;            // the option that shows it, within its group
    TItemRoutine Routine;  // what the item does to the model, "RunBaumleer1"
    std::uint8_t Pointers; // TPointerUse bits
    TPattern Pattern;
    TCp1252View Prompt; // the input dialog's prompt
    TDefaultText Default;
    TCp1252View Text;      // the prefix of a read, the head line of an output
    TCp1252View WhenTrue;  // a test's WAHR text; an input operation's message when its flag
    TCp1252View WhenFalse; // is set, and when it is clear; empty for none
    // The insertions that put their new element beside a fixed pointer: the ActivePanelNo they
    // set once the input is confirmed, before allocating; 0 for the others.
    std::int16_t ActivePanel;
};

constexpr std::size_t OperationCount = 37;
// In menu order, which is the order of the ids.
extern const std::array<TOperationItem, OperationCount> OperationItems;
const TOperationItem& OperationItem(TOperationId id);
// The item of that name, or nullptr.
const TOperationItem* FindOperationItem(std::string_view name);

constexpr std::size_t InputTextLength = 255; // what the input dialog accepts
constexpr std::size_t OutputTextLength = 255;

// The decimal text of a number from 0 to 99.
TCp1252String RandomDefaultText(std::mt19937& random);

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
