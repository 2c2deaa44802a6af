/*
 * Pastes texts with line breaks into the dialogs' fields, the input dialog and a component's
 * content, and expects a single line each time. Paste puts the text on the real clipboard and
 * sends Ctrl+V, so the widget's own paste handling is what runs. The last test carries such a
 * content through saving and opening.
 */
#include "Dialogs.h"
#include "MainWindowFixture.h"
#include "U_Option.h"
#include "U_Passwort.h"
#include "U_dekl_d.h"
#include "U_dekl_l.h"
#include "U_dekl_z.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Pastes through the clipboard with Ctrl+V, over the whole text, as a learner would.
void Paste(QLineEdit* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    // With everything selected the paste replaces the old text, so one case leaves nothing behind
    // for the next.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

struct TPasteCase {
    const char* Pasted;
    const char* Kept;
};

// Line breaks turn into blanks, a CR LF pair into one; other control characters stay.
const TPasteCase PasteCases[] = {
    {"a\nb", "a b"},
    {"a\r\nb\rc", "a b c"},
    {"a\n\nb\n", "a  b "},
    {"x\ty\x01", "x\ty\x01"},
};

void ExpectEveryCase(QLineEdit* field, const char* what) {
    for (const TPasteCase& c : PasteCases) {
        Paste(field, QString::fromLatin1(c.Pasted));
        EXPECT_EQ(field->text().toStdString(), c.Kept) << what << " pasted " << c.Pasted;
    }
}

} // namespace

TEST(PastedLineBreaks, EveryDialogFieldKeepsItsTextOnOneLine) {
    TF_dekl_z pointers;
    TF_Dekl_D tree;
    TF_dekl_l list;
    TF_Passwort password;
    TF_Option options;
    // The first and the sixth field stand for the whole array of pointer names.
    ExpectEveryCase(pointers.E_NameZeiger[0], "pointer name");
    ExpectEveryCase(pointers.E_NameZeiger[5], "pointer name 6");
    ExpectEveryCase(tree.E_NameLinks, "left name");
    ExpectEveryCase(tree.E_NameRechts, "right name");
    ExpectEveryCase(list.E_NameZeiger, "successor name");
    ExpectEveryCase(password.E_Passwort, "password");
    ExpectEveryCase(options.E_Passwort, "new password");
}

TEST(PastedLineBreaks, TheInputDialogGivesTheTextOnOneLine) {
    QWidget owner;
    owner.show();
    TQtDialogs dialogs(&owner, "Modellprogramm \"Vostrel\"");
    // Queued beforehand because InputText blocks; the function runs inside the dialog's event loop
    // and must press OK, or the call would not return.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        Paste(box->findChild<QLineEdit*>(), QStringLiteral("a\r\nb"));
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("OK"))
                b->click();
    });
    EXPECT_EQ(dialogs.InputText("Wie soll der Inhalt lauten?"_cp1252, "7"_cp1252),
              std::optional<TCp1252String>("a b"_cp1252));
}

class PastedLineBreakWindowTest : public MainWindowTest {};

// A content pasted with a line break used to shift the file's lines: it would not open again.
TEST_F(PastedLineBreakWindowTest, APastedContentIsSavedAndOpensAgain) {
    Start();
    Click(Bar().SB_Anf);
    Plus(1);
    Paste(Canvas().ContentField(1), QStringLiteral("a\nb"));
    EXPECT_EQ(Model().Component(1).Content.Str(), "a b");
    // The script needs its answer before the action is triggered, as the window asks for the name
    // at once.
    Dialogs.SaveAnswers.push_back(PathIn("eingefuegt.zgr"));
    Window->Speichernunter1->trigger();
    ASSERT_TRUE(Dialogs.Errors.empty());

    // A new model comes in between, so the content found at the end can only have been read from
    // the file. The No is there in case the window asks about changes.
    Dialogs.ConfirmAnswers.push_back(TConfirmAnswer::No);
    Window->Neu1->trigger();
    Dialogs.OpenAnswers.push_back(PathIn("eingefuegt.zgr"));
    Window->ffnen1->trigger();
    EXPECT_TRUE(Dialogs.Errors.empty());
    EXPECT_EQ(Model().Component(1).Content.Str(), "a b");
}
