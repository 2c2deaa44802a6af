#pragma once

#include "calc/Calculator.h"

#include <string>
#include <vector>

// A grid that records its cells and its first visible row.
class TFakeGrid : public TCellGrid {
public:
    explicit TFakeGrid(int rows = 20) : Cells(rows) {}
    int RowCount() const override { return static_cast<int>(Cells.size()); }
    void SetRowCount(int rows) override { Cells.resize(rows); }
    void SetCell(int row, const std::string& text) override { Cells.at(row) = text; }
    void SetTopRow(int row) override { TopRow = row; }

    // The non-empty cells from the top down, i.e. the stack from its top element.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& c : Cells)
            if (!c.empty())
                shown.push_back(c);
        return shown;
    }

    std::vector<std::string> Cells;
    int TopRow = -1;
};

class TFakeInput : public TInputField {
public:
    std::string Text() const override { return FText; }
    void SetText(const std::string& text) override {
        FText = text;
        Selected = false;
    }
    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool enabled) override { FEnabled = enabled; }
    void SelectAllAndFocus() override {
        Selected = true;
        Focused = true;
    }
    void SelectAll() override { Selected = true; }

    // Typing replaces a selected text and otherwise appends, as an edit field with the cursor at
    // the end does; a disabled field takes no typing.
    void Type(const std::string& text) {
        if (!FEnabled)
            return;
        FText = Selected ? text : FText + text;
        Selected = false;
    }

    std::string FText = "0";
    bool FEnabled = true;
    bool Selected = false;
    bool Focused = false;
};
