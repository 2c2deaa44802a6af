#pragma once

#include "ProtocolLayout.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>

#include <map>
#include <memory>
#include <vector>

class QMenu;
class QMimeData;

// The protocol on screen: a read-only plain text view that looks and behaves as a read-only
// QPlainTextEdit with the same lines does (its lines, scrolling by visual lines, selection, copy,
// keyboard, context menu and screen reader text), but lays out a new line from words it has shaped
// before, so that a key that adds a line costs little more than drawing it.
class TProtocolView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TProtocolView(QWidget* parent = nullptr);
    ~TProtocolView() override;

    // Adds a line whose first `head` characters are bold; the first line of an empty view takes
    // the place of its empty line.
    void AppendLine(const QString& text, int head);
    // Adds an empty line.
    void AppendBreak();
    void Clear();

    QString toPlainText() const;
    bool IsEmpty() const { return FBlocks.size() == 1 && FBlocks.front().Block.Text.isEmpty(); }
    int CharacterCount() const; // with a line break between lines

    // Selection, as character positions of the whole text.
    int SelectionStart() const { return std::min(FAnchor, FPosition); }
    int SelectionEnd() const { return std::max(FAnchor, FPosition); }
    int CursorPosition() const { return FPosition; }
    void SetSelection(int anchor, int position);
    QString SelectedText() const { return Text(SelectionStart(), SelectionEnd()); }
    void SelectAll();
    void Copy();
    QMenu* CreateStandardContextMenu();

    // For the screen reader: the text as a document, a stretch of it, where a character is on
    // the screen, and the visual line around a position.
    QTextDocument& Mirror();
    QString Text(int start, int end) const;
    QRect CharacterRect(int position);
    std::pair<int, int> VisualLineAround(int position);

    // The layout of the view's lines, for the tests.
    TProtocolLayout& Layout() { return FLayout; }
    int TopLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TEntry {
        TProtocolLayout::TBlock Block;
        TProtocolLayout::TResult Lines;
        bool Laid = false;
        int Count = 1; // visual lines, as the scroll bar counts them while not laid out
    };
    TEntry& Laid(int block);
    int LineCount(int block) const { return FBlocks[block].Count; }
    int BlockHeight(int block); // with the margin under the last line
    int FirstLine(int block);
    int TotalLines();
    int BlockOfLine(int line);
    int BlockPosition(int block) const { return FPositions[block]; }
    int BlockOfPosition(int position) const;
    // The top of a block's given line, as the view's offset counts it.
    qreal LineTop(int block, int line);
    qreal VerticalOffset();

    void AdjustScrollBars();
    void SetTopLine(int line);
    void SetTopBlock(int block, int line);
    void Relayout(bool keepLineCounts = false);
    void UpdateBlock(int block);
    int BlockTopFromTop(int block);
    const QTextLayout& QtLayout(int block);
    int HitTest(QPoint viewportPoint);
    std::pair<int, int> WordAround(int position);
    void ExtendSelectionTo(QPoint viewportPoint);
    // The selection as the X11 selection, and as what copying hands over.
    void OfferSelection();
    QMimeData* CreateMimeData();
    void AppendToMirror(QTextCursor& cursor, const TProtocolLayout::TBlock& block, bool newBlock);

    TProtocolLayout FLayout;
    std::vector<TEntry> FBlocks;
    std::vector<int> FPositions;  // of each block's first character
    std::vector<int> FFirstLines; // of each block, valid up to FFirstLinesValid
    int FFirstLinesValid = 1;
    int FWidth = 0; // the width the lines are laid out at
    int FTopBlock = 0;
    int FTopLine = 0;
    qreal FFracture = 0; // of a pixel, left over from scrolling by lines
    int FAnchor = 0;
    int FPosition = 0;
    bool FFocused = false;
    bool FAdjusting = false;
    bool FMousePressed = false;
    bool FSelectingWords = false; // after a double click the selection grows by words
    int FWordAnchorStart = 0, FWordAnchorEnd = 0;
    QElapsedTimer FTripleClick;
    QPoint FTripleClickPoint;
    QBasicTimer FAutoScroll;
    QPoint FLastMouse;
    std::unique_ptr<QTextDocument> FMirror; // made when first asked for
    static constexpr std::size_t MaxQtLayouts = 64;
    std::map<int, std::unique_ptr<QTextLayout>> FQtLayouts; // of blocks a selection touches
};
