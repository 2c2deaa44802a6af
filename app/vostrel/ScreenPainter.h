#pragma once

#include "view/ScreenModel.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QRegion>
#include <QString>

#include <array>
#include <functional>

class QPainter;
class QStyle;
class QWidget;

// One renderer for the canvas and for every picture made of it: the canvas widgets paint their
// own parts with the pieces below, and PaintScreen puts the same pieces together for a picture
// export and for printing, so that screen, file and paper show one drawing.

// The memory table: 16 rows of 15-pixel cells, each with the line beneath it, fill the 257 pixels
// of the grid exactly; the column widths include the line at their right.
constexpr int MemoryGridX = 9;
constexpr int MemoryGridY = 24;
constexpr int MemoryGridWidth = 152;
constexpr int MemoryGridHeight = 257;
constexpr int MemoryCellHeight = 15; // without the line beneath it
constexpr int MemoryRowPitch = MemoryCellHeight + 1;
constexpr std::array<int, 4> MemoryColumnWidths = {20, 27, 56, 49};
constexpr int MemoryCellMargin = 2; // left and right of a cell's text
constexpr int MemoryCaptionX = 62;
constexpr int MemoryCaptionY = 5;

// Controls inside the panels, relative to the panel.
constexpr QRect PointerNameRect(8, 3, PointerPanelWidth - 10, 14);
constexpr QRect PlusButtonRect(8, 19, 17, 17);
constexpr QRect MinusButtonRect(48, 19, 17, 17);
constexpr QRect ContentFieldRect(8, 4, 57, 21);
// Room for the successor names: from the left label's start to the right label's end.
constexpr int SuccessorLabelsLeft = 3;
constexpr int SuccessorLabelsRight = 67;
constexpr int SuccessorLabelGap = 4;
constexpr int SuccessorLabelsY = 24;
constexpr int SuccessorLabelHeight = 13;

// Colours, fonts and the style the canvas shows its controls with.
struct TScreenLook {
    QPalette Palette;  // Window is the background's button face
    QFont Font;        // the canvas font: names, contents, marks
    QFont ContentFont; // the content fields
    QFont LabelFont;   // the successor labels, before they are narrowed to fit
    QFont GridFont;    // the memory table
    QStyle* Style = nullptr;
};

QFont SuccessorLabelFont(const QFont& canvasFont);
QFont MemoryGridFont(const QFont& panelFont);

// The platform's button face for ColourButtonFace, else the RGB value.
QColor ToQColor(TRgb rgb, const QPalette& palette);

// The palette with its disabled text darkened (or lightened) just enough to be read on the
// disabled field: a content that cannot be typed into stays muted, but legible.
QPalette WithReadableDisabledText(QPalette palette);

// Successor names side by side in a component panel; where the two would collide they are
// narrowed, then each gets half of the room and is elided.
struct TSuccessorLabels {
    QFont Font;
    QRect Rect1; // successor 1, right-aligned
    QString Text1;
    QRect Rect2; // successor 2, left-aligned
    QString Text2;
};
TSuccessorLabels LayoutSuccessorLabels(const QFont& base, const QString& name1,
                                       const QString& name2, bool both);
// Where the stripes of lost memory go: the panel less the successor names it shows, which stay
// on plain red so the stripes do not break their letters.
QRegion LostHatchArea(const TSuccessorLabels& labels, bool show1, bool show2);

// The pieces, each in the coordinates of its own element (top-left corner at 0, 0).
// A filled circle, the outline a ring of its full width inside the circle.
void PaintCircle(QPainter& p, const QRectF& box, QColor fill, QColor outline, int outlineWidth);
// Light diagonal stripes over the face of lost memory.
void PaintLostHatch(QPainter& p, int width, int height);
// A raised panel's edge: light at the top and left, a shadow at the bottom and right.
void PaintRaisedEdge(QPainter& p, int width, int height);
// The lines and the "NIL"/"?" marks, marks opaque on the background brush. A repaint of part of
// the canvas draws only the lines and marks its tests let through (all when they are empty).
void PaintArrows(QPainter& p, const std::array<TArrowView, HeadCount>& arrows,
                 const std::array<TMarkView, HeadCount>& marks, const QFont& font,
                 const QBrush& background,
                 const std::function<bool(const TArrowView&)>& arrowWanted = {},
                 const std::function<bool(const TMarkView&)>& markWanted = {});
// One cell of the memory table in its rectangle (the grid line beneath and right of it not
// included); the headings' row also holds the outer line above it.
void PaintMemoryCell(QPainter& p, QRect r, const QString& text, int row, int column, bool selected,
                     const QPalette& palette, const QFont& font, QColor gridLine);

// Bounds of one mark's text, in canvas coordinates.
QRect MarkBounds(const TMarkView& m, const QFont& font);

// Everything the canvas shows of the model in canvas coordinates: background, heads, arrows and
// marks, the component and pointer panels with their controls, the memory table when shown. No
// toolbar, no move frame.
void PaintScreen(QPainter& p, const TScreen& s, const TScreenLook& look);

// The part of the canvas that holds something drawn, empty when nothing is.
QRect DrawnArea(const TScreen& s, const TScreenLook& look);
