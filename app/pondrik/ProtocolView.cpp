/*
 * Shows a growing list of text blocks in a scroll area whose vertical unit is the visual line.
 * Laid lays a block out when its height is first needed, FirstLine turns the blocks' line counts
 * into running sums, and AdjustScrollBars works out the scroll range from both. The scroll
 * position is a top block, a line in it and a fraction of a pixel; painting and hit testing walk
 * from that block. Text positions count characters plus one for each break between blocks, and the
 * selection is an anchor and a position in that count. Words and clipboard formats come from a
 * QTextDocument mirror, built on demand, that shares these positions.
 */
#include "ProtocolView.h"

#include "ProtocolAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>

#include <algorithm>

TProtocolView::TProtocolView(QWidget* parent) : QAbstractScrollArea(parent), FLayout(font()) {
    // One empty block is there from the start, and Clear goes back to the same state, so
    // FBlocks.back() and the clamp in SetTopBlock need no check for an empty list. FPositions and
    // FFirstLines run parallel to FBlocks.
    FBlocks.push_back({});
    FPositions.push_back(0);
    FFirstLines.push_back(0);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(Qt::ImhMultiLine);
    FWidth = viewport()->width();
    // A static local is initialised once, so the factory is installed once however many views are
    // made.
    static const bool accessible = [] {
        QAccessible::installFactory(&TProtocolAccessible::Factory);
        return true;
    }();
    (void)accessible;
}

TProtocolView::~TProtocolView() = default;

TProtocolView::TEntry& TProtocolView::Laid(int block) {
    TEntry& entry = FBlocks[block];
    if (!entry.Laid) {
        entry.Lines = FLayout.Lay(entry.Block, FWidth);
        // Set before the scroll bars are adjusted, because that walk asks for block heights and
        // comes back here.
        entry.Laid = true;
        const int count = int(entry.Lines.Lines.size());
        if (count != entry.Count) {
            entry.Count = count;
            // A block's first line depends only on the blocks before it, so its own sum still
            // holds and the later ones do not: when block 3 goes from one line to two, entries 0
            // to 3 stay and entry 4 onwards is summed again.
            FFirstLinesValid = std::min(FFirstLinesValid, block + 1);
            // The number of lines changed: the scroll bars follow at once, as they do in Qt's
            // plain text view, unless they are being worked out.
            if (!FAdjusting)
                AdjustScrollBars();
        }
    }
    return FBlocks[block];
}

// The last block carries the bottom margin: 45 pixels of lines make a height of 49. When another
// block is appended, the former last one shrinks by those 4 pixels.
int TProtocolView::BlockHeight(int block) {
    return Laid(block).Lines.Height +
           (block + 1 == int(FBlocks.size()) ? TProtocolLayout::Margin : 0);
}

// Extends the running sums from the first stale entry up to the block asked for; line counts of 1,
// 3 and 2 give 0, 1 and 4. Each step reads the entry before, so FFirstLinesValid must be at least
// 1, with entry 0 holding 0.
int TProtocolView::FirstLine(int block) {
    while (FFirstLinesValid <= block) {
        FFirstLines[FFirstLinesValid] =
            FFirstLines[FFirstLinesValid - 1] + LineCount(FFirstLinesValid - 1);
        ++FFirstLinesValid;
    }
    return FFirstLines[block];
}

int TProtocolView::TotalLines() {
    const int last = int(FBlocks.size()) - 1;
    return FirstLine(last) + LineCount(last);
}

int TProtocolView::BlockOfLine(int line) {
    FirstLine(int(FBlocks.size()) - 1);
    const auto found = std::upper_bound(FFirstLines.begin(), FFirstLines.end(), line);
    return std::max(0, int(found - FFirstLines.begin()) - 1);
}

qreal TProtocolView::LineTop(int block, int line) {
    qreal top = 0;
    if (line > 0) {
        const auto& lines = Laid(block).Lines.Lines;
        if (line <= int(lines.size()))
            top = lines[line - 1].Y + lines[line - 1].Natural;
    }
    if (block == 0 && line == 0)
        top -= TProtocolLayout::Margin;
    return top;
}

// Measured from the top of FTopBlock, not from the start of the text, so nothing above the top
// block has to be laid out to know it.
qreal TProtocolView::VerticalOffset() {
    return LineTop(FTopBlock, FTopLine) + FFracture;
}

int TProtocolView::TopLine() const {
    return verticalScrollBar()->value();
}

// The position of a break belongs to the block it ends. For "ab" and "cd" the blocks start at 0
// and 3, so position 2 is in block 0 and position 3 in block 1.
int TProtocolView::BlockOfPosition(int position) const {
    const auto found = std::upper_bound(FPositions.begin(), FPositions.end(), position);
    return std::max(0, int(found - FPositions.begin()) - 1);
}

// The breaks are already in FPositions: "ab" and "cd" give 3 + 2 = 5.
int TProtocolView::CharacterCount() const {
    return FPositions.back() + int(FBlocks.back().Block.Text.size());
}

QString TProtocolView::toPlainText() const {
    QString text;
    text.reserve(CharacterCount());
    for (std::size_t b = 0; b < FBlocks.size(); ++b) {
        if (b > 0)
            text += QLatin1Char('\n');
        text += FBlocks[b].Block.Text;
    }
    return text;
}

void TProtocolView::AppendLine(const QString& text, int head) {
    // The old end and the emptiness are taken before anything changes; the selection and the
    // accessibility event below need them.
    const int end = CharacterCount();
    const bool first = IsEmpty();
    const TProtocolLayout::TBlock block{text, head};
    // A mirror that exists is extended along with the blocks, so its positions stay equal to the
    // view's without building it again.
    if (FMirror) {
        QTextCursor cursor(FMirror.get());
        cursor.movePosition(QTextCursor::End);
        AppendToMirror(cursor, block, !first);
    }
    if (first) {
        // The empty view's line gets the text.
        const int oldHeight = BlockHeight(0);
        const int oldLines = LineCount(0);
        FBlocks[0] = {block, {}, false};
        const int newHeight = BlockHeight(0);
        if (LineCount(0) != oldLines)
            AdjustScrollBars();
        // With the height unchanged nothing below the block moves, so repainting the block is
        // enough.
        if (newHeight == oldHeight)
            UpdateBlock(0);
        else
            viewport()->update();
    } else {
        // The extra one is the position of the break between the old last block and this one.
        FPositions.push_back(end + 1);
        FBlocks.push_back({block, {}, false});
        // A placeholder: the new index is not below FFirstLinesValid, so FirstLine fills it in
        // before it is read.
        FFirstLines.push_back(0);
        // Comes before UpdateBlock, which works out the block's place on screen from the scroll
        // position that this may change.
        AdjustScrollBars();
        UpdateBlock(int(FBlocks.size()) - 1);
    }
    // The selection's ends at the old end move on with the text added there, as a text
    // cursor's do.
    const int added = CharacterCount() - end;
    // With "ab" selected from 0 to 2, appending "cd" adds 3 characters and moves the position to
    // 5, so a selection that reached the end takes in the new line.
    const bool moved = FPosition == end;
    if (FAnchor == end)
        FAnchor += added;
    if (moved)
        FPosition += added;
    if (QAccessible::isActive()) {
        // The paragraph separator stands for the break, so the inserted string is as long as the
        // positions it takes up.
        QAccessibleTextInsertEvent inserted(
            this, end, first ? text : QString(QChar(QChar::ParagraphSeparator)) + text);
        QAccessible::updateAccessibility(&inserted);
        if (moved) {
            QAccessibleTextCursorEvent cursor(this, FPosition);
            QAccessible::updateAccessibility(&cursor);
        }
    }
}

void TProtocolView::AppendBreak() {
    if (IsEmpty()) {
        AppendLine(QString(), 0);
        AppendLine(QString(), 0);
        return;
    }
    AppendLine(QString(), 0);
}

void TProtocolView::Clear() {
    // Taken before the blocks go, since the event at the end reports this length.
    const int removed = CharacterCount();
    FBlocks.assign(1, {});
    FPositions.assign(1, 0);
    FFirstLines.assign(1, 0);
    FFirstLinesValid = 1;
    FQtLayouts.clear();
    FMirror.reset();
    const bool moved = FPosition != 0;
    FAnchor = FPosition = 0;
    // Must be reset before AdjustScrollBars, which turns the top block and line back into a scroll
    // value.
    FTopBlock = FTopLine = 0;
    FFracture = 0;
    viewport()->update();
    AdjustScrollBars();
    if (QAccessible::isActive() && removed > 0) {
        // The text is gone by now; blanks give the event the right length.
        QAccessibleTextRemoveEvent event(this, 0, QString(removed, QLatin1Char(' ')));
        QAccessible::updateAccessibility(&event);
        if (moved) {
            QAccessibleTextCursorEvent cursor(this, 0);
            QAccessible::updateAccessibility(&cursor);
        }
    }
}

// Only marks the blocks; each is laid out when Laid next sees it. Without keepLineCounts a block
// that had wrapped into three lines counts as one until then, and Laid corrects the sums when it
// finds the real count.
void TProtocolView::Relayout(bool keepLineCounts) {
    FWidth = viewport()->width();
    for (TEntry& entry : FBlocks) {
        entry.Laid = false;
        if (!keepLineCounts)
            entry.Count = 1;
    }
    FFirstLinesValid = 1;
    FQtLayouts.clear();
    viewport()->update();
}

// Sets the maximum so that the last page ends at the bottom of the view, by walking up from the
// last block and counting the lines that fit whole. In a viewport 105 pixels high 100 are usable:
// with 50 blocks of one 15-pixel line, six blocks take 94 and the seventh goes past, so the page
// is 6 and the maximum 44.
void TProtocolView::AdjustScrollBars() {
    QScrollBar* bar = verticalScrollBar();
    // The walk may lay out blocks and find new line counts; while the flag is set, Laid does not
    // call back here for them. The old value is put back so that a nested call does not clear the
    // flag early.
    const bool adjusting = FAdjusting;
    FAdjusting = true;
    int maximum = 0;
    int page = 0;
    if (isVisible()) {
        const qreal visible = viewport()->rect().height() - TProtocolLayout::Margin - 1;
        qreal y = 0;
        int fromBottom = 0;
        for (int b = int(FBlocks.size()) - 1; b >= 0; --b) {
            y += BlockHeight(b);
            const auto& lines = FBlocks[b].Lines.Lines;
            const int count = int(lines.size());
            if (y > visible) {
                // Of the block cut by the page's top edge, only lines starting on the page count:
                // with tops at 0, 15 and 30 and the edge at 9, the last two do.
                int line = 0;
                while (line < count && !(lines[line].Y >= y - visible))
                    ++line;
                if (line < count)
                    fromBottom += count - line;
                break;
            }
            fromBottom += count;
        }
        // Asked for after the walk, so that counts the walk has just changed are included.
        maximum = std::max(0, TotalLines() - fromBottom);
        page = fromBottom;
    } else {
        // A hidden view does not ask for block heights here: it allows scrolling to the last line
        // and estimates the page from the font's line spacing. showEvent works both out properly.
        maximum = std::max(0, TotalLines() - 1);
        const int spacing = fontMetrics().lineSpacing();
        page = spacing != 0 ? viewport()->height() / spacing : 0;
    }
    bar->setRange(0, maximum);
    bar->setPageStep(page);
    // The place is kept as a block and a line in it, so when blocks above gain or lose lines the
    // same text stays at the top and only the bar's number changes.
    const int top = FTopBlock < int(FBlocks.size()) ? FirstLine(FTopBlock) + FTopLine : maximum;
    bar->setValue(top);
    horizontalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setPageStep(viewport()->width());
    FAdjusting = adjusting;
    // The bar has clamped the value to its new range; reading it back brings the top block in line
    // with that.
    SetTopLine(bar->value());
}

void TProtocolView::SetTopLine(int line) {
    const int block = BlockOfLine(line);
    SetTopBlock(block, line - FirstLine(block));
}

// Makes the given line the top one and moves the pixels already on screen where possible. A line
// past the bar's maximum is replaced by the one at the maximum.
void TProtocolView::SetTopBlock(int block, int line) {
    QScrollBar* bar = verticalScrollBar();
    block = std::clamp(block, 0, int(FBlocks.size()) - 1);
    line = std::max(0, line);
    const int newTop = FirstLine(block) + line;
    const int maxTop = bar->maximum();
    if (newTop > maxTop) {
        block = BlockOfLine(maxTop);
        line = maxTop - FirstLine(block);
    }
    // If this changes the bar's value, Qt calls scrollContentsBy, which leads back here through
    // SetTopLine. The nested call does the move, and the outer one then finds the top in place and
    // returns.
    bar->setValue(newTop);
    if (block == FTopBlock && line == FTopLine)
        return;
    // With nothing on screen to move, the new top is only noted, and the fraction goes, as it
    // makes up for pixels scrolled.
    if (!viewport()->updatesEnabled() || !viewport()->isVisible()) {
        FTopBlock = block;
        FTopLine = line;
        FFracture = 0;
        return;
    }
    // How far the text moves, in whole pixels; the view keeps the fraction for later.
    const qreal moved = -BlockTopFromTop(block) + VerticalOffset() - LineTop(block, line);
    // Pixels on screen move by whole steps, and VerticalOffset adds back what is cut off here.
    // Going down one line of 15.6 pixels from offset 0 gives moved -15.6, dy -15 and a fraction of
    // -0.6, so the new offset is 15, exactly what was scrolled.
    const int dy = static_cast<int>(moved);
    FFracture = moved - dy;
    // Stored only now, because the distance above is measured from the old top.
    FTopBlock = block;
    FTopLine = line;
    // The walk in BlockTopFromTop may have laid out blocks and changed their line counts, so the
    // line number is worked out again.
    bar->setValue(FirstLine(block) + line);
    if (dy == 0) {
        viewport()->update();
        FFracture = 0;
    } else if (std::abs(dy) >= viewport()->height()) {
        viewport()->update();
    } else {
        // Moves what is already painted, so only the uncovered strip needs painting.
        viewport()->scroll(0, dy);
    }
}

// Exact only near the screen, which is enough for the callers: UpdateBlock drops what is not
// visible, and SetTopBlock repaints everything after a move of a screen or more. With blocks of 20
// pixels and a screen of 300, a block far below gets 640.
int TProtocolView::BlockTopFromTop(int block) {
    // Walked from the top block while near the screen, as Qt's plain text view walks; a block
    // farther away gets a place beyond the screen, and the walk lays out what it passes.
    int current = FTopBlock;
    int offset = 0;
    int height = BlockHeight(current);
    const int reach = height;
    const int screen = viewport()->height();
    while (current < block && offset - reach <= 2 * screen) {
        offset += height;
        ++current;
        height = BlockHeight(current);
    }
    while (current > block && offset + reach >= -screen) {
        --current;
        height = BlockHeight(current);
        offset -= height;
    }
    if (current != block) {
        height = BlockHeight(block);
        // A block above that the walk did not reach is placed by its bottom edge, so all of it
        // lies beyond the screen, however tall it is.
        if (current > block)
            offset -= height;
    }
    return offset;
}

// The block and the visible part are compared in coordinates counted from the top block; the last
// step shifts the result to the viewport's. A block off the screen leaves an empty rectangle and
// causes no repaint.
void TProtocolView::UpdateBlock(int block) {
    const int top = BlockTopFromTop(block);
    const QRectF visible(0, int(VerticalOffset()), viewport()->width(), viewport()->height());
    const QRect r = QRectF(0, top, viewport()->width(), BlockHeight(block))
                        .adjusted(-1, -1, 1, 1)
                        .intersected(visible)
                        .toAlignedRect();
    if (!r.isEmpty())
        viewport()->update(r.translated(0, -int(VerticalOffset())));
}

// The deltas are in the bars' units, here lines and not pixels, so the new value is read from the
// bar instead.
void TProtocolView::scrollContentsBy(int, int) {
    SetTopLine(verticalScrollBar()->value());
}

void TProtocolView::resizeEvent(QResizeEvent* event) {
    // Wrapping depends on the width alone; a change of height keeps every layout and only needs
    // the scroll bars adjusted.
    if (viewport()->width() != FWidth)
        Relayout();
    QAbstractScrollArea::resizeEvent(event);
    AdjustScrollBars();
}

void TProtocolView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    AdjustScrollBars();
}

// The reference holds until the cache is next cleared, which a call for another block,
// SetSelection, Relayout or Clear may do, so use it before any of them.
const QTextLayout& TProtocolView::QtLayout(int block) {
    auto found = FQtLayouts.find(block);
    if (found == FQtLayouts.end() && FQtLayouts.size() >= MaxQtLayouts)
        FQtLayouts.clear(); // a screen reader walking the text keeps only the last ones
    if (found == FQtLayouts.end())
        found = FQtLayouts.emplace(block, FLayout.QtLayout(FBlocks[block].Block, FWidth)).first;
    return *found->second;
}

void TProtocolView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QRect clip = event->rect();
    const QRect area = viewport()->rect();
    // Keeps the right margin free: in a viewport 200 pixels wide the last column painted is 197.
    clip.setRight(std::min(clip.right(), area.width() - TProtocolLayout::Margin + 1));
    painter.setClipRect(clip);
    painter.setPen(palette().text().color());
    const int selectionStart = SelectionStart();
    const int selectionEnd = SelectionEnd();
    const QPalette::ColorGroup group = FFocused ? QPalette::Active : QPalette::Inactive;
    qreal top = -VerticalOffset();
    for (int b = FTopBlock; b < int(FBlocks.size()); ++b) {
        const int height = BlockHeight(b);
        // Blocks outside the clip are not drawn, but their heights still count, so the following
        // ones land in the right place.
        if (top + height >= clip.top() && top <= clip.bottom() + 1) {
            const TEntry& entry = FBlocks[b];
            const int start = BlockPosition(b);
            // The extra one is the break, so a block also counts as selected when only its break
            // is: for "ab" at 0, a selection from 2 to 3 passes both tests.
            const int length = int(entry.Block.Text.size()) + 1;
            const bool selected = selectionEnd > selectionStart &&
                                  selectionStart - start < length && selectionEnd - start > 0;
            if (selected || entry.Lines.Whole) {
                QList<QTextLayout::FormatRange> selections;
                if (selected) {
                    QTextLayout::FormatRange range;
                    // The range is not cut to the block: a selection from 1 to 8 over a block
                    // starting at 3 gives start -2 and length 7, and the text layout paints the
                    // part that falls within its text.
                    range.start = selectionStart - start;
                    range.length = selectionEnd - selectionStart;
                    range.format.setBackground(palette().brush(group, QPalette::Highlight));
                    range.format.setForeground(palette().brush(group, QPalette::HighlightedText));
                    selections.append(range);
                }
                QtLayout(b).draw(&painter, QPointF(0, top), selections, clip);
            } else {
                FLayout.Draw(painter, entry.Block, entry.Lines, top);
            }
        }
        top += height;
        if (top > area.height())
            break;
    }
}

namespace {

constexpr int AutoScrollMs = 100;

// The caller owns the result; Copy and OfferSelection pass it to the clipboard, which takes it
// over.
QMimeData* MimeDataOf(const QTextDocumentFragment& fragment) {
    // As a text view offers a selection: plain text, HTML, Markdown and OpenDocument text.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/html"), fragment.toHtml().toUtf8());
    data->setData(QStringLiteral("text/markdown"), fragment.toMarkdown().toUtf8());
    QBuffer buffer;
    QTextDocumentWriter writer(&buffer, "ODF");
    if (writer.write(fragment)) {
        buffer.close();
        data->setData(QStringLiteral("application/vnd.oasis.opendocument.text"), buffer.data());
    }
    data->setText(fragment.toPlainText());
    return data;
}

} // namespace

// Built when word selection or copying first needs it, so painting and scrolling do without it. It
// has one position for each character and one for each block break, as the view has, so positions
// pass between the two unchanged.
QTextDocument& TProtocolView::Mirror() {
    if (!FMirror) {
        FMirror = std::make_unique<QTextDocument>();
        FMirror->setDefaultFont(font());
        FMirror->setUndoRedoEnabled(false);
        QTextCursor cursor(FMirror.get());
        for (std::size_t b = 0; b < FBlocks.size(); ++b)
            AppendToMirror(cursor, FBlocks[b].Block, b > 0);
    }
    return *FMirror;
}

// A new document already has one empty block, so the first line passes false for newBlock. The
// rest gets a format of its own, or the bold of the head would carry on into it: "12:30 hello"
// with Head 5 is bold up to the blank.
void TProtocolView::AppendToMirror(QTextCursor& cursor, const TProtocolLayout::TBlock& block,
                                   bool newBlock) {
    QTextCharFormat head;
    head.setFontWeight(QFont::Bold);
    if (newBlock)
        cursor.insertBlock();
    cursor.insertText(block.Text.left(block.Head), head);
    cursor.insertText(block.Text.mid(block.Head), QTextCharFormat());
}

// For "ab" and "cd", 1 to 4 gives "b", a line break and "c". The ends may come in either order,
// and an end at a block's start still brings the break before it.
QString TProtocolView::Text(int start, int end) const {
    // The lines between two positions, joined by line breaks.
    start = std::clamp(start, 0, CharacterCount());
    end = std::clamp(end, 0, CharacterCount());
    if (end < start)
        std::swap(start, end);
    QString text;
    for (int b = BlockOfPosition(start); b < int(FBlocks.size()) && BlockPosition(b) <= end; ++b) {
        const int from = std::max(0, start - BlockPosition(b));
        const int to = end - BlockPosition(b);
        if (b > BlockOfPosition(start))
            text += QLatin1Char('\n');
        text += FBlocks[b].Block.Text.mid(from, std::max(0, to - from));
    }
    return text;
}

void TProtocolView::SetSelection(int anchor, int position) {
    anchor = std::clamp(anchor, 0, CharacterCount());
    position = std::clamp(position, 0, CharacterCount());
    if (anchor == FAnchor && position == FPosition)
        return;
    const bool hadSelection = FAnchor != FPosition;
    const bool moved = position != FPosition;
    FAnchor = anchor;
    FPosition = position;
    // Drops the layouts made for blocks that may no longer be selected; painting makes those it
    // needs again.
    FQtLayouts.clear();
    viewport()->update();
    if (QAccessible::isActive()) {
        if (moved) {
            QAccessibleTextCursorEvent event(this, FPosition);
            QAccessible::updateAccessibility(&event);
        }
        // Also sent when a selection has just gone, so that the screen reader learns of it.
        if (hadSelection || FAnchor != FPosition) {
            QAccessibleTextSelectionEvent event(this, SelectionStart(), SelectionEnd());
            event.setCursorPosition(FPosition);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void TProtocolView::SelectAll() {
    SetSelection(0, CharacterCount());
    OfferSelection();
}

// Only for platforms with a separate mouse selection, such as X11. It runs when a selection is
// finished and not during a drag, since each call builds every clipboard format.
void TProtocolView::OfferSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (FAnchor != FPosition && clipboard->supportsSelection())
        clipboard->setMimeData(CreateMimeData(), QClipboard::Selection);
}

QMimeData* TProtocolView::CreateMimeData() {
    QTextCursor cursor(&Mirror());
    cursor.setPosition(FAnchor);
    cursor.setPosition(FPosition, QTextCursor::KeepAnchor);
    return MimeDataOf(QTextDocumentFragment(cursor));
}

void TProtocolView::Copy() {
    if (FAnchor != FPosition)
        QGuiApplication::clipboard()->setMimeData(CreateMimeData());
}

QMenu* TProtocolView::CreateStandardContextMenu() {
    // The menu of a read-only text view, in the toolkit's words and translation.
    auto* menu = new QMenu(this);
    // Text after a tab is shown in the menu's shortcut column. It is only a label; keyPressEvent
    // handles the keys.
    const auto shortcut = [](QKeySequence::StandardKey key) {
        if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
            return QString();
        const QKeySequence sequence(key);
        return sequence.isEmpty() ? QString()
                                  : QLatin1Char('\t') + sequence.toString(QKeySequence::NativeText);
    };
    const auto themeIcon = [](QAction* action, const QString& name) {
        if (QIcon::hasThemeIcon(name))
            action->setIcon(QIcon::fromTheme(name));
    };
    QAction* copy = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy") +
                                        shortcut(QKeySequence::Copy),
                                    this, &TProtocolView::Copy);
    themeIcon(copy, QStringLiteral("edit-copy"));
    copy->setEnabled(FAnchor != FPosition);
    copy->setObjectName(QStringLiteral("edit-copy"));
    menu->addSeparator();
    QAction* all = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All") +
                                       shortcut(QKeySequence::SelectAll),
                                   this, &TProtocolView::SelectAll);
    themeIcon(all, QStringLiteral("edit-select-all"));
    all->setEnabled(!IsEmpty());
    all->setObjectName(QStringLiteral("select-all"));
    return menu;
}

void TProtocolView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateStandardContextMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

int TProtocolView::HitTest(QPoint viewportPoint) {
    // Walks from the top block to the block at the point, in the view's content coordinates.
    const qreal y = viewportPoint.y() + VerticalOffset();
    int block = FTopBlock;
    qreal top = 0;
    // The last block takes every point below it, so a click under the text still finds a block.
    // The second loop serves points above the top block, as when dragging beyond the upper edge.
    while (block + 1 < int(FBlocks.size()) && top + BlockHeight(block) <= y) {
        top += BlockHeight(block);
        ++block;
    }
    while (block > 0 && top > y) {
        --block;
        top -= BlockHeight(block);
    }
    const QTextLayout& layout = QtLayout(block);
    const QPointF point(viewportPoint.x(), y - top);
    // Lines above the point push the offset to their end, so below lines of 10 and 4 characters it
    // becomes 10 and then 14, the block's end. A line at the point's height sets it to the nearest
    // gap between characters.
    int offset = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QRectF r = line.naturalTextRect();
        if (r.top() > point.y()) {
            offset = std::min(offset, line.textStart());
        } else if (r.bottom() <= point.y()) {
            offset = std::max(offset, line.textStart() + line.textLength());
        } else {
            offset = line.xToCursor(point.x(), QTextLine::CursorBetweenCharacters);
            break;
        }
    }
    return BlockPosition(block) + offset;
}

std::pair<int, int> TProtocolView::WordAround(int position) {
    QTextCursor cursor(&Mirror());
    cursor.setPosition(std::clamp(position, 0, CharacterCount()));
    cursor.select(QTextCursor::WordUnderCursor);
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

void TProtocolView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    // A third press soon after a double click and close to it. The selection runs to the next
    // block's start, so it takes in the break, and the timer is then invalidated so that a fourth
    // press is a plain click.
    if (FTripleClick.isValid() && FTripleClick.elapsed() < QApplication::doubleClickInterval() &&
        (point - FTripleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
        // The line the point is on, from its start to the next line's start.
        const int block = BlockOfPosition(HitTest(point));
        SetSelection(BlockPosition(block),
                     block + 1 < int(FBlocks.size()) ? BlockPosition(block + 1) : CharacterCount());
        FTripleClick.invalidate();
        FSelectingWords = false;
        FMousePressed = true;
        return;
    }
    const int position = HitTest(point);
    FSelectingWords = false;
    FMousePressed = true;
    // With Shift the anchor stays and only the position moves.
    SetSelection(event->modifiers() & Qt::ShiftModifier ? FAnchor : position, position);
}

void TProtocolView::ExtendSelectionTo(QPoint point) {
    const int position = HitTest(point);
    if (!FSelectingWords) {
        SetSelection(FAnchor, position);
        return;
    }
    // The double-clicked word stays selected whichever way the drag goes. With that word at 10 to
    // 15, dragging back to a word at 3 to 7 puts the anchor at 15 and the position at 3; dragging
    // on to 20 to 24 gives 10 and 24.
    const auto [start, end] = WordAround(position);
    if (position < FWordAnchorStart)
        SetSelection(FWordAnchorEnd, start);
    else
        SetSelection(FWordAnchorStart, std::max(end, FWordAnchorEnd));
}

void TProtocolView::mouseMoveEvent(QMouseEvent* event) {
    if (!FMousePressed || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    // Kept for timerEvent, which goes on extending the selection while the mouse rests outside the
    // view.
    FLastMouse = point;
    ExtendSelectionTo(point);
    // Beyond the top or bottom the view scrolls on while the button is held.
    if (viewport()->rect().contains(point))
        FAutoScroll.stop();
    else if (!FAutoScroll.isActive())
        FAutoScroll.start(AutoScrollMs, this);
}

void TProtocolView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    FMousePressed = false;
    FAutoScroll.stop();
    OfferSelection();
}

void TProtocolView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    const auto [start, end] = WordAround(HitTest(point));
    FWordAnchorStart = start;
    FWordAnchorEnd = end;
    FSelectingWords = true;
    FMousePressed = true;
    SetSelection(start, end);
    OfferSelection();
    FTripleClick.start();
    FTripleClickPoint = point;
}

void TProtocolView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != FAutoScroll.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    if (FLastMouse.y() < 0)
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (FLastMouse.y() >= viewport()->height())
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The text has moved under a resting mouse, so the same point now gives another position.
    ExtendSelectionTo(FLastMouse);
}

void TProtocolView::keyPressEvent(QKeyEvent* event) {
    // The keys of a read-only text view: it scrolls, copies and selects all; it has no caret.
    if (event->key() == Qt::Key_Space) {
        event->accept();
        verticalScrollBar()->triggerAction(event->modifiers() & Qt::ShiftModifier
                                               ? QAbstractSlider::SliderPageStepSub
                                               : QAbstractSlider::SliderPageStepAdd);
        return;
    }
    if (event == QKeySequence::SelectAll) {
        event->accept();
        SelectAll();
        return;
    }
    if (event == QKeySequence::Copy) {
        event->accept();
        Copy();
        return;
    }
    // Only without modifiers; other combinations go to the base class along with the arrow and
    // page keys.
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        event->accept();
        verticalScrollBar()->triggerAction(event->key() == Qt::Key_Home
                                               ? QAbstractSlider::SliderToMinimum
                                               : QAbstractSlider::SliderToMaximum);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TProtocolView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // Zooms the text, as a read-only text view does.
        const float delta = event->angleDelta().y() / 120.f;
        QFont larger = font();
        const float size = float(larger.pointSizeF()) + delta;
        if (delta != 0 && size > 0) {
            larger.setPointSizeF(size);
            setFont(larger);
        }
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void TProtocolView::focusInEvent(QFocusEvent* event) {
    FFocused = true;
    QAbstractScrollArea::focusInEvent(event);
    // Focus only changes the colours of a selection, so without one there is nothing to repaint.
    if (FAnchor != FPosition)
        viewport()->update();
}

void TProtocolView::focusOutEvent(QFocusEvent* event) {
    FFocused = false;
    QAbstractScrollArea::focusOutEvent(event);
    if (FAnchor != FPosition)
        viewport()->update();
}

void TProtocolView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
        // The lines are laid out anew as they are needed; until then they count as many visual
        // lines as before, as in Qt's plain text view.
        FLayout = TProtocolLayout(font());
        // The mirror has the old font as its default; the next use builds it with the new one.
        FMirror.reset();
        Relayout(true);
        break;
    case QEvent::ActivationChange:
        if (!isActiveWindow())
            FAutoScroll.stop();
        break;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
        viewport()->update();
        break;
    default:
        break;
    }
}

QRect TProtocolView::CharacterRect(int position) {
    // Where the screen reader finds a character: as Qt's text views report it, with the text's
    // scroll position counted in lines.
    const int block = BlockOfPosition(position);
    // A block not yet laid out gives an empty rectangle, so a screen reader's question does not
    // cause a layout.
    if (block < 0 || position > CharacterCount() || !FBlocks[block].Laid)
        return {};
    const QTextLayout& layout = QtLayout(block);
    const int offset = position - BlockPosition(block);
    const QTextLine line = layout.lineForTextPosition(offset);
    if (!line.isValid())
        return {};
    const qreal x = line.cursorToX(offset);
    const TProtocolLayout::TBlock& text = FBlocks[block].Block;
    // The place after the last character of an all-bold block counts as bold too.
    const bool bold = offset < text.Head ||
                      (offset == text.Text.size() && offset > 0 && text.Head == text.Text.size());
    QFont f = font();
    if (bold)
        f.setWeight(QFont::Bold);
    const QFontMetrics metrics(f);
    const QString character = Text(position, position + 1);
    QRect r;
    if (!character.isEmpty()) {
        const int h = metrics.height();
        // Sets the character's box on the line's baseline: with a line ascent of 14, a descent of
        // 3 and a height of 15 the top is 2 pixels below the line's.
        r = QRect(int(x), int(line.y() + line.ascent() + metrics.descent() - h),
                  metrics.horizontalAdvance(character), h);
        r.moveTo(viewport()->mapToGlobal(r.topLeft()));
    }
    r.translate(-horizontalScrollBar()->sliderPosition(), -verticalScrollBar()->sliderPosition());
    return r;
}

std::pair<int, int> TProtocolView::VisualLineAround(int position) {
    // As a text cursor moves to the start and the end of its visual line.
    const int block = BlockOfPosition(position);
    const int start = BlockPosition(block);
    const QString& text = FBlocks[block].Block.Text;
    const int offset = position - start;
    // Without a layout the visual lines are unknown, so the answer runs from the position to the
    // end of the block.
    if (!FBlocks[block].Laid)
        return {position, start + int(text.size())};
    const auto& lines = FBlocks[block].Lines.Lines;
    std::size_t i = 0;
    // Stops at the last line at the latest, so the position at the block's end belongs to that
    // line.
    while (i + 1 < lines.size() && lines[i].Start + lines[i].Length <= offset)
        ++i;
    const TProtocolLayout::TLine& line = lines[i];
    if (line.Length == 0)
        return {start + line.Start, start + int(text.size())};
    int end = std::min(start + line.Start + line.Length, CharacterCount());
    // The end of a wrapped line is also the start of the next, so the blank at the wrap is left
    // out: when "hello world" wraps after the blank, the first line is 0 to 5 and the second
    // starts at 6.
    if (i + 1 < lines.size() && text[line.Start + line.Length - 1].isSpace())
        --end;
    return {start + line.Start, end};
}
