/*
 * Shows strings in a one-column table that can be neither edited nor selected, converting them
 * from Windows-1252 on the way in. The wanted top row is kept apart from the scroll bar's value
 * and set again after each geometry update.
 */
#include "StackGrid.h"

#include "rtl/Cp1252.h"

#include <QHeaderView>
#include <QScrollBar>

TStackGrid::TStackGrid(int rows, int rowHeight, QWidget* parent) : QTableWidget(rows, 1, parent) {
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    // Lowers the style's own minimum, which could otherwise limit a small rowHeight.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by whole rows makes the scroll bar's value the first visible row.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
}

int TStackGrid::RowCount() const {
    return rowCount();
}

void TStackGrid::SetRowCount(int rows) {
    setRowCount(rows);
}

void TStackGrid::SetCell(int row, const std::string& text) {
    const QString shown = QString::fromStdString(Cp1252ToUtf8(text));
    // A row has no item until its first text; later texts reuse that item.
    if (QTableWidgetItem* cell = item(row, 0)) {
        cell->setText(shown);
        return;
    }
    auto* cell = new QTableWidgetItem(shown);
    cell->setFlags(Qt::ItemIsEnabled);
    setItem(row, 0, cell);
}

void TStackGrid::SetTopRow(int row) {
    // Remembered first, because the bar clamps: with a maximum of 0, row 12 gives 0 now and 12
    // once the range allows it.
    FTopRow = row;
    verticalScrollBar()->setValue(row);
}

int TStackGrid::TopRow() const {
    return verticalScrollBar()->value();
}

QString TStackGrid::CellText(int row) const {
    const QTableWidgetItem* cell = item(row, 0);
    return cell != nullptr ? cell->text() : QString();
}

void TStackGrid::updateGeometries() {
    // The base class sets the scroll range, so the value must follow it.
    QTableWidget::updateGeometries();
    verticalScrollBar()->setValue(FTopRow);
}
