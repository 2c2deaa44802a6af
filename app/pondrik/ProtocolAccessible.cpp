/*
 * Answers a screen reader's questions about the protocol view by passing them on to the view, in
 * character offsets of its text. Factory makes the object and interface_cast hands out its text
 * interfaces. Boundaries finds the stretch around an offset, and the methods for the text before,
 * at and after an offset build on it; attributes reads font and alignment from the view's mirror
 * document. No text or selection is kept here, so an answer is worked out anew at each call.
 * Requests to change the text do nothing, while those to select text or move the cursor reach the
 * view.
 */
#include "ProtocolAccessible.h"

#include "ProtocolView.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

TProtocolAccessible::TProtocolAccessible(TProtocolView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

QAccessibleInterface* TProtocolAccessible::Factory(const QString& className, QObject* object) {
    // The static_cast relies on the class name matched here. For any other class the null answer
    // leaves the object to Qt's remaining factories.
    if (className == QLatin1String("TProtocolView") && object && object->isWidgetType())
        return new TProtocolAccessible(static_cast<TProtocolView*>(object));
    return nullptr;
}

TProtocolView* TProtocolAccessible::View() const {
    return static_cast<TProtocolView*>(widget());
}

QString TProtocolAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return View()->toPlainText();
    return QAccessibleWidget::text(t);
}

void TProtocolAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value)
        QAccessibleWidget::setText(t, text);
}

QAccessible::State TProtocolAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.selectableText = true;
    s.multiLine = true;
    // The role given in the constructor is that of editable text, so this flag is what tells a
    // reader that typing has no effect.
    s.readOnly = true;
    return s;
}

void* TProtocolAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The caller gets a bare void pointer, and each base class sits at its own address within the
    // object. The cast to the exact interface must therefore happen here; returning plain "this"
    // would hand out a wrong address.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void TProtocolAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // There is at most one selection, with index 0. Any other index, or an empty selection, leaves
    // both offsets at 0.
    if (selectionIndex != 0 || View()->SelectionStart() == View()->SelectionEnd())
        return;
    *startOffset = View()->SelectionStart();
    *endOffset = View()->SelectionEnd();
}

int TProtocolAccessible::selectionCount() const {
    return View()->SelectionStart() != View()->SelectionEnd() ? 1 : 0;
}

void TProtocolAccessible::addSelection(int startOffset, int endOffset) {
    // With a single selection in the view, adding one replaces the present one.
    setSelection(0, startOffset, endOffset);
}

void TProtocolAccessible::removeSelection(int selectionIndex) {
    // Start and end both at the cursor make the selection empty without moving the cursor.
    if (selectionIndex == 0)
        View()->SetSelection(View()->CursorPosition(), View()->CursorPosition());
}

void TProtocolAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        View()->SetSelection(startOffset, endOffset);
}

int TProtocolAccessible::cursorPosition() const {
    return View()->CursorPosition();
}

void TProtocolAccessible::setCursorPosition(int position) {
    View()->SetSelection(position, position);
}

QString TProtocolAccessible::text(int startOffset, int endOffset) const {
    return View()->Text(startOffset, endOffset);
}

std::pair<int, int> TProtocolAccessible::Boundaries(int position,
                                                    QAccessible::TextBoundaryType type) const {
    // Lines are the view's wrapped ones, so the view is asked; the other kinds are found by Qt's
    // helper in the mirror document.
    if (type == QAccessible::LineBoundary)
        return View()->VisualLineAround(position);
    QTextCursor cursor(&View()->Mirror());
    cursor.setPosition(position);
    const QPair<int, int> found = QAccessible::qAccessibleTextBoundaryHelper(cursor, type);
    return {found.first, found.second};
}

QString TProtocolAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type,
                                              int* startOffset, int* endOffset) const {
    auto [start, end] = Boundaries(offset, type);
    // Looks up the stretch that holds the character just before the first one: if that is 10 to
    // 20, the one around 9. At the start of the text the position stays 0, which gives the first
    // stretch itself.
    std::tie(start, end) = Boundaries(std::max(0, start - 1), type);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

QString TProtocolAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type,
                                             int* startOffset, int* endOffset) const {
    auto [start, end] = Boundaries(offset, type);
    // The end is exclusive, so it is already the first position of the following stretch.
    std::tie(start, end) = Boundaries(end, type);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

QString TProtocolAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type,
                                          int* startOffset, int* endOffset) const {
    const auto [start, end] = Boundaries(offset, type);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

int TProtocolAccessible::characterCount() const {
    return View()->CharacterCount();
}

QRect TProtocolAccessible::characterRect(int offset) const {
    return View()->CharacterRect(offset);
}

int TProtocolAccessible::offsetAtPoint(const QPoint&) const {
    // A plain text view's layout answers no hit test: it depends on the scroll position.
    return -1;
}

void TProtocolAccessible::scrollToSubstring(int, int) {}

QString TProtocolAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // The text attributes (IAccessible2 names) of the stretch of one format around a position.
    if (offset == -2)
        offset = cursorPosition();
    const int count = characterCount();
    // The offset -1 and the position after the last character both mean the last character. In an
    // empty text this gives -1, which the next test turns away.
    if (offset == -1 || offset == count)
        offset = count - 1;
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    QTextCursor cursor(&View()->Mirror());
    cursor.setPosition(offset);
    const QTextBlock block = cursor.block();
    const int blockStart = block.position();
    const int blockEnd = blockStart + block.length();
    QTextBlock::iterator it = block.begin();
    int lastFragmentEnd = blockStart;
    // Looks for the run of equal format that holds the offset, noting where the last run passed
    // over ended.
    while (!it.atEnd()) {
        const QTextFragment f = it.fragment();
        if (f.contains(offset))
            break;
        lastFragmentEnd = f.position() + f.length();
        ++it;
    }
    QTextCharFormat format;
    if (!it.atEnd()) {
        const QTextFragment f = it.fragment();
        format = f.charFormat();
        *startOffset = std::max(f.position(), blockStart);
        *endOffset = std::min(f.position() + f.length(), blockEnd);
    } else {
        // No fragment holds the offset in an empty block or at the block's separator. For a block
        // at 10 with three characters, offset 13 gives the stretch 13 to 14 in the block's own
        // format.
        format = block.charFormat();
        *startOffset = lastFragmentEnd;
        *endOffset = blockEnd;
    }
    const QFont font = format.font();
    QString result;
    const auto add = [&](const char* key, const QString& value) {
        result += QLatin1String(key) + QLatin1Char(':') + value + QLatin1Char(';');
    };
    QString family = font.families().value(0);
    if (!family.isEmpty()) {
        // The backslash must come first: done later, it would double the backslashes put before
        // the other characters. A;B becomes A\;B.
        for (const char* special : {"\\", ":", ",", "=", ";", "\""})
            family.replace(QLatin1String(special), QLatin1Char('\\') + QLatin1String(special));
        add("font-family", QLatin1Char('"') + family + QLatin1Char('"'));
    }
    if (const int size = int(font.pointSize()))
        add("font-size", QStringLiteral("%1pt").arg(size));
    // Any weight above normal is reported as bold, a medium one too.
    add("font-weight",
        font.weight() > QFont::Normal ? QStringLiteral("bold") : QStringLiteral("normal"));
    add("font-style", font.style() == QFont::StyleItalic    ? QStringLiteral("italic")
                      : font.style() == QFont::StyleOblique ? QStringLiteral("oblique")
                                                            : QStringLiteral("normal"));
    // The protocol's text has no other formats: no underlines, colours or raised text.
    add("text-position", QStringLiteral("baseline"));
    // The mask drops the vertical and other alignment bits, which would keep the value from
    // matching a case.
    switch (cursor.blockFormat().alignment() &
            (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
    case Qt::AlignLeft:
        add("text-align", QStringLiteral("left"));
        break;
    case Qt::AlignRight:
        add("text-align", QStringLiteral("right"));
        break;
    case Qt::AlignHCenter:
        add("text-align", QStringLiteral("center"));
        break;
    case Qt::AlignJustify:
        add("text-align", QStringLiteral("justify"));
        break;
    default:
        break;
    }
    return result;
}

void TProtocolAccessible::deleteText(int, int) {}
void TProtocolAccessible::insertText(int, const QString&) {}
void TProtocolAccessible::replaceText(int, int, const QString&) {}
