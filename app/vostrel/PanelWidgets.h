#pragma once

#include "ModelText.h"
#include "ScreenPainter.h"
#include "view/RepaintArea.h"
#include "view/ScreenModel.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <string_view>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

// Model texts are Windows-1252 bytes; widgets speak QString.
// The platform's button face for ColourButtonFace, else the RGB value.
QColor ToQColor(TRgb rgb, const QWidget* w);

// A filled circle: a head on the background or an origin dot inside a panel. Clicks outside the
// circle go to whatever lies beneath. The circle's picture and click area are made once per size
// and colours and shared by every circle alike; a paint only copies the picture.
class TCircleWidget : public QWidget {
public:
    TCircleWidget(int size, QColor fill, QColor outline, int outlineWidth, QWidget* parent);

    // How many circle pictures have been drawn in this run, for the tests.
    static int Renders();
    // Draws the circle as the widget shows it, its top-left corner at at.
    void PaintAt(QPainter& p, QPoint at) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TLook {
        QImage Picture; // transparent outside Area
        QRegion Area;
    };
    static const TLook& LookFor(int size, QColor fill, QColor outline, int outlineWidth);

    const TLook* Look;
};

// A head takes the mouse, the keyboard focus and the screen reader; the canvas draws it beneath
// the lines, so the widget itself paints nothing.
class THeadWidget : public TCircleWidget {
public:
    THeadWidget(int size, QColor fill, QColor outline, int outlineWidth, QWidget* parent);
};

class TDotWidget : public TCircleWidget {
public:
    using TCircleWidget::TCircleWidget;
};

// A raised panel whose face colour can change: a light edge at the top and left, a shadow at the
// bottom and right, clearly visible on any face. It paints its face itself instead of having the
// toolkit fill it: the canvas keeps what lies beneath the panels out of its repaints, and a panel
// the toolkit counts as transparent costs those repaints no region arithmetic.
class TRaisedPanel : public QFrame {
public:
    TRaisedPanel(int width, int height, QWidget* parent);
    void SetFace(QColor colour);

protected:
    // The face, the edges; a dotted frame inside them while the panel has the keyboard focus, and
    // a dotted ring around a dot of the panel that has it.
    void paintEvent(QPaintEvent* event) override;
    virtual void PaintFace(QPainter& p);
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class TPointerPanel : public TRaisedPanel {
public:
    TPointerPanel(int i, QWidget* parent);

    QLabel* Name;
    TDotWidget* Dot;
    QPushButton* Plus;
    QPushButton* Minus;
};

// The content field: a whole content of 10 characters fits it in a narrow face, and without the
// focus it shows the content from its start.
class TContentEdit : public QLineEdit {
public:
    explicit TContentEdit(QWidget* parent);
    // Pixels the field has for its text before it would scroll.
    int TextRoom() const;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void KeepReadable();
};

// The face of the content fields: a condensed one where installed, at the largest pixel size at
// which the widest contents (WidestContents) fit a field.
QFont ContentFieldFont(const TContentEdit& field);
// Ten-character contents of German words and digits that come out widest in most faces.
const QStringList& WidestContents();

class TComponentPanel : public TRaisedPanel {
public:
    TComponentPanel(int j, QWidget* parent);

    // Successor names side by side; where the two would collide, each gets half of the room and
    // is elided, the full name kept as tooltip and accessible name.
    void SetSuccessorLabels(const QString& name1, const QString& name2, bool both);
    // Paints a hatch over the face of lost memory, so that it does not rest on the red alone.
    void SetLost(bool lost);
    bool Lost() const { return IsLost; }

    TContentEdit* Edit;
    QLabel* Label1; // successor 1, right
    QLabel* Label2; // successor 2, left
    TDotWidget* Dot1;
    TDotWidget* Dot2;

protected:
    void PaintFace(QPainter& p) override;

private:
    bool IsLost = false;
    TSuccessorLabels Labels; // as laid out last; the hatch of lost memory leaves them out
};

// The memory table: 16 rows of 15-pixel cells, each with the line beneath it, fill the 257
// pixels of the grid exactly (16 x 16, the headings' row also holding the outer line above it);
// the column widths include the line at their right. A text wider than its cell is drawn narrower,
// never cut.
class TMemoryPanel : public TRaisedPanel {
public:
    explicit TMemoryPanel(QWidget* parent);

    QLabel* Caption;
    QTableWidget* Grid;
};

// The lines and the "NIL"/"?" marks, above the heads and beneath the panels. The canvas draws
// them itself, on its background: one layer, painted once per repaint.
class TArrowLayer {
public:
    explicit TArrowLayer(const QWidget* canvas);
    // Takes the lines and marks to show and adds to the area what must be repainted for the
    // change: a thin band along each line that changed, where it was and where it is.
    void SetArrows(const std::array<TArrowView, HeadCount>& arrows,
                   const std::array<TMarkView, HeadCount>& marks, TRepaintArea& area);
    void Paint(QPainter& p, const QRegion& region) const;
    // The same in two parts, for a repaint that sets the pixels of the lines that stay itself:
    // the lines the mask picks (only those meeting the region), then the marks meeting it.
    void PaintLines(QPainter& p, const QRegion& region,
                    const std::array<bool, HeadCount>& picked) const;
    void PaintMarks(QPainter& p, const QRegion& region) const;
    // Every line the mask leaves out, whole.
    void PaintLinesExcept(QPainter& p, const std::array<bool, HeadCount>& left) const;

private:
    QRect MarkBounds(const TMarkView& m) const;

    const QWidget* Canvas;
    std::array<TArrowView, HeadCount> Arrows{};
    std::array<TMarkView, HeadCount> Marks{};
    mutable QFont MarkFont;
    mutable std::vector<std::pair<TMarkText, QSize>> MarkSizes; // of each text in MarkFont
};

// The rectangles as a region; they are in the banded order a region is made of.
QRegion ToRegion(const std::vector<TPixelRect>& rects);
QRect ToQRect(const TPixelRect& r);
// Whether the rectangle meets the region; its rectangles are sorted from top to bottom, so only
// those of the rows the rectangle spans are looked at.
bool Meets(const QRegion& region, const QRect& r);
TPixelRect ToPixelRect(const QRect& r);

class TRingCue;

// Cues above the heads and lines, beneath the panels: the outline of the head a press would pick
// up, the focus of a head, and the outlines of what the last step changed. It lets every mouse
// event through and repaints only around the cues that change: the layer covers the step's
// outlines only, and each ring is a small widget of its own beside it.
class TCueLayer : public QWidget {
public:
    explicit TCueLayer(QWidget* parent);
    // Rectangles in canvas coordinates; an empty one for none.
    void SetHoverHead(QRect head);
    void SetFocusHead(QRect head);
    void SetStepOutlines(const QList<QRect>& panels, const QList<QRect>& heads);

    QRect HoverHead() const { return Hover; }
    QRect FocusHead() const { return Focus; }
    const QList<QRect>& StepPanels() const { return Panels; }
    const QList<QRect>& StepHeads() const { return Heads; }
    // The layer or one of its rings: what the mouse looks through.
    bool IsCue(const QObject* w) const;

    // Colours of the cues: the step outline is dark orange, the hover ring the selection blue;
    // both are drawn 2 pixels wide in the gap the placement leaves beside every panel.
    static QColor StepColour() { return QColor(0xD0, 0x50, 0x00); }
    static QColor HoverColour() { return QColor(0x00, 0x58, 0xD0); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Fits the layer to the outlines after a change; dirty: what changed, in canvas coordinates.
    void Show(const QRegion& dirty);

    QRect Hover;
    QRect Focus;
    QList<QRect> Panels;
    QList<QRect> Heads;
    TRingCue* HoverRing;
    TRingCue* FocusRing;
};

// The dotted rectangle that stands in for a panel while it is dragged. The canvas draws it beneath
// the lines, as it draws the heads; the widget is where the mouse finds it.
class TMoveFrameWidget : public QWidget {
public:
    explicit TMoveFrameWidget(QWidget* parent);
};
// The frame's outline in the rectangle r, and the pixels it covers.
void PaintMoveFrame(QPainter& p, const QRect& r);
QRegion MoveFrameOutline(const QRect& r);
