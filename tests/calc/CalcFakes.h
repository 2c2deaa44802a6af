#pragma once

#include "calc/Calculator.h"
#include "rtl/RtlError.h"

#include <algorithm>
#include <string>
#include <vector>

// A grid that records its cells and its first visible row.
class TFakeGrid : public TCellGrid {
public:
    explicit TFakeGrid(int rows = 20) : Cells(rows) {}
    int RowCount() const override { return static_cast<int>(Cells.size()); }
    void SetRowCount(int rows) override { Cells.resize(rows); }
    void SetCell(int row, const std::string& text) override {
        Cells.at(row) = text;
        ++Writes;
    }
    void SetTopRow(int row) override {
        TopRow = row;
        ++Writes;
    }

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
    int Writes = 0; // cells and first rows set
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

// A calculator on fakes, driven by a written key sequence.
struct TFixture {
    TFakeInput Input;
    TFakeGrid OdkGrid;
    TFakeGrid OtkGrid;
    TCalculator Calc{Input, OdkGrid, OtkGrid};
    std::string Messages; // every failure shown so far, " | "-separated

    void Press(const std::string& key) {
        try {
            if (key == "(")
                Calc.PressOpenParenthesis();
            else if (key == ")")
                Calc.PressCloseParenthesis();
            else if (key == "=")
                Calc.PressEquals();
            else if (key == "C")
                Calc.PressClear();
            else if (key == "CE")
                Calc.PressClearAll();
            else
                Calc.PressOperator(key);
        } catch (const TRtlError& e) {
            Messages += (Messages.empty() ? "" : " | ") + std::string(e.what());
        }
    }

    // Keys are written as their captions; a text in single quotes is what the user edits the
    // input field to hold, a text in double quotes what the user types at the keyboard (replacing
    // a selected text, appending otherwise).
    void Run(const std::string& keys) {
        std::size_t i = 0;
        while (i < keys.size()) {
            if (keys[i] == ' ') {
                ++i;
            } else if (keys[i] == '\'' || keys[i] == '"') {
                const std::size_t end = keys.find(keys[i], i + 1);
                const std::string text = keys.substr(i + 1, end - i - 1);
                if (keys[i] == '"')
                    Input.Type(text);
                else
                    Input.FText = text;
                i = end + 1;
            } else {
                const std::size_t end = std::min(keys.find(' ', i), keys.size());
                Press(keys.substr(i, end - i));
                i = end;
            }
        }
    }
};
