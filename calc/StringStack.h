#pragma once

#include "calc/Stack.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What a stack needs of a one-column string grid to show itself in it. Texts are Windows-1252.
class TCellGrid {
public:
    virtual ~TCellGrid() = default;
    virtual int RowCount() const = 0;
    virtual void SetRowCount(int rows) = 0;
    virtual void SetCell(int row, const std::string& text) = 0;
    // The row shown at the top of the grid's visible area.
    virtual void SetTopRow(int row) = 0;
};

// An element holding a text of at most 255 characters.
class TStringElement : public TElement {
public:
    static constexpr std::size_t MaxLength = 255;

    explicit TStringElement(std::string_view text);

    std::string Content;
};

// A stack of texts, forwarding to the TStack it owns.
class TStringStack {
public:
    // Rows a grid of the calculator shows at a time; a shorter stack is shown in the lowest ones.
    static constexpr int VisibleRows = 7;

    TStringStack();
    virtual ~TStringStack() = default;
    TStringStack(const TStringStack&) = delete;
    TStringStack& operator=(const TStringStack&) = delete;

    void Push(std::string_view text);
    void Pop();
    // A copy of the top text. Callers test IsEmpty first; an empty stack yields the empty text
    // rather than reading through a null element.
    std::string Top() const;
    bool IsEmpty() const { return Items->IsEmpty(); }
    int Count() const { return Items->Count(); }
    // Every text, the top one first.
    std::vector<std::string> Contents() const;

    // Shows the stack bottom-aligned in column 0, top element uppermost, and scrolls so that the
    // top element is visible. A stack deeper than the grid grows the grid's rows, so that no
    // element is hidden above row 0.
    void ShowInGrid(TCellGrid& grid) const;

private:
    std::unique_ptr<TStack> Items;
};
