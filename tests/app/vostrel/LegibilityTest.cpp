/*
 * Measures on live widgets and rendered pictures whether text can be read whole: typed contents,
 * successor names, dialog captions, file list columns and the contrast of text to field. The
 * canvas tests set up a structure with Use and Place, call Show, and then read geometry, fonts or
 * pixels from the widgets. The dialog tests need no canvas; they open the dialog itself and
 * inspect it while it is on screen. Limits come from font metrics at run time, so the checks
 * follow whatever font the machine provides.
 */
#include "CanvasFixture.h"
#include "DeklCommon.h"
#include "Dialogs.h"
#include "PanelWidgets.h"
#include "PictureExport.h"
#include "U_dekl_d.h"
#include "U_dekl_l.h"
#include "U_dekl_z.h"
#include "view/Contrast.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

class LegibilityTest : public TCanvasFixture {};

// Key by key; QTest knows no keys for umlauts, so those go in as events carrying only their text.
void TypeInto(QLineEdit* edit, const QString& text) {
    for (const QChar ch : text) {
        // QTest::keyClick takes a plain char, so just the codes below 0x80 go this way; ä, for
        // example, is 0xE4 and takes the event path below.
        if (ch.unicode() < 0x80) {
            QTest::keyClick(edit, static_cast<char>(ch.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

// The field's own colour is the one most of its pixels have; its text is the pixel that stands
// out most from it. Returns the contrast of the two.
double MeasuredContrast(const QImage& picture, const QRect& field) {
    // The mask drops the alpha byte, so pixels that differ in alpha alone count as one colour.
    QHash<QRgb, int> count;
    // QRect's right and bottom are inclusive, hence the <= in both loops: a field at x 10 and 100
    // wide is read from column 12 to 107.
    const QRect r = field.adjusted(2, 2, -2, -2); // inside the frame
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++count[picture.pixel(x, y) & 0xFFFFFFu];
    // Starting from black is harmless: value() gives 0 for a colour that does not occur, so the
    // first one counted replaces it, and if black is the commonest colour it rightly stays.
    QRgb background = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > count.value(background))
            background = it.key();
    // Equal colours have a ratio of 1, so a field without visible text yields 1 and fails a
    // minimum above that.
    double best = 1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        best = std::max(best, ContrastRatio(it.key(), background));
    return best;
}

// The x is relative to the field and moves with its scrolling; callers compare two readings, so
// the cursor's own width cancels out.
int CursorX(const QLineEdit* field) {
    return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

} // namespace

TEST_F(LegibilityTest, ContentFieldShowsTenCharactersWholeWithAndWithoutTheFocus) {
    Place(1, 300, 100, 1);
    Place(2, 300, 300, 2);
    Show();
    auto* field = static_cast<TContentEdit*>(Canvas.ContentField(1));
    // pixelSize() is -1 for a font set in points, so this also demands a size given in pixels.
    ASSERT_GE(field->font().pixelSize(), 9);
    const QFontMetrics fm(field->font());
    // Texts beyond the widest samples the face was chosen by, typed key by key.
    QStringList texts = WidestContents();
    texts << QStringLiteral("Hallo Welt") << QStringLiteral("1234567890");
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        TypeInto(field, text);
        // The widths below are computed from text, so they would mean nothing if the field had
        // refused or changed a character.
        ASSERT_EQ(field->text(), text);
        // The whole line fits without scrolling: the cursor after the last character stands
        // exactly the text's width from the start.
        const int start = CursorX(field) - fm.horizontalAdvance(text);
        // One pixel more than the text is asked for, so a room exactly as wide as the text is not
        // enough.
        EXPECT_LE(fm.horizontalAdvance(text) + 1, field->TextRoom());
        field->setCursorPosition(0);
        // With a text 70 wide and the end cursor at 73, start is 3 and the cursor must now stand
        // at 3. Had the field scrolled by 5, the end would have been at 68 and start at -2, which
        // no longer matches.
        EXPECT_EQ(CursorX(field), start);
        // Puts the cursor back at the end, so that the 0 expected below can come only from the
        // loss of focus.
        field->end(false);
        // Away from the field, it shows the text from its start.
        Canvas.ContentField(2)->setFocus();
        EXPECT_EQ(field->cursorPosition(), 0);
    }
}

TEST_F(LegibilityTest, SuccessorNamesNeverOverlapAndCutNamesAreTooltipAndAccessibleName) {
    struct TCase {
        TStructureKind Kind;
        const char* Name1; // right
        const char* Name2; // left
    } cases[] = {
        {skTree, "RechtsKind", "LinkerSohn"},
        {skTree, "Rechts", "Links"},
        {skTree, "R", "Mittelwert"},
        {skList, "Nachfolger", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name1);
        Use(c.Kind);
        M.SuccessorName(1) = c.Name1;
        M.SuccessorName(2) = c.Name2;
        Place(1, 300, 100, 1);
        Show();
        for (int f = 1; f <= 2; ++f) {
            QLabel* l = Canvas.SuccessorLabel(1, f);
            // A label that is hidden for this kind shows no name, so there is nothing to measure.
            if (l->isHidden())
                continue;
            const QString name = QString::fromLatin1(f == 1 ? c.Name1 : c.Name2);
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << f;
            EXPECT_EQ(l->accessibleName(), name);
            // The tooltip appears exactly when the label is cut: a label reading RechtsKind in
            // full has none, a shortened one gives the full name.
            EXPECT_EQ(l->toolTip(), l->text() == name ? QString() : name);
            EXPECT_GE(l->x(), 2);
            EXPECT_LE(l->geometry().right(), ComponentPanelWidth - 6);
        }
        if (c.Kind == skTree) {
            const QRect right = Canvas.SuccessorLabel(1, 1)->geometry();
            const QRect left = Canvas.SuccessorLabel(1, 2)->geometry();
            // right() is the label's last own column, so strictly less means that the two share no
            // column.
            EXPECT_LT(left.right(), right.left());
        } else {
            EXPECT_EQ(Canvas.SuccessorLabel(1, 1)->text(), QStringLiteral("Nachfolger"));
        }
    }
    // Short names stay whole.
    EXPECT_TRUE(Canvas.SuccessorLabel(1, 1)->toolTip().isEmpty());
}

TEST(FixedDialogs, ShowTheirWholeCaptionAndNoMinimiseOrMaximiseButton) {
    TF_dekl_z pointers;
    TF_Dekl_D tree;
    TF_dekl_l list;
    TModelState m;
    ResetModel(m);
    // The same dialog comes in twice: as QDialog for the common properties and under its own type
    // for Execute. Execute blocks until the dialog closes, so the checks are queued first and run
    // inside its event loop; reject() then lets it return.
    const auto check = [](QDialog& d, const TModelState& model, auto& dialog) {
        QTimer::singleShot(0, &d, [&d] {
            EXPECT_GE(d.width(), CaptionWidth(d.windowTitle()) + CaptionReserve)
                << d.windowTitle().toStdString();
            const Qt::WindowFlags flags = d.windowFlags();
            // The hints below count only with CustomizeWindowHint.
            EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
            EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
            // Equal limits leave no other size, so the user cannot resize the dialog.
            EXPECT_EQ(d.minimumSize(), d.maximumSize());
            d.reject();
        });
        dialog.Execute(model);
    };
    check(pointers, m, pointers);
    m.Kind = skTree;
    check(tree, m, tree);
    // One list dialog serves four kinds, so Execute must renew the caption from the model on each
    // opening; the last kind gives the title checked below.
    for (TStructureKind k : {skList, skQueue, skStack, skGeneralList}) {
        m.Kind = k;
        check(list, m, list);
    }
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Datenstruktur: Allgemein"));
}

TEST(ModelFileDialog, ListsGermanDatesAndColumnsWideEnoughForTheirContents) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Binärbaum mit langem Namen.zgr"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1500, 'x'));
    }
    // Day, month, hour and minute are single digits, so the expected 07.03.2026 09:05 also proves
    // the leading zeros.
    const QDateTime stamp(QDate(2026, 3, 7), QTime(9, 5));
    {
        // The time is set after the writing handle is closed, since writing would renew it.
        // ReadWrite keeps the 1500 bytes, whereas WriteOnly alone would empty the file.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    QFileDialog d;
    PrepareModelFileDialog(d, file.toStdString());
    d.show();
    // Qt's own file dialog gives its detail view this object name; a native dialog would have no
    // such child.
    auto* list = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* model = list->model();
    // The folder is read in the background.
    QModelIndex row;
    // Runs the event loop until the file turns up or the wait times out. The root index is read
    // anew in each round, because the view may change it while loading.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QModelIndex root = list->rootIndex();
        for (int r = 0; r < model->rowCount(root); ++r)
            if (model->index(r, 0, root).data().toString().endsWith(QStringLiteral(".zgr")))
                row = model->index(r, 0, root);
        return row.isValid();
    }));
    EXPECT_EQ(row.siblingAtColumn(3).data().toString(), QStringLiteral("07.03.2026 09:05"));
    EXPECT_EQ(row.siblingAtColumn(2).data().toString(), QStringLiteral("zgr-Datei"));
    // 1500 bytes are no whole number of kilobytes, whether counted by 1000 or by 1024, so the size
    // needs a decimal sign, in German a comma.
    EXPECT_TRUE(row.siblingAtColumn(1).data().toString().contains(QLatin1Char(',')));
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Geändert am"));
    QApplication::processEvents();
    const QHeaderView* h = list->header();
    // Each of these columns must hold the wider of its widest cell and its heading: cells of 90
    // under a heading of 70 need 90.
    for (int c = 1; c < 4; ++c) {
        int cell = 0;
        for (int r = 0; r < model->rowCount(list->rootIndex()); ++r)
            cell = std::max(cell,
                            list->sizeHintForIndex(model->index(r, c, list->rootIndex())).width());
        const int title =
            h->fontMetrics().horizontalAdvance(model->headerData(c, Qt::Horizontal).toString());
        EXPECT_GE(h->sectionSize(c), std::max(cell, title)) << c;
    }
    EXPECT_GE(h->sectionSize(0), list->fontMetrics().horizontalAdvance(row.data().toString()) + 16);
}

// Only a component a pointer refers to takes keys; a grey or red one still shows its content
// readably, on the screen and in an exported picture alike.
TEST_F(LegibilityTest, EveryContentIsReadableOnItsFieldInEveryPanelState) {
    Use(skTree);
    Place(1, 300, 100, 1); // direct
    Place(2, 200, 200);    // its child: grey
    Place(3, 400, 200);    // no pointer leads here: red
    M.Successor(1, 2) = 2;
    for (const int j : {1, 2, 3})
        M.Component(j).Content = "8888888888";
    Show();
    // Makes sure that the components really are in different states before their contrast is
    // measured.
    ASSERT_TRUE(Canvas.ContentField(1)->isEnabled());
    ASSERT_FALSE(Canvas.ContentField(2)->isEnabled());
    ASSERT_FALSE(Canvas.ContentField(3)->isEnabled());
    const QImage screen = Picture();
    const QRect picture = PictureArea(S, Canvas.Look());
    const QImage exported = RenderPicture(S, Canvas.Look());
    for (const int j : {1, 2, 3}) {
        // The field's geometry is relative to its panel; adding the panel's position gives canvas
        // coordinates, which the screen picture uses.
        const QRect field = Canvas.ContentField(j)->geometry().translated(
            Canvas.ContentField(j)->parentWidget()->pos());
        EXPECT_GE(MeasuredContrast(screen, field), MinTextContrast) << "screen, component " << j;
        // The exported picture begins at the corner of its area, so with an area from (180, 80) a
        // field at (310, 120) is looked up at (130, 40).
        EXPECT_GE(MeasuredContrast(exported, field.translated(-picture.topLeft())), MinTextContrast)
            << "picture, component " << j;
    }
}
