#pragma once

#include "ScreenPainter.h"
#include "view/RepaintArea.h"
#include "view/ScreenModel.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableWidget;
class TArrowLayer;
struct TStillLines;
class TCueLayer;
class TPredictionLayer;
struct TPredictionView;
class THeadWidget;
class TDotWidget;
class TMoveFrameWidget;
class TPointerPanel;
class TComponentPanel;
class TMemoryPanel;

// What lies under the mouse, for the drags.
enum class TCanvasItemKind {
    Background,     // the canvas itself
    PointerPanel,   // No = pointer 1..6 (the panel or one of its children)
    ComponentPanel, // No = component 1..15
    MemoryPanel,
    PointerHead,   // No = pointer 1..6
    SuccessorHead, // No = component 1..15, Field = 1 or 2
    MoveFrame,
    Other, // a child the canvas does not own, e.g. the toolbar
};

struct TCanvasItem {
    TCanvasItemKind Kind = TCanvasItemKind::Background;
    int No = 0;
    int Field = 0;

    friend bool operator==(const TCanvasItem&, const TCanvasItem&) = default;
};
Q_DECLARE_METATYPE(TCanvasItem)

// How many of its parent's child widgets lie above w (0: w is the topmost). Children that are no
// widgets, such as the toolkit's animations, do not count.
int WidgetsAbove(const QWidget* w);

// The main window's central widget: the pointer and component panels, heads, arrows, move frame
// and memory panel, in the client coordinates of the model. The panels and heads are made when
// the first of them is to be shown or asked for (a start shows none); then all widgets live for
// the whole run, and Apply only moves, shows and fills them. The window's toolbar is a child on
// top.
class TCanvas : public QWidget {
    Q_OBJECT

public:
    explicit TCanvas(QWidget* parent = nullptr);
    ~TCanvas() override;

    // Brings the widgets in line with the screen; only what differs from the last Apply is
    // touched, and only the arrow layer repaints for arrows.
    void Apply(const TScreen& s);
    const TScreen& Applied() const { return Shown; }
    // The colours, fonts and style its widgets show the screen with, for pictures of it.
    TScreenLook Look() const;

    // The topmost item at a canvas position, looking only at visible widgets; ignoreHead (a head
    // number) lets a dragged head look through itself.
    TCanvasItem ItemAt(QPoint canvasPos, int ignoreHead = -1) const;

    // The widgets, for the window (menus, placement) and for tests; asking for a panel, a head or
    // a control makes the panels and heads.
    bool HasPanels() const { return PanelsMade; }
    QWidget* PointerPanel(int i) const;
    QWidget* ComponentPanel(int j) const;
    QWidget* MemoryPanel() const;
    QTableWidget* MemoryGrid() const;
    QLabel* PointerNameLabel(int i) const;
    QAbstractButton* PlusButton(int i) const;
    QAbstractButton* MinusButton(int i) const;
    QWidget* PointerDot(int i) const;
    QLineEdit* ContentField(int j) const;
    QLabel* SuccessorLabel(int j, int field) const;
    QWidget* SuccessorDot(int j, int field) const;
    QWidget* Head(int head) const; // head number as in ScreenModel.h
    TCueLayer* Cues() const { return CueLayer; }
    // The prediction's marks and ghost over everything else; hidden while it shows nothing.
    void ApplyPrediction(const TPredictionView& v);
    TPredictionLayer* PredictionMarks() const { return Prediction; }
    // The head whose outline shows that a press would pick it up; -1 for none.
    int HoveredHead() const { return Hovered; }
    // The canvas's widgets in their Tab order (panels, their controls, heads, memory table).
    // The panels are made for it.
    QList<QWidget*> TabChain() const;
    QWidget* MoveFrame() const;
    // How often Apply has found the lines or marks changed.
    int ArrowUpdates() const { return ArrowUpdateCount; }
    // Whether the steps of a drag set the pixels of the lines they leave as they are themselves,
    // from one bit a pixel.
    bool SetsStillLinesItself() const;

signals:
    // The panels have just been made: the window puts them into its Tab order.
    void PanelsAdded();
    // The mouse moved over (or entered) a panel.
    void PointerPanelHovered(int i);
    void ComponentPanelHovered(int j);
    void MemoryPanelHovered();
    // Any mouse button pressed on an origin dot.
    void PointerDotPressed(int i);
    void SuccessorDotPressed(int j, int field);
    void PlusClicked(int i);
    void MinusClicked(int i);
    // The learner changed the text of content field j; Windows-1252 bytes, not yet cut.
    void ContentEdited(int j, const QByteArray& cp1252);
    // The keyboard on a focused panel: an arrow key moves it one grid step (dx, dy in steps),
    // with Ctrl the structure hanging from it.
    void PanelKeyMove(const TCanvasItem& panel, int dx, int dy, bool ctrl);
    // Enter, Return or Space on a focused head: choose where it shall point.
    void HeadActivated(int head);
    // Right click on pointer panel i (for the operations menu).
    void PointerPanelContextMenu(int i, const QPoint& globalPos);

    // Raw mouse input on panels, heads, the move frame and the background, positions in canvas
    // coordinates. While a button is held, moves and the release go to the item pressed, also
    // when the mouse has left it or the item has been hidden meanwhile.
    void ItemPressed(const TCanvasItem& item, const QPoint& canvasPos, Qt::MouseButton button,
                     Qt::KeyboardModifiers modifiers);
    void ItemMoved(const TCanvasItem& item, const QPoint& canvasPos, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers);
    void ItemReleased(const TCanvasItem& item, const QPoint& canvasPos, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The heads, the move frame, the lines and the marks, on the background; the panels and the
    // cues are widgets above.
    void paintEvent(QPaintEvent* event) override;

private:
    void MakePanels();
    TCanvas& WithPanels() const;
    static bool NeedsPanels(const TScreen& s);
    void ApplyPointer(int i, const TPointerView& v, bool force);
    void ApplyComponent(int j, const TComponentView& v, bool force);
    void ApplyHeads(const TScreen& s, bool force, std::vector<QRect>& dirty);
    // The panels in s cover what the canvas draws beneath them.
    const std::vector<TPixelRect>& PanelCover(const TScreen& s);
    void ApplyMemory(const TScreen& s, bool force);
    void ApplySentences(const TScreen& s, bool force);
    void ApplyStepOutlines(const TScreen& s);
    // Keeps, drops or plans the picture of the lines the steps of a drag leave as they are.
    void TrackStill(const TScreen& s, bool force);
    // Paints with it (making it first when needed); false when the device does not allow it.
    bool PaintOnStill(QPainter& p, const QRegion& region, const QRect& bounds);
    bool MakeStill(const QImage& target);
    // The heads in their order and the move frame, where they meet the region.
    void PaintHeadsAndFrame(QPainter& p, const QRegion& region) const;
    // After "+": the new component's content field takes the keys, when it can be typed into.
    void FocusPointerTarget(int i);
    // A field about to be hidden or disabled hands the focus to the canvas.
    void ReleaseFocus(QWidget* leaving);
    // Shows or hides a widget; one that holds the mouse press is only collapsed until the
    // release, since a hidden widget would lose the rest of the gesture.
    void SetShown(QWidget* w, bool shown);
    void Watch(QWidget* w, const TCanvasItem& item);
    bool FilterItemEvent(QWidget* w, const TCanvasItem& item, QEvent* event);
    bool FilterDotEvent(const TCanvasItem& dot, QEvent* event);
    bool FilterKey(QWidget* w, const TCanvasItem& item, QKeyEvent* event);
    // The hover and focus cues follow the heads as they move, hide or stop being pickable.
    void UpdateHeadCues();
    bool Pickable(int head) const;
    int HeadNumberOf(const QObject* w) const;
    void FocusMoved(QWidget* from, QWidget* to);
    void SetTabChain();
    void EndPress();

    std::array<TPointerPanel*, PointerCount> Pointers{};
    std::array<TComponentPanel*, ComponentCount> Components{};
    std::array<THeadWidget*, HeadCount> Heads{};
    std::unique_ptr<TArrowLayer> Arrows;
    TCueLayer* CueLayer = nullptr;
    TPredictionLayer* Prediction = nullptr;
    int Hovered = -1;
    TMoveFrameWidget* Frame = nullptr;
    TMemoryPanel* Memory = nullptr;
    bool PanelsMade = false;
    QHash<const QObject*, TCanvasItem> Items; // panels and heads
    QHash<const QObject*, TCanvasItem> Dots;  // Field 0 for a pointer's colour dot

    TScreen Shown;
    std::vector<TPixelRect> Cover; // PanelCover of Shown
    TRepaintArea Repaint;          // what the last Apply repainted, its storage kept
    std::unique_ptr<TStillLines> Still;
    // The lines the last step changed: the same ones twice in a row make a drag.
    std::array<bool, HeadCount> LastMovedArrows{};
    int SameMoves = 0;
    bool CoverStale = true; // a panel has moved, come or gone since
    bool Fresh = true;      // nothing applied yet
    int ArrowUpdateCount = 0;
    // The widget under the last press: it keeps receiving the moves and the release.
    QWidget* PressedWidget = nullptr;
    TCanvasItem Pressed;
    QWidget* Collapsed = nullptr;
    QSize CollapsedSize;
};
