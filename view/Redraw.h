#pragma once

#include <cstdint>

// What a gesture or command left for the screen to bring up to date. The core has already
// brought the screen record (TScreen) and its own records in line; the flags name the widgets
// that must now follow them.
enum class TRedraw : std::uint16_t {
    Nothing = 0,
    // Parts of the screen record a drag step changed.
    MoveFrame = 1 << 0,
    Panels = 1 << 1, // positions, visibility or colours of panels
    Heads = 1 << 2,  // head positions or their drawing order
    Arrows = 1 << 3,
    MemoryTable = 1 << 4,
    // The whole screen record recomputed from the model (RefreshView), the kind controls with it.
    All = 1 << 5,
    // The screen record is to be shown as it stands.
    Screen = 1 << 6,
    // The structure-kind controls and the pointer buttons of the toolbar.
    KindControls = 1 << 7,
    Title = 1 << 8,         // the document's name in the window title
    OperationMenu = 1 << 9, // the operation items shown and their captions
    Status = 1 << 10,       // the sentence of the last step
    ViewToggles = 1 << 11,  // the checked view items and the toolbar's visibility
    Close = 1 << 12,        // the program ends, the unsaved changes settled
    Lesson = 1 << 13,       // what the lesson modes show: the task panel (text, feedback,
                            // attempts, the teacher's draft), an active mode's own display
    Stepping = 1 << 14,     // the run step by step: its panel, its controls, the local pointers
    Prediction = 1 << 15,   // the prediction's banner, marks and summary
};

constexpr TRedraw operator|(TRedraw a, TRedraw b) {
    return static_cast<TRedraw>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr TRedraw operator&(TRedraw a, TRedraw b) {
    return static_cast<TRedraw>(static_cast<std::uint16_t>(a) & static_cast<std::uint16_t>(b));
}
constexpr TRedraw& operator|=(TRedraw& a, TRedraw b) {
    return a = a | b;
}
constexpr bool Has(TRedraw set, TRedraw flag) {
    return (static_cast<std::uint16_t>(set) & static_cast<std::uint16_t>(flag)) != 0;
}

// Any part of the screen record to show.
constexpr TRedraw ScreenParts = TRedraw::MoveFrame | TRedraw::Panels | TRedraw::Heads |
                                TRedraw::Arrows | TRedraw::MemoryTable | TRedraw::All |
                                TRedraw::Screen;
