#pragma once

#include "calc/StringStack.h"

#include <string>
#include <vector>

// A grid's picture as the calculator shows it, kept apart from the real grid: a key may show the
// stacks several times, and the real grid gets only the cells that differ from what it shows,
// once, when the key is over.
class TBufferedGrid : public TCellGrid {
public:
    explicit TBufferedGrid(TCellGrid& target);

    int RowCount() const override { return static_cast<int>(FCells.size()); }
    void SetRowCount(int rows) override;
    void SetCell(int row, const std::string& text) override;
    void SetTopRow(int row) override { FTopRow = row; }

    // Hands the changes since the last call on to the real grid: its row count, each changed
    // cell, the first visible row. The first call writes every cell.
    void Flush();

private:
    TCellGrid& FTarget;
    std::vector<std::string> FCells;
    std::vector<std::string> FShown; // what the real grid holds; empty before the first Flush
    int FTopRow = 0;
    int FShownTopRow = -1;
};
