/*
 * Holds texts in a linked TStack and paints them into a one-column grid. Elements go in only as
 * TStringElement, which is what lets the reading methods downcast without a check. Painting reads
 * the stack and leaves it unchanged.
 */
#include "calc/StringStack.h"

#include <algorithm>

// Longer texts are cut silently to their first 255 characters.
TStringElement::TStringElement(std::string_view text)
    : Content(text.substr(0, std::min(text.size(), MaxLength))) {}

TStringStack::TStringStack() : Items(std::make_unique<TStack>()) {}

void TStringStack::Push(std::string_view text) {
    Items->Push(std::make_unique<TStringElement>(text));
}

void TStringStack::Pop() {
    Items->Pop();
}

std::string TStringStack::Top() const {
    // Only this class pushes onto Items, and only TStringElements.
    const auto* e = static_cast<const TStringElement*>(Items->Top());
    return e != nullptr ? e->Content : std::string();
}

std::vector<std::string> TStringStack::Contents() const {
    std::vector<std::string> texts;
    for (const TElement* e = Items->Top(); e != nullptr; e = e->Next)
        texts.push_back(static_cast<const TStringElement*>(e)->Content);
    return texts;
}

void TStringStack::ShowInGrid(TCellGrid& grid) const {
    const int n = Count();
    if (n > grid.RowCount())
        grid.SetRowCount(n);
    const int rows = grid.RowCount();
    // Blanks every row first, so texts of a formerly deeper stack do not linger.
    for (int row = 0; row < rows; ++row)
        grid.SetCell(row, std::string());
    // 3 texts in 7 rows fill rows 4 to 6; 8 texts in 20 rows start at row 12, which also becomes
    // the top row.
    int row = rows - n;
    for (const TElement* e = Items->Top(); e != nullptr; e = e->Next)
        grid.SetCell(row++, static_cast<const TStringElement*>(e)->Content);
    // A grid with fewer rows than are visible simply starts at row 0.
    grid.SetTopRow(std::max(0, n < VisibleRows ? rows - VisibleRows : rows - n));
}
