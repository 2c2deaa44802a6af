/*
 * Drives the three dialogs that ask for names: those of the pointers, of a tree's two successors
 * and of the single successor in the other structures. Layout is read from a freshly built dialog,
 * what depends on the structure kind after Load, and input and results through the real Execute.
 * For that, ModelOf supplies the model, RunScripted acts on the open dialog and TypeInto enters
 * text. Execute returns an optional: empty after cancelling, otherwise names of at most ten
 * characters with one byte per character.
 */
#include "U_dekl_d.h"
#include "U_dekl_l.h"
#include "U_dekl_z.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Kind is set before ResetModel, which gives the first pointers names that suit it, such as "Top"
// for a stack and "Anfang" for a list. The names from pointer 4 on are added afterwards. Pointers
// count from 1 and the array from 0, so pointer 4 takes element 3.
TModelState ModelOf(TStructureKind kind) {
    TModelState m;
    m.Kind = kind;
    ResetModel(m);
    for (int i = 4; i <= PointerCount; ++i)
        m.PointerName(i) = StartupPointerNames()[static_cast<std::size_t>(i - 1)];
    return m;
}

// Runs the dialog's real Execute; the script works on the open dialog. Should the script not
// close it, the dialog is cancelled, so a failing test cannot hang.
template <class TDialog>
auto RunScripted(TDialog& dialog, const TModelState& m, const std::function<void()>& script) {
    // The timer is set before Execute but fires only once an event loop runs, which is the
    // dialog's own. The lambda may capture by reference because Execute does not return until the
    // dialog is closed.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(dialog.isVisible());
        script();
        if (dialog.isVisible())
            dialog.reject();
    });
    return dialog.Execute(m);
}

// Types key by key, as the learner would; QTest knows no keys for umlauts, so those go in as
// key events that carry only their text.
void TypeInto(QLineEdit* edit, const QString& text) {
    // The old text is removed by key as well, so the edit sees nothing but user input.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar ch : text) {
        // ASCII goes through keyClick, the rest through hand-made events: "Z" (0x5A) takes this
        // branch, "ö" (0xF6) does not.
        if (ch.unicode() < 0x80) {
            QTest::keyClick(edit, static_cast<char>(ch.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        // sendEvent delivers before it returns and does not take ownership, so the events can live
        // on the stack.
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

QRect At(int x, int y, int w, int h) {
    return QRect(x, y, w, h);
}

TEST(PointerNameDialog, LayoutAndCaption) {
    TF_dekl_z d;
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Zeigerdeklaration"));
    EXPECT_EQ(d.size(), QSize(285, 237));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_TRUE(d.font().bold());
    EXPECT_EQ(d.L_Namen->text(), QString::fromUtf8("Namen der Zeiger:"));
    EXPECT_EQ(d.L_Namen->pos(), QPoint(32, 8));
    // Rows lie 32 pixels apart: row 1 is at y = 40, row 2 at y = 72.
    for (int i = 1; i <= PointerCount; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        EXPECT_EQ(d.I_Zeiger[k]->geometry(), At(16, 8 + 32 * i, 19, 19)) << i;
        EXPECT_EQ(d.E_NameZeiger[k]->geometry(), At(56, 8 + 32 * i, 121, 24)) << i;
    }
    EXPECT_EQ(d.BB_OK->geometry(), At(192, 8, 85, 27));
    EXPECT_EQ(d.BB_Abbrechen->geometry(), At(192, 48, 85, 27));
    EXPECT_EQ(d.BB_Abbrechen->text(), QString::fromUtf8("Abbrechen"));
    EXPECT_TRUE(d.BB_OK->isDefault());
}

TEST(PointerNameDialog, EachRowShowsItsPointersColour) {
    TF_dekl_z d;
    const QRgb colours[] = {0x00FF00, 0xFF0000, 0xFFFF00, 0x0000FF, 0x008080, 0x00FFFF};
    for (int i = 1; i <= PointerCount; ++i) {
        const QImage img = d.I_Zeiger[static_cast<std::size_t>(i - 1)]->pixmap().toImage();
        // The sample is the middle of a 19 by 19 picture. pixel() also returns alpha in the top
        // byte, which the mask removes: 0xFF00FF00 becomes 0x00FF00.
        EXPECT_EQ(img.pixel(9, 9) & 0xFFFFFF, colours[i - 1]) << i;
    }
}

TEST(PointerNameDialog, RowsShownByKind) {
    struct TCase {
        TStructureKind Kind;
        // Only rows 2 and 3 depend on the kind; the others are expected for every kind in the
        // table.
        bool Row2, Row3;
    };
    const TCase cases[] = {{skTree, false, false},
                           {skList, true, true},
                           {skQueue, true, false},
                           {skStack, false, false},
                           {skGeneralList, true, true}};
    // One dialog serves all cases, so Load must also bring back rows that an earlier kind has
    // hidden: the tree hides rows 2 and 3, and the list after it needs both.
    TF_dekl_z d;
    for (const TCase& t : cases) {
        d.Load(ModelOf(t.Kind));
        const bool expected[] = {true, t.Row2, t.Row3, true, true, true};
        for (int i = 1; i <= PointerCount; ++i) {
            const auto k = static_cast<std::size_t>(i - 1);
            // isHidden() rather than isVisible(), because the dialog is never shown here and its
            // children would all count as invisible.
            EXPECT_EQ(!d.E_NameZeiger[k]->isHidden(), expected[k]) << t.Kind << " row " << i;
            EXPECT_EQ(!d.I_Zeiger[k]->isHidden(), expected[k]) << t.Kind << " row " << i;
        }
    }
}

TEST(PointerNameDialog, OkStoresTheFirstTenCharactersOfEveryEdit) {
    TF_dekl_z d;
    TModelState m = ModelOf(skStack); // rows 2 and 3 hidden, names empty
    m.PointerName(2) = "Versteckt";
    const auto names = RunScripted(d, m, [&] {
        EXPECT_EQ(d.focusWidget(), d.E_NameZeiger[0]);
        EXPECT_EQ(d.E_NameZeiger[0]->text(), QString::fromUtf8("Top"));
        // Twelve characters, of which "Zwölfzeich" remains. The cut counts characters, not UTF-8
        // bytes, where "ö" would take two.
        TypeInto(d.E_NameZeiger[0], QString::fromUtf8("Zwölfzeichen"));
        TypeInto(d.E_NameZeiger[4], QString::fromUtf8("Zähler"));
        QTest::mouseClick(d.BB_OK, Qt::LeftButton);
    });
    // Stops the test here if there is no result, since an empty optional must not be dereferenced.
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ((*names)[0].Str(), "Zw\xF6lfzeich");
    EXPECT_EQ((*names)[1].Str(), "Versteckt"); // hidden, but still holds what was put in
    EXPECT_EQ((*names)[3].Str(), "Hilf_1");
    EXPECT_EQ((*names)[4].Str(), "Z\xE4hler");
    EXPECT_EQ((*names)[5].Str(), "Hilf_3");
}

TEST(PointerNameDialog, CancelAndEscapeReturnNothing) {
    TF_dekl_z d;
    const TModelState m = ModelOf(skList);
    EXPECT_FALSE(RunScripted(d, m, [&] {
                     // Typed before cancelling, so that text left over from this run would show in
                     // the third one as "Neu" instead of "Anfang".
                     TypeInto(d.E_NameZeiger[0], QString::fromUtf8("Neu"));
                     QTest::mouseClick(d.BB_Abbrechen, Qt::LeftButton);
                 }).has_value());
    EXPECT_FALSE(
        RunScripted(d, m, [&] { QTest::keyClick(d.E_NameZeiger[0], Qt::Key_Escape); }).has_value());
    // The next opening fills the edits from the model again.
    const auto names =
        RunScripted(d, m, [&] { QTest::keyClick(d.E_NameZeiger[0], Qt::Key_Return); });
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ((*names)[0].Str(), "Anfang");
}

TEST(PointerNameDialog, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    TF_dekl_z d;
    const auto names = RunScripted(d, ModelOf(skTree), [&] {
        // The Greek omega has no place in the code page and becomes "?", while the euro sign has
        // one, 0x80 as in Windows-1252.
        d.E_NameZeiger[0]->setText(QString::fromUtf8("a\u03A9b€"));
        d.BB_OK->click();
    });
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ((*names)[0].Str(), "a?b\x80");
}

TEST(TreeSuccessorDialog, LayoutAndCaption) {
    TF_Dekl_D d;
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Datenstruktur: Baum"));
    EXPECT_EQ(d.size(), QSize(278, 189));
    EXPECT_TRUE(d.font().bold());
    EXPECT_EQ(d.I_Baum->pos(), QPoint(16, 16));
    EXPECT_EQ(d.L_Links->text(), QString::fromUtf8("Name des linken Nachfolgers:"));
    EXPECT_EQ(d.L_Links->pos(), QPoint(48, 16));
    EXPECT_EQ(d.E_NameLinks->geometry(), At(88, 40, 121, 24));
    EXPECT_EQ(d.L_Rechts->text(), QString::fromUtf8("Name des rechten Nachfolgers:"));
    EXPECT_EQ(d.L_Rechts->pos(), QPoint(48, 80));
    EXPECT_EQ(d.E_NameRechts->geometry(), At(88, 104, 121, 24));
    EXPECT_EQ(d.BB_OK->geometry(), At(56, 144, 85, 27));
    EXPECT_EQ(d.BB_Abbrechen->geometry(), At(160, 144, 89, 27));
}

TEST(TreeSuccessorDialog, LeftIsSuccessorTwoInTheUpperField) {
    TF_Dekl_D d;
    const TModelState m = ModelOf(skTree);
    const auto names = RunScripted(d, m, [&] {
        EXPECT_EQ(d.E_NameLinks->text(), QString::fromUtf8("Links"));
        EXPECT_EQ(d.E_NameRechts->text(), QString::fromUtf8("Rechts"));
        // Fourteen characters, cut to the ten of "Kleinere_W"; "Größer" has six and stays whole.
        TypeInto(d.E_NameLinks, QString::fromUtf8("Kleinere_Werte"));
        TypeInto(d.E_NameRechts, QString::fromUtf8("Größer"));
        QTest::mouseClick(d.BB_OK, Qt::LeftButton);
    });
    ASSERT_TRUE(names.has_value());
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "e" would become part of \xDF.
    EXPECT_EQ((*names)[0].Str(), "Gr\xF6\xDF"
                                 "er");         // successor 1, the right one
    EXPECT_EQ((*names)[1].Str(), "Kleinere_W"); // successor 2, the left one
    EXPECT_FALSE(RunScripted(d, m, [&] { d.BB_Abbrechen->click(); }).has_value());
}

TEST(ListSuccessorDialog, Layout) {
    TF_dekl_l d;
    EXPECT_EQ(d.size(), QSize(263, 119));
    EXPECT_TRUE(d.font().bold());
    EXPECT_EQ(d.L_Name->text(), QString::fromUtf8("Name des Nachfolgers:"));
    EXPECT_EQ(d.L_Name->pos(), QPoint(64, 16));
    EXPECT_EQ(d.E_NameZeiger->geometry(), At(80, 40, 121, 24));
    EXPECT_EQ(d.BB_OK->geometry(), At(48, 80, 85, 27));
    EXPECT_EQ(d.BB_Abbrechen->geometry(), At(152, 80, 85, 27));
    // All four pictures share one spot, so no more than one may show at a time.
    for (QLabel* pic : {d.I_Liste, d.I_Schlange, d.I_Stapel, d.I_NoTyp})
        EXPECT_EQ(pic->pos(), QPoint(16, 16));
}

TEST(ListSuccessorDialog, CaptionAndPictureByKind) {
    struct TCase {
        TStructureKind Kind;
        const char* Caption;
        int Picture; // 0 Liste, 1 Schlange, 2 Stapel, 3 NoTyp
    };
    const TCase cases[] = {{skList, "Datenstruktur: Liste", 0},
                           {skQueue, "Datenstruktur: Schlange", 1},
                           {skStack, "Datenstruktur: Stapel", 2},
                           {skGeneralList, "Datenstruktur: Allgemein", 3}};
    // The dialog is reused, so each Load must hide the picture of the kind before it as well as
    // show its own.
    TF_dekl_l d;
    for (const TCase& t : cases) {
        d.Load(ModelOf(t.Kind));
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(t.Caption));
        const QLabel* pics[] = {d.I_Liste, d.I_Schlange, d.I_Stapel, d.I_NoTyp};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(!pics[k]->isHidden(), k == t.Picture) << t.Caption << " picture " << k;
    }
}

TEST(ListSuccessorDialog, OkReturnsSuccessorNameOneCut) {
    TF_dekl_l d;
    TModelState m = ModelOf(skQueue);
    // Gives the second successor a name too, so the test can tell that the edit shows the first
    // one, "Next".
    m.SuccessorName(2) = "Links";
    const auto name = RunScripted(d, m, [&] {
        EXPECT_EQ(d.E_NameZeiger->text(), QString::fromUtf8("Next"));
        EXPECT_EQ(d.focusWidget(), d.E_NameZeiger);
        TypeInto(d.E_NameZeiger, QString::fromUtf8("Nächster_Wert"));
        // Return pressed in the edit accepts the dialog just as a click on OK would.
        QTest::keyClick(d.E_NameZeiger, Qt::Key_Return);
    });
    ASSERT_TRUE(name.has_value());
    // "Nächster_Wert" has thirteen characters and loses the last three. The literal is split
    // because "c" is a hex digit and would extend the escape.
    EXPECT_EQ(name->Str(), "N\xE4"
                           "chster_W");
    EXPECT_FALSE(
        RunScripted(d, m, [&] { QTest::keyClick(d.E_NameZeiger, Qt::Key_Escape); }).has_value());
}

} // namespace
