#pragma once

#include "model/ModelState.h"

#include <array>
#include <cstdint>

// Everything the main window shows, as plain data. RefreshView writes the model into a TScreen;
// the window's canvas only moves, shows and fills its widgets from it. Coordinates are pixels in
// the main window's client area.

// Geometry of the screen elements (sizes; offsets inside a panel).
constexpr int ComponentPanelWidth = 73;
constexpr int ComponentPanelHeight = 49;
constexpr int HeadSize = 11;
constexpr int DotSize = 9;
constexpr int PointerDotX = 31; // colour dot inside a pointer panel
constexpr int PointerDotY = 21;
constexpr int Successor1DotX = 55; // right dot inside a component panel
constexpr int Successor2DotX = 7;  // left dot
constexpr int SuccessorDotY = 37;
constexpr int MemoryPanelWidth = 169;
constexpr int MemoryPanelHeight = 289;
constexpr int MemoryRows = 16; // headings and components 1..15
constexpr int MemoryColumns = 4;

// Colours as 0xRRGGBB. ColourButtonFace stands for the platform's button-face colour, which only
// the window layer knows.
using TRgb = std::uint32_t;
constexpr TRgb ColourButtonFace = 0xFF000000u;
constexpr TRgb ColourBlack = 0x000000u;
constexpr TRgb ColourGrey = 0x808080u;
constexpr TRgb ColourRed = 0xFF0000u;
TRgb PointerColour(int i); // lime, red, yellow, blue, teal, aqua

// Heads and arrows are numbered alike: 0..5 the pointer heads S_Z1..S_Z6, then S_K11, S_K12,
// S_K21, ..., S_K152. The arrow and the mark of a reference have its head's number.
constexpr int HeadCount = PointerCount + 2 * ComponentCount;
constexpr int PointerHeadIndex(int i) {
    return i - 1;
}
constexpr int SuccessorHeadIndex(int j, int field) {
    return PointerCount + 2 * (j - 1) + (field - 1);
}
constexpr bool IsPointerHead(int head) {
    return head < PointerCount;
}
constexpr int HeadPointerNo(int head) {
    return head + 1;
} // pointer heads
constexpr int HeadComponentNo(int head) {
    return (head - PointerCount) / 2 + 1;
} // successor
constexpr int HeadField(int head) {
    return (head - PointerCount) % 2 + 1;
}

// How a component panel stands towards the pointer variables.
enum class TComponentState : std::uint8_t {
    Free,      // not in use
    Direct,    // a pointer variable refers to it
    Reachable, // reached through successor links
    Lost,      // in use, reached by nothing
};

struct TPointerView {
    bool Visible = false;
    std::int16_t X = 0; // screen position of panel P_Zi; a panel drag lets it run ahead
    std::int16_t Y = 0;
    TModelText Name;

    friend bool operator==(const TPointerView&, const TPointerView&) = default;
};

struct TComponentView {
    bool Visible = false;
    std::int16_t X = -100; // screen position of panel P_Kj
    std::int16_t Y = 0;
    TComponentState State = TComponentState::Free;
    TRgb Colour = ColourButtonFace;
    TModelText Content;
    bool ContentVisible = false;
    bool ContentEnabled = true;
    bool Field1Visible = false; // successor-1 dot and label
    bool Field2Visible = false; // successor-2 dot and label
    TModelText Label1;
    TModelText Label2;

    friend bool operator==(const TComponentView&, const TComponentView&) = default;
};

struct THeadView {
    bool Visible = false;
    std::int16_t X = 0; // top-left corner
    std::int16_t Y = 0;
    TComponentRef Ref = RefUndefined; // the reference it shows, for assistive texts

    friend bool operator==(const THeadView&, const THeadView&) = default;
};

struct TArrowView {
    bool Visible = false;
    std::int16_t X1 = 0; // head centre
    std::int16_t Y1 = 0;
    std::int16_t X2 = 0; // origin dot centre
    std::int16_t Y2 = 0;
    std::uint8_t Width = 1;

    friend bool operator==(const TArrowView&, const TArrowView&) = default;
};

using TMarkText = TShortString<3>;

struct TMarkView {
    bool Visible = false;
    std::int16_t X = 0; // top-left corner of the text
    std::int16_t Y = 0;
    TMarkText Text; // "NIL" or "?"

    friend bool operator==(const TMarkView&, const TMarkView&) = default;
};

using TCellText = TShortString<16>;

struct TMemoryTableView {
    // Row 0 the headings, rows 1..15 the components; Windows-1252 texts.
    std::array<std::array<TCellText, MemoryColumns>, MemoryRows> Cells{};
    std::array<bool, MemoryRows> Blotted{}; // lost memory

    friend bool operator==(const TMemoryTableView&, const TMemoryTableView&) = default;
};

struct TMemoryPanelView {
    bool Visible = false;
    std::int16_t X = 648 - MemoryPanelWidth - 20; // the window moves it to its right edge
    std::int16_t Y = 32;

    friend bool operator==(const TMemoryPanelView&, const TMemoryPanelView&) = default;
};

struct TMoveFrameView {
    bool Visible = false;
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t Width = 0;
    std::int16_t Height = 0;

    friend bool operator==(const TMoveFrameView&, const TMoveFrameView&) = default;
};

// Outlines of what the last step changed, when the learner asks for them.
struct THighlightView {
    std::array<bool, ComponentCount> Components{};
    std::array<bool, HeadCount> Heads{};

    friend bool operator==(const THighlightView&, const THighlightView&) = default;
};

using THeadOrder = std::array<std::uint8_t, HeadCount>; // head numbers, bottom to top

constexpr THeadOrder CreationHeadOrder() {
    THeadOrder order{};
    for (int k = 0; k < HeadCount; ++k)
        order[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k);
    return order;
}

struct TScreen {
    std::array<TPointerView, PointerCount> Pointers{};
    std::array<TComponentView, ComponentCount> Components{};
    std::array<THeadView, HeadCount> Heads{};
    // Kept across refreshes: pressed heads rise, dropped heads sink.
    THeadOrder HeadOrder = CreationHeadOrder();
    std::array<TArrowView, HeadCount> Arrows{};
    std::array<TMarkView, HeadCount> Marks{};
    // The reference whose line is drawn 3 wide while its head is dragged; -1 for none.
    std::int16_t DraggedHead = -1;
    TMemoryTableView Memory;
    TMemoryPanelView MemoryPanel;
    TMoveFrameView MoveFrame;
    THighlightView Highlight; // set by the window after a step, kept by RefreshView

    TPointerView& Pointer(int i) { return Pointers[static_cast<std::size_t>(i - 1)]; }
    const TPointerView& Pointer(int i) const { return Pointers[static_cast<std::size_t>(i - 1)]; }
    TComponentView& Component(int j) { return Components[static_cast<std::size_t>(j - 1)]; }
    const TComponentView& Component(int j) const {
        return Components[static_cast<std::size_t>(j - 1)];
    }
    THeadView& Head(int head) { return Heads[static_cast<std::size_t>(head)]; }
    const THeadView& Head(int head) const { return Heads[static_cast<std::size_t>(head)]; }
};

// Drawing order among heads.
void RaiseHead(TScreen& s, int head);
void LowerHead(TScreen& s, int head);

// Shortest link distance per component from any pointer target (LinkDistances); the views test
// depth 0 (direct), 15 (reachable) from it.
using TDistances = std::array<int, ComponentCount>;
TComponentState StateOf(const TModelState& m, const TDistances& dist, int j);

// The steps of RefreshView; each can be called on its own by the drags. The overloads without
// distances compute them from the model.
void ShowComponent(const TModelState& m, TScreen& s, int j, const TDistances& dist);
void ShowComponent(const TModelState& m, TScreen& s, int j);
void ShowPointer(const TModelState& m, TScreen& s, int i);
void PlacePointerHead(const TModelState& m, TScreen& s, int i);
void PlaceSuccessorHeads(const TModelState& m, TScreen& s, int j);
void DrawArrows(const TModelState& m, TScreen& s);
void ShowMemoryTable(const TModelState& m, TScreen& s, const TDistances& dist);
void ShowMemoryTable(const TModelState& m, TScreen& s);

// Components, pointers, heads, arrows and the memory table, in this order. The kind controls
// are the window's.
// Panels and heads from the model (the first four steps of a refresh), for all views at once.
void ShowPanelsAndHeads(const TModelState& m, TScreen& s, const TDistances& dist);

void RefreshView(const TModelState& m, TScreen& s);

// Where a head goes for a reference of the given kind; used by placement and by the drags.
struct THeadPos {
    int X;
    int Y;
};
THeadPos AttachedHeadPos(TStructureKind kind, int targetX, int targetY);
THeadPos PointerHomePos(TStructureKind kind, int panelX, int panelY);
THeadPos SuccessorHomePos(TStructureKind kind, int panelX, int panelY, int field);
