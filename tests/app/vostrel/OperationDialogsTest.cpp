/*
 * Opens the real Qt dialogs behind TQtDialogs and looks at them while they are on the screen. Such
 * a call does not return until its box is closed, so a test first hands a script to WhenOpen and
 * then makes the call; the script runs inside the box's own event loop. There it reads the
 * widgets, and it may click a button, which sets the value the call returns. Owner is the parent
 * window for all of them and is also where the reuse test looks for dialogs already made.
 */
#include "Dialogs.h"
#include "U_Info.h"
#include "U_Option.h"
#include "U_Passwort.h"
#include "U_dekl_d.h"
#include "U_dekl_l.h"
#include "U_dekl_z.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The real input dialog and message boxes of the operations. The script runs on the open modal
// box; should it leave the box open, the box is closed, so a failing test cannot hang.
class OperationDialogsTest : public ::testing::Test {
protected:
    // Has to be called before the blocking call: a timer of 0 ms fires only once an event loop
    // runs, and that is the loop of the modal box. The script is copied into the lambda because
    // WhenOpen has returned by then. A failed ASSERT in the script leaves only the script, so the
    // closing step below is still reached.
    void WhenOpen(const std::function<void(QWidget*)>& script) {
        QTimer::singleShot(0, [script] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            script(box);
            // After a click on OK or Abbrechen the box is hidden already and its result stands;
            // rejecting is only for a box left open.
            if (box->isVisible())
                static_cast<QDialog*>(box)->reject();
        });
    }
    // Compares the whole text, so a button with an "&" in its text is found only if the "&" is
    // given too. Returns null when no button matches.
    static QPushButton* Button(QWidget* box, const char* text) {
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text))
                return b;
        return nullptr;
    }

    void SetUp() override {
        // A small window in the screen's corner: boxes centred on it would not be on the screen's
        // centre.
        Owner.setGeometry(20, 20, 200, 120);
        Owner.show();
    }

    // Declared before Dialogs, which takes its address, and therefore destroyed after it.
    QWidget Owner;
    TQtDialogs Dialogs{&Owner, "Modellprogramm \"Vostrel\""};
};

} // namespace

TEST_F(OperationDialogsTest, InputDialogShowsPromptAndProposalAndTakesAtMost255Characters) {
    // Windows-1252 in and out: \xFC is "ü".
    WhenOpen([](QWidget* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Eingabe"));
        const QList<QLabel*> labels = box->findChildren<QLabel*>();
        ASSERT_FALSE(labels.isEmpty());
        EXPECT_EQ(labels[0]->text(), QStringLiteral("Wie soll der Inhalt lauten? ü"));
        auto* field = box->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QStringLiteral("42"));
        EXPECT_EQ(field->maxLength(), 255);
        // The field itself cuts the 300 characters to 255, so a longer text cannot reach the
        // caller.
        field->setText(QString(300, QLatin1Char('a')));
        EXPECT_EQ(field->text().size(), 255);
        // Replaces the long text; this is what the call must return, with "ü" as the single byte
        // \xFC.
        field->setText(QStringLiteral("Grün"));
        ASSERT_NE(Button(box, "OK"), nullptr);
        QTest::mouseClick(Button(box, "OK"), Qt::LeftButton);
    });
    EXPECT_EQ(Dialogs.InputText("Wie soll der Inhalt lauten? \xFC"_cp1252, "42"_cp1252),
              std::optional<TCp1252String>("Gr\xFCn"_cp1252));

    WhenOpen([](QWidget* box) {
        ASSERT_NE(Button(box, "Abbrechen"), nullptr);
        QTest::mouseClick(Button(box, "Abbrechen"), Qt::LeftButton);
    });
    // Cancel yields no value at all, which a caller can tell from an empty text confirmed with OK.
    EXPECT_EQ(Dialogs.InputText("Frage"_cp1252, ""_cp1252), std::nullopt);
}

TEST_F(OperationDialogsTest, MessagesAreCentredOrAtTheCornerAndBreakAtTheCarriageReturn) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    WhenOpen([screen](QWidget* box) {
        auto* m = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->icon(), QMessageBox::Information);
        EXPECT_EQ(m->text(), QStringLiteral("<b>Das</b> Element existiert!"));
        // As plain text the tags in the message are shown as typed and do not turn "Das" bold.
        EXPECT_EQ(m->textFormat(), Qt::PlainText);
        // The sum of the horizontal and vertical distance may be 4 pixels, such as 2 and 2, which
        // leaves room for rounding. The owner's centre is near (119, 79), so a box centred there
        // fails on any usual screen.
        EXPECT_LE((box->geometry().center() - screen.center()).manhattanLength(), 4);
        QTest::mouseClick(Button(box, "OK"), Qt::LeftButton);
    });
    Dialogs.ShowInformation("<b>Das</b> Element existiert!"_cp1252);

    WhenOpen([](QWidget* box) {
        auto* m = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(m, nullptr);
        // The carriage return passed in below arrives in the box as a line feed.
        EXPECT_EQ(m->text(), QStringLiteral("Die Inorder-Ausgabe lautet:\n3 | 7 | 10"));
        EXPECT_EQ(box->pos(), QPoint(0, 0));
        QTest::mouseClick(Button(box, "OK"), Qt::LeftButton);
    });
    Dialogs.ShowInformationAtOrigin("Die Inorder-Ausgabe lautet:\r3 | 7 | 10"_cp1252);
}

// The dialogs of that class the owner holds.
template <class T> QList<QDialog*> DialogsOf(const QWidget& owner) {
    // Gathered as QDialog pointers so that the function has the same signature for all dialog
    // classes and fits into one column of the table below.
    QList<QDialog*> found;
    for (T* d : owner.findChildren<T*>())
        found << d;
    return found;
}

// The naming and teacher dialogs cost the start nothing: each is made at its first opening, as a
// child of the owner, and that one dialog opens again the next time.
TEST_F(OperationDialogsTest, DialogsAreMadeAtTheirFirstOpeningAndReused) {
    const TModelState m{};
    const struct {
        const char* Name;
        std::function<void(TQtDialogs&)> Open;
        QList<QDialog*> (*Made)(const QWidget&);
    } cases[] = {
        {"Zeiger", [&m](TQtDialogs& d) { d.PointerNamesDialog(m); }, &DialogsOf<TF_dekl_z>},
        {"Baum", [&m](TQtDialogs& d) { d.TreeSuccessorNamesDialog(m); }, &DialogsOf<TF_Dekl_D>},
        {"Liste", [&m](TQtDialogs& d) { d.ListSuccessorNameDialog(m); }, &DialogsOf<TF_dekl_l>},
        {"Passwort", [](TQtDialogs& d) { d.PasswordDialog(); }, &DialogsOf<TF_Passwort>},
        {"Optionen", [](TQtDialogs& d) { d.OptionsDialog(TOptionTable{}, TOptionPage::Allgemein); },
         &DialogsOf<TF_Option>},
        {"Info", [](TQtDialogs& d) { d.InfoDialog(); }, &DialogsOf<TF_Info>},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(c.Made(Owner).isEmpty());
        QDialog* first = nullptr;
        for (int opening = 0; opening < 2; ++opening) {
            QDialog* shown = nullptr;
            // The script only notes the box and leaves it open; WhenOpen then rejects it, which
            // lets Open return. Capturing shown by reference is fine because the script runs
            // during that call.
            WhenOpen([&shown](QWidget* box) { shown = qobject_cast<QDialog*>(box); });
            c.Open(Dialogs);
            ASSERT_NE(shown, nullptr);
            // Exactly one dialog of the class, and it is the one on the screen: a second opening
            // that made another would give a list of two.
            EXPECT_EQ(c.Made(Owner), QList<QDialog*>{shown});
            if (first == nullptr)
                first = shown;
            EXPECT_EQ(shown, first);
        }
    }
}

// A label shows its "&" as a shortcut only when it names a field; otherwise the "&" is seen.
TEST_F(OperationDialogsTest, FileDialogsShowNoStrayAmpersandAndNameTheFileType) {
    const std::function<void()> open[] = {[this] { Dialogs.OpenModelFileName(); },
                                          [this] { Dialogs.SaveModelFileName(); },
                                          [this] { Dialogs.ExportPictureFileName(); }};
    for (const auto& run : open) {
        QStringList labels;
        WhenOpen([&labels](QWidget* box) {
            for (const QLabel* l : box->findChildren<QLabel*>()) {
                // Hidden labels are left out, since only what the user sees counts.
                if (!l->isVisible())
                    continue;
                QString shown = l->text();
                // With a buddy, "Datei&typ:" is seen as "Dateityp:" and is noted that way; without
                // one the "&" stays in and fails the check below.
                if (l->buddy() != nullptr)
                    shown.remove(QLatin1Char('&'));
                labels << shown;
            }
        });
        run();
        EXPECT_TRUE(labels.contains(QStringLiteral("Dateityp:")))
            << labels.join(u'|').toStdString();
        for (const QString& l : labels)
            EXPECT_FALSE(l.contains(QLatin1Char('&'))) << l.toStdString();
    }
}
