/*
 * Holds TProtocolView to the behaviour of a read-only QPlainTextEdit by giving both the same lines
 * and comparing what comes out. The fixture sets the two up in one window and writes every line
 * and break to both; a test then acts on the pair and compares scroll values, pixels, selections,
 * accessibility answers, clipboard contents or menus. Steps build on the state the earlier ones
 * left, so their order matters. The last two tests need no window: they drive TProtocolLayout
 * directly and check its line breaks against a QTextLayout and the number of words it keeps.
 */
#include "ProtocolView.h"
#include "SteadyScrollBar.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {
class TEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::contentOffset;
    using QPlainTextEdit::firstVisibleBlock;
    using QPlainTextEdit::QPlainTextEdit;
};

// Lines as the protocol writes them, and lines it does not write that take the other paths:
// kerning pairs and ligature candidates, breaks after hyphens, a number wider than the line,
// blanks in a row, other scripts.
const QString Lines[] = {
    QString::fromUtf8("Taste \u201E3\u201C: 3 in die Eingabe"),
    QString::fromUtf8(
        "Taste \u201E=\u201C: Reduktion: 3 ^ 2147483647 = -21845 (16-Bit-\u00DCberlauf) "
        "auf den Operandenkeller; Operandenkeller danach -21845; Operatorenkeller "
        "danach leer; Ergebnis -21845 in die Eingabe"),
    QString::fromUtf8("Taste \u201E+\u201C: 2 auf den Operandenkeller; \u201E+\u201C auf den "
                      "Operatorenkeller; To Ta Te Tr P. W. Yo fi fl ff ffi Re ( vom Keller )"),
    QString::fromUtf8("Taste \u201E*\u201C: 12345678901234567890123456789012345678901234567890"
                      "1234567890123456789012345678901234567890 ist zu lang"),
    QString::fromUtf8("Taste \u201E-\u201C: zwei  Blanks   hier und \u03B1\u03B2\u03B3 Griechisch"),
};
// Counted in QString's 16-bit units: five letters, a blank, the opening quote, the key, the
// closing quote and the colon make 10. It fits only heads whose key is a single unit, as in all of
// Lines.
constexpr int Head = 10; // "Taste „x“:"

// The view and a QPlainTextEdit set up as the protocol's view used to be, side by side in one
// window, both following the end until scrolled back.
class ProtocolViewPicture : public testing::Test {
protected:
    // The window is 908 wide, room for two views of 444 with a gap of 10 between them and 10 to
    // spare. Both must have the same size, or lines would wrap differently and no later comparison
    // would mean anything.
    void SetUp() override {
        Window = std::make_unique<QWidget>();
        Window->resize(2 * Width + 20, Height + 20);
        View = new TProtocolView(Window.get());
        View->setGeometry(0, 0, Width, Height);
        Edit = new TEdit(Window.get());
        auto* document = new QTextDocument(Edit);
        // A new document does not take over the widget's font, so it is set here; otherwise the
        // edit could measure and wrap its lines in another font than the view.
        document->setDefaultFont(Edit->font());
        // QPlainTextEdit accepts only a document whose layout is a QPlainTextDocumentLayout, so
        // this has to come before setDocument.
        document->setDocumentLayout(new QPlainTextDocumentLayout(document));
        Edit->setDocument(document);
        Edit->setGeometry(Width + 10, 0, Width, Height);
        Edit->setReadOnly(true);
        Edit->setUndoRedoEnabled(false);
        Edit->setTabChangesFocus(true);
        // Both areas get the same kind of bar and the same follow rule, so a difference in
        // scrolling comes from the areas themselves.
        for (QAbstractScrollArea* area :
             {static_cast<QAbstractScrollArea*>(View), static_cast<QAbstractScrollArea*>(Edit)}) {
            auto* bar = new TSteadyScrollBar(Qt::Vertical, area);
            area->setVerticalScrollBar(bar);
            // One flag for each bar, shared by its two handlers and kept alive by them as long as
            // the connections exist. It starts true, so an area follows the end from its first
            // line on.
            auto follow = std::make_shared<bool>(true);
            // Following is decided by the position alone: leaving the maximum stops it, and
            // reaching the maximum again, by whatever means, resumes it.
            QObject::connect(bar, &QScrollBar::valueChanged, bar,
                             [bar, follow](int value) { *follow = value == bar->maximum(); });
            // When lines are added the range grows before the value moves, so the flag still tells
            // whether the bar stood at the old end. With a maximum of 20 and the value at 20, a
            // new maximum of 23 moves the value to 23; with the value at 13 it stays there.
            QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, follow](int, int end) {
                if (*follow)
                    bar->setValue(end);
            });
        }
        Window->show();
        // Pictures and screen positions are taken later, so the window has to be up before a test
        // body starts.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }

    // Writes one line to both views, its first head characters bold. The edit side is done by hand
    // with a cursor, the view side by its own AppendLine.
    void Append(const QString& text, int head) {
        View->AppendLine(text, head);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextCursor cursor(Edit->document());
        cursor.movePosition(QTextCursor::End);
        // Groups the new block and both pieces of text into one change, so the edit lays the line
        // out once and not in half-written states.
        cursor.beginEditBlock();
        // An empty document already has one block, which the first line fills. Inserting a block
        // there too would leave a blank line at the top.
        if (!Edit->document()->isEmpty())
            cursor.insertBlock();
        cursor.insertText(text.left(head), bold);
        // The plain format has to be passed explicitly: text inserted without one takes the format
        // of the character before it and would come out bold.
        cursor.insertText(text.mid(head), QTextCharFormat());
        cursor.endEditBlock();
        // Lets pending layout, range and paint events run, so that the next line or check meets
        // settled scroll bars.
        QApplication::processEvents();
    }
    // Adds an empty block to the edit. As the next Append inserts a block of its own, "A", Break,
    // "B" gives "A\n\nB", a blank line between the sections.
    void Break() {
        View->AppendBreak();
        QTextCursor cursor(Edit->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        QApplication::processEvents();
    }

    // Paints the widget afresh into an image. The common format without alpha makes pixels of the
    // two views comparable by value.
    static QImage Picture(QWidget* w) {
        return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Pictures of the two views, and where they first differ.
    void ExpectSamePicture(const char* step) {
        QApplication::processEvents();
        // The scroll values are compared before the pixels, since a wrong range or page step
        // explains a shifted picture better than the picture does.
        EXPECT_EQ(View->verticalScrollBar()->maximum(), Edit->verticalScrollBar()->maximum())
            << step;
        EXPECT_EQ(View->verticalScrollBar()->value(), Edit->verticalScrollBar()->value()) << step;
        EXPECT_EQ(View->verticalScrollBar()->pageStep(), Edit->verticalScrollBar()->pageStep())
            << step;
        const QImage view = Picture(View), edit = Picture(Edit);
        // The loops below index both images with the size of the first, so unequal sizes must end
        // the check here. The assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(view.size(), edit.size()) << step;
        // Grows to the smallest rectangle around all differing pixels and stays null when there
        // are none. Differences at (10,5) and (12,8) are reported as "10,5 3x4".
        QRect differs;
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                if (view.pixel(x, y) != edit.pixel(x, y))
                    differs |= QRect(x, y, 1, 1);
        if (!differs.isNull()) {
            // The names are fixed, so a later failing step overwrites the pictures of an earlier
            // one; the files left belong to the last step that differed.
            view.save(QStringLiteral("/tmp/protocol-view.png"));
            edit.save(QStringLiteral("/tmp/protocol-edit.png"));
            ADD_FAILURE() << step << ": pictures differ in " << differs.x() << "," << differs.y()
                          << " " << differs.width() << "x" << differs.height();
        }
    }

    static constexpr int Width = 444, Height = 286;
    std::unique_ptr<QWidget> Window;
    // Both views are children of Window and are deleted with it; these pointers own nothing.
    TProtocolView* View = nullptr;
    TEdit* Edit = nullptr;
};

// One long run through the states a view can be in: empty, short, with a break, overflowing,
// scrolled, resized, focused, disabled and zoomed. Nothing is reset between the steps, so a
// picture also shows whether something of the earlier states was left behind.
TEST_F(ProtocolViewPicture, LooksAsThePlainTextViewWithTheSameLines) {
    ExpectSamePicture("empty");
    for (const QString& line : Lines)
        Append(line, Head);
    ExpectSamePicture("one of each");
    Break();
    Append(Lines[0], Head);
    ExpectSamePicture("after a section break");
    // Thirty more lines, ten each of the first three, overflow the height so that the bars get a
    // range and following the end can be seen.
    for (int i = 0; i < 30; ++i)
        Append(Lines[i % 3], Head);
    ExpectSamePicture("scrolled to the end");
    EXPECT_EQ(View->toPlainText(), Edit->toPlainText());

    // Each step is done to both areas. An empty Do stands for appending a line, which goes through
    // Append because that already serves both.
    const struct {
        const char* Step;
        std::function<void(QAbstractScrollArea*)> Do;
    } steps[] = {
        {"scrolled back",
         [](QAbstractScrollArea* a) {
             // Seven short of the maximum turns following off, so the line added in the next step
             // must extend the range without moving the value.
             a->verticalScrollBar()->setValue(a->verticalScrollBar()->maximum() - 7);
         }},
        {"a line while scrolled back", nullptr},
        {"scrolled to the top",
         [](QAbstractScrollArea* a) { a->verticalScrollBar()->setValue(0); }},
        {"scrolled by one line",
         [](QAbstractScrollArea* a) { a->verticalScrollBar()->setValue(1); }},
        {"narrower", [](QAbstractScrollArea* a) { a->resize(300, Height); }},
        {"at the end again",
         [](QAbstractScrollArea* a) {
             // Reaching the maximum turns following on again; the resize and the zoomed line after
             // it therefore have to keep both views at the end.
             a->verticalScrollBar()->setValue(a->verticalScrollBar()->maximum());
         }},
        {"wider", [](QAbstractScrollArea* a) { a->resize(Width, Height + 40); }},
        {"focused", [](QAbstractScrollArea* a) { a->setFocus(Qt::TabFocusReason); }},
        {"disabled", [](QAbstractScrollArea* a) { a->setEnabled(false); }},
        {"enabled", [](QAbstractScrollArea* a) { a->setEnabled(true); }},
        {"zoomed in",
         [](QAbstractScrollArea* a) {
             // Sent straight to the viewport, so it does not depend on where the pointer is. A
             // wheel notch is 120, so 240 with Ctrl asks for two zoom steps, which QPlainTextEdit
             // grants because it is read-only.
             QWheelEvent wheel(QPointF(50, 50), a->viewport()->mapToGlobal(QPointF(50, 50)),
                               QPoint(), QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(a->viewport(), &wheel);
         }},
        {"a line while zoomed", nullptr},
    };
    for (const auto& step : steps) {
        if (step.Do) {
            step.Do(View);
            step.Do(Edit);
        } else {
            Append(Lines[1], Head);
        }
        ExpectSamePicture(step.Step);
    }
}

TEST_F(ProtocolViewPicture, ASelectionLooksAsThePlainTextViewsSelection) {
    for (int i = 0; i < 4; ++i)
        Append(Lines[i], Head);
    // Starts right after "in" in the first line, which has 27 characters, and ends about halfway
    // through the second, so the selection covers a partial line, a line break and wrapped text.
    const int from = 15, to = int(Lines[0].size() + Lines[1].size() / 2);
    View->SetSelection(from, to);
    QTextCursor cursor(Edit->document());
    cursor.setPosition(from);
    // The first setPosition moves anchor and position together; KeepAnchor then moves only the
    // position, which is what makes a selection. The cursor is a copy, so the edit sees it only
    // through setTextCursor.
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    Edit->setTextCursor(cursor);
    ExpectSamePicture("selected");
    // Only one widget in the window can have the focus, so this comparison and the next set a
    // focused area against an unfocused one, once each way round.
    View->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ExpectSamePicture("selected, focused");
    Edit->setFocus(Qt::TabFocusReason);
    ExpectSamePicture("selected, the other focused");
    // QTextCursor separates blocks with U+2029 where the view uses a newline, so the separators
    // are replaced before comparing.
    EXPECT_EQ(View->SelectedText(), cursor.selectedText().replace(QChar::ParagraphSeparator, '\n'));
}

// The screen reader gets from the view what it got from a plain text view with the same lines.
TEST_F(ProtocolViewPicture, ScreenReaderTextIsThePlainTextViews) {
    for (int i = 0; i < 4; ++i)
        Append(Lines[i], Head);
    Break();
    Append(Lines[0], Head);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(View);
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(Edit);
    ASSERT_TRUE(view && edit && view->textInterface() && edit->textInterface());
    EXPECT_EQ(view->role(), edit->role());
    // The state includes whether the widget is focused, and the two cannot be focused at once;
    // without the focus on either, the states are comparable.
    View->clearFocus();
    Edit->clearFocus();
    EXPECT_EQ(view->state(), edit->state());
    EXPECT_EQ(view->text(QAccessible::Value), edit->text(QAccessible::Value));
    EXPECT_EQ(view->editableTextInterface() != nullptr, edit->editableTextInterface() != nullptr);
    QAccessibleTextInterface* v = view->textInterface();
    QAccessibleTextInterface* e = edit->textInterface();
    const int count = e->characterCount();
    // The loop below runs over the edit's offsets in both interfaces, so a different count has to
    // end the test here.
    ASSERT_EQ(v->characterCount(), count);
    EXPECT_EQ(v->cursorPosition(), e->cursorPosition());
    EXPECT_EQ(v->text(3, 90), e->text(3, 90));
    using TQuery =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    // Pointers to virtual members still call the override of the object they are used on, so one
    // table serves both implementations.
    const TQuery queries[] = {&QAccessibleTextInterface::textAtOffset,
                              &QAccessibleTextInterface::textBeforeOffset,
                              &QAccessibleTextInterface::textAfterOffset};
    const QAccessible::TextBoundaryType kinds[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    // The offset equal to count is included on purpose: it is the position after the last
    // character, where a cursor can stand but no character is.
    for (int offset = 0; offset <= count; ++offset) {
        for (TQuery query : queries)
            for (QAccessible::TextBoundaryType kind : kinds) {
                // No valid offset is -9, so an implementation that leaves an output untouched
                // where the other sets it is noticed.
                int vs = -9, ve = -9, es = -9, ee = -9;
                const QString vt = (v->*query)(offset, kind, &vs, &ve);
                const QString et = (e->*query)(offset, kind, &es, &ee);
                ASSERT_EQ(std::make_tuple(vt, vs, ve), std::make_tuple(et, es, ee))
                    << "offset " << offset << " kind " << kind;
            }
        // Relative to the viewport where a character has a place on the screen.
        const QRect vr = v->characterRect(offset), er = e->characterRect(offset);
        // Character rectangles are in screen coordinates, and the edit stands 454 pixels to the
        // right of the view. Subtracting each viewport's own origin removes that; rectangles
        // without height have no place to shift and are compared as they are.
        if (er.height() > 0)
            ASSERT_EQ(vr.translated(-View->viewport()->mapToGlobal(QPoint())),
                      er.translated(-Edit->viewport()->mapToGlobal(QPoint())))
                << offset;
        else
            ASSERT_EQ(vr, er) << offset;
        int vs = 0, ve = 0, es = 0, ee = 0;
        ASSERT_EQ(v->attributes(offset, &vs, &ve).toStdString(),
                  e->attributes(offset, &es, &ee).toStdString())
            << offset;
        ASSERT_EQ(std::make_pair(vs, ve), std::make_pair(es, ee)) << offset;
    }
    const QPoint inside = View->viewport()->mapToGlobal(QPoint(30, 20));
    EXPECT_EQ(v->offsetAtPoint(inside),
              e->offsetAtPoint(Edit->viewport()->mapToGlobal(QPoint(30, 20))));

    // Selects 28 characters through the accessibility interface itself. The cursor position is
    // compared as well, which shows which end of the selection it goes to and, after
    // removeSelection, where it stays.
    v->setSelection(0, 12, 40);
    e->setSelection(0, 12, 40);
    int vs = 0, ve = 0, es = 0, ee = 0;
    v->selection(0, &vs, &ve);
    e->selection(0, &es, &ee);
    EXPECT_EQ(std::make_tuple(v->selectionCount(), vs, ve, v->cursorPosition()),
              std::make_tuple(e->selectionCount(), es, ee, e->cursorPosition()));
    v->removeSelection(0);
    e->removeSelection(0);
    EXPECT_EQ(std::make_pair(v->selectionCount(), v->cursorPosition()),
              std::make_pair(e->selectionCount(), e->cursorPosition()));
}

// Keys, the mouse, copying and the context menu do in the view what they do in a read-only plain
// text view with the same lines.
TEST_F(ProtocolViewPicture, KeysMouseAndMenuActAsInThePlainTextView) {
    for (int i = 0; i < 40; ++i)
        Append(Lines[i % 4], Head);
    // Gives start and end in document order for either kind of area. The cast yields null for the
    // edit, which then answers through its text cursor. Which end is the anchor is not seen here,
    // only by the effect of later Shift steps.
    const auto selection = [](QAbstractScrollArea* a) {
        if (auto* view = qobject_cast<TProtocolView*>(a))
            return std::make_pair(view->SelectionStart(), view->SelectionEnd());
        const QTextCursor c = static_cast<QPlainTextEdit*>(a)->textCursor();
        return std::make_pair(c.selectionStart(), c.selectionEnd());
    };
    const auto key = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [k, m](QAbstractScrollArea* a) {
            // The focus is moved first because the two areas take turns: each step runs on the
            // view and then on the edit, which leaves the focus with the edit.
            a->setFocus(Qt::TabFocusReason);
            QTest::keyClick(a, Qt::Key(k), m);
        };
    };
    // Presses without releasing. The drag and release steps further down complete the gesture, so
    // the three have to stay together and in this order.
    const auto press = [](QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [p, m](QAbstractScrollArea* a) {
            QTest::mousePress(a->viewport(), Qt::LeftButton, m, p);
        };
    };
    const struct {
        const char* Step;
        std::function<void(QAbstractScrollArea*)> Do;
    } steps[] = {
        {"Home", key(Qt::Key_Home)},
        {"PageDown", key(Qt::Key_PageDown)},
        {"Space", key(Qt::Key_Space)},
        {"Down", key(Qt::Key_Down)},
        {"Shift+Space", key(Qt::Key_Space, Qt::ShiftModifier)},
        {"PageUp", key(Qt::Key_PageUp)},
        {"Up", key(Qt::Key_Up)},
        {"End", key(Qt::Key_End)},
        {"Home again", key(Qt::Key_Home)},
        {"wheel",
         [](QAbstractScrollArea* a) {
             QWheelEvent wheel(QPointF(50, 50), a->viewport()->mapToGlobal(QPointF(50, 50)),
                               QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(a->viewport(), &wheel);
         }},
        {"press", press(QPoint(60, 25))},
        {"drag",
         [](QAbstractScrollArea* a) {
             QTest::mouseMove(a->viewport(), QPoint(200, 70));
             // A move changes no button, hence NoButton, but states the left one as held; that is
             // what makes it a drag that extends the selection.
             QMouseEvent move(QEvent::MouseMove, QPointF(200, 70),
                              a->viewport()->mapToGlobal(QPointF(200, 70)), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(a->viewport(), &move);
         }},
        {"release",
         [](QAbstractScrollArea* a) {
             QTest::mouseRelease(a->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 70));
         }},
        {"shift click",
         [](QAbstractScrollArea* a) {
             // Extends from the anchor the drag left behind, so it depends on the steps before it.
             QTest::mouseClick(a->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 120));
         }},
        {"double click on a word",
         [](QAbstractScrollArea* a) {
             QTest::mouseDClick(a->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 40));
         }},
        {"click elsewhere",
         [](QAbstractScrollArea* a) {
             QTest::mouseClick(a->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 100));
         }},
        {"Ctrl+A", key(Qt::Key_A, Qt::ControlModifier)},
    };
    for (const auto& step : steps) {
        step.Do(View);
        step.Do(Edit);
        EXPECT_EQ(selection(View), selection(Edit)) << step.Step;
        ExpectSamePicture(step.Step);
    }

    // What copying hands over.
    View->SetSelection(20, 300);
    QTextCursor cursor(Edit->document());
    cursor.setPosition(20);
    cursor.setPosition(300, QTextCursor::KeepAnchor);
    Edit->setTextCursor(cursor);
    // Returns copies of the formats and texts, because the second call replaces the clipboard
    // contents the first one read.
    const auto copied = [](QAbstractScrollArea* a) {
        a->setFocus(Qt::TabFocusReason);
        QTest::keyClick(a, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return std::make_tuple(data->formats(), data->text(), data->html());
    };
    EXPECT_EQ(copied(View), copied(Edit));

    // The context menu, with and without a selection.
    for (bool selected : {true, false}) {
        if (!selected) {
            // The first round still has the selection 20 to 300 from the copy check. Equal start
            // and end make it empty here, and the edit's cursor drops its anchor by a plain
            // setPosition.
            View->SetSelection(5, 5);
            cursor.setPosition(5);
            Edit->setTextCursor(cursor);
        }
        // The caller owns both menus, so they are held until the end of the round.
        std::unique_ptr<QMenu> viewMenu(View->CreateStandardContextMenu());
        std::unique_ptr<QMenu> editMenu(Edit->createStandardContextMenu());
        // Turns each action into one string, so a mismatch prints readably. An enabled entry with
        // an icon that is no separator ends in "|1|0|0", the last 0 meaning that the icon is not
        // null.
        const auto items = [](QMenu* menu) {
            QStringList list;
            for (QAction* action : menu->actions())
                list << action->text() + "|" + action->objectName() + "|" +
                            QString::number(action->isEnabled()) + "|" +
                            QString::number(action->isSeparator()) + "|" +
                            QString::number(action->icon().isNull());
            return list;
        };
        EXPECT_EQ(items(viewMenu.get()), items(editMenu.get())) << selected;
    }
}

// A line is put together from its words only where that gives Qt's own line; the rest is laid
// out by Qt.
TEST(ProtocolLayout, LaysOutFromWordsOnlyWhatWordsGiveExactly) {
    QFont font = QApplication::font();
    TProtocolLayout layout(font);
    EXPECT_TRUE(layout.JunctionShapesApart(false, QLatin1Char('T'), 1, QLatin1Char('a')));
    // This pair occurs in Lines[0], where the head ends in a colon and "3" follows after one
    // blank.
    EXPECT_TRUE(layout.JunctionShapesApart(true, QLatin1Char(':'), 1, QLatin1Char('3')));

    const struct {
        QString Text;
        // True if the whole line is expected from Qt's layout, false if it is expected to be put
        // together from words.
        bool Whole;
    } cases[] = {
        {Lines[0], false},
        {Lines[1], false}, // the protocol's longest line, with a break after a hyphen
        {Lines[3], true},  // a number wider than the line is broken anywhere
        {Lines[4], true},  // blanks in a row and another script
        {QString::fromUtf8("Taste \u201E3\u201C: Griff"), true}, // ends in a ligature
    };
    for (const auto& c : cases) {
        // A width of 300 makes the long lines wrap. Whichever way Lay takes, each line's start and
        // length must equal those of Qt's layout of the same text.
        const TProtocolLayout::TResult result = layout.Lay({c.Text, Head}, 300);
        EXPECT_EQ(result.Whole, c.Whole) << c.Text.toStdString();
        const std::unique_ptr<QTextLayout> qt = layout.QtLayout({c.Text, Head}, 300);
        ASSERT_EQ(int(result.Lines.size()), qt->lineCount()) << c.Text.toStdString();
        for (int i = 0; i < qt->lineCount(); ++i)
            EXPECT_EQ(std::make_pair(result.Lines[i].Start, result.Lines[i].Length),
                      std::make_pair(qt->lineAt(i).textStart(), qt->lineAt(i).textLength()))
                << c.Text.toStdString() << " line " << i;
    }

    // A font that shaped "r" and "d" differently side by side: the line is laid out by Qt.
    layout.SetJunction(false, QLatin1Char('r'), 1, QLatin1Char('d'), false);
    // Lines[1] contains "Operandenkeller danach", where "r" and "d" meet across one blank, so it
    // now changes over to Qt although the same layout put it together from words above. Lines[0]
    // has no such pair and must stay as it was.
    EXPECT_TRUE(layout.Lay({Lines[1], Head}, 300).Whole);
    EXPECT_FALSE(layout.Lay({Lines[0], Head}, 300).Whole);
}

// Every number is a word of its own; the words kept shaped stay bounded all the same.
TEST(ProtocolLayout, KeepsABoundedNumberOfWords) {
    TProtocolLayout layout(QApplication::font());
    // Each round brings a number not seen before, so three times MaxWords rounds would far exceed
    // the limit if nothing were dropped.
    for (int i = 0; i < 3 * TProtocolLayout::MaxWords; ++i) {
        const QString line =
            QStringLiteral("Taste \u201E=\u201C: %1 auf den Operandenkeller").arg(i);
        // Makes sure the line really went through the words; lines laid out whole by Qt could keep
        // the count low without proving anything.
        ASSERT_FALSE(layout.Lay({line, Head}, 444).Whole);
        ASSERT_LE(layout.WordCount(), TProtocolLayout::MaxWords);
    }
}

} // namespace
