#pragma once

#include "calc/StringStack.h"

#include <QTableWidget>

// A read-only one-column string grid that a stack shows itself in.
class TStackGrid : public QTableWidget, public TCellGrid {
    Q_OBJECT

public:
    TStackGrid(int rows, int rowHeight, QWidget* parent = nullptr);

    int RowCount() const override;
    void SetRowCount(int rows) override;
    void SetCell(int row, const std::string& text) override;
    void SetTopRow(int row) override;

    // The row at the top of the visible area and the text of a row, as shown.
    int TopRow() const;
    QString CellText(int row) const;

protected:
    void updateGeometries() override;

private:
    // The wanted first visible row; applied again once the scroll range is known, since a grid
    // that is not yet laid out cannot scroll.
    int FTopRow = 0;
};
