/*
 * Setters touch only the buffered cells; Flush compares them with the copy last written, so a cell
 * set repeatedly between flushes reaches the target at most once.
 */
#include "calc/BufferedGrid.h"

TBufferedGrid::TBufferedGrid(TCellGrid& target)
    : FTarget(target), FCells(static_cast<std::size_t>(target.RowCount())) {}

void TBufferedGrid::SetRowCount(int rows) {
    FCells.resize(static_cast<std::size_t>(rows));
}

void TBufferedGrid::SetCell(int row, const std::string& text) {
    FCells[static_cast<std::size_t>(row)] = text;
}

void TBufferedGrid::Flush() {
    // Without this flag, empty cells would equal FShown's fresh empty strings and be skipped.
    const bool first = FShownTopRow < 0;
    // Grown before the loop, which writes up to the last buffered row.
    if (RowCount() > FTarget.RowCount())
        FTarget.SetRowCount(RowCount());
    FShown.resize(FCells.size());
    for (std::size_t row = 0; row < FCells.size(); ++row) {
        if (first || FCells[row] != FShown[row]) {
            FTarget.SetCell(static_cast<int>(row), FCells[row]);
            FShown[row] = FCells[row];
        }
    }
    if (first || FTopRow != FShownTopRow) {
        FTarget.SetTopRow(FTopRow);
        FShownTopRow = FTopRow;
    }
}
