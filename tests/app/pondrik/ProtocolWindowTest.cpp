/*
 * Tests the protocol panel inside the real calculator window, working it through simulated typing
 * and clicks. The base fixture opens the window with dialogs that record errors and answer the
 * file question from a script, so no box blocks a test. The usual check sets the text the view
 * shows against the text of the calculator's own protocol, which has one more newline at the end.
 * Further tests cover the window's geometry, following the end, the picture on the screen, and
 * copying, saving and clearing.
 */
#include "WindowFixture.h"

#include "rtl/TextFile.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>

#include <vector>

namespace {

class ProtocolWindow : public CalculatorWindow {
protected:
    // The controls that must neither move nor be covered when the panel opens. The toggle and the
    // panel itself are left out, as they are checked against these.
    std::vector<QWidget*> FormControls() const {
        TF_Taschenrechner& w = *Window;
        return {w.Label1,   w.E_Eingabe,    w.B_Plus,      w.B_Minus,  w.B_Mal,   w.B_Durch,
                w.B_Gleich, w.B_Klammerauf, w.B_Klammerzu, w.B_Potenz, w.P_Clear, w.P_ClearAll,
                w.SG_ODK,   w.SG_OTK,       w.Label2,      w.Label3};
    }
    // Keeps the order of FormControls, so two results can be compared as a whole.
    std::vector<QRect> Geometries() const {
        std::vector<QRect> g;
        for (QWidget* c : FormControls())
            g.push_back(c->geometry());
        return g;
    }
    QString Shown() const { return Window->E_Protokoll->toPlainText(); }
    QString Protocol() const {
        return QString::fromStdString(Window->Calculator().Protocol().Text());
    }
    // 200 times 200 is 40000, more than the 32767 a signed 16-bit number holds, so the protocol
    // gets an overflow note. CopySaveAndClear needs it for its letter outside ASCII.
    void Calculate() {
        Type("200");
        Click(Window->B_Mal);
        Type("200");
        Click(Window->B_Gleich);
    }
};

TEST_F(ProtocolWindow, ToggleLiesInTheFreeSpaceAndTheWindowGrowsToTheRight) {
    TF_Taschenrechner& w = *Window;
    const QRect toggle = w.B_Protokoll->geometry();
    // The closed form is 349 by 380; the toggle has to lie fully inside it and touch none of the
    // other controls.
    EXPECT_TRUE(QRect(0, 0, 349, 380).contains(toggle)) << toggle.x() << "," << toggle.y();
    for (QWidget* c : FormControls())
        EXPECT_FALSE(toggle.intersects(c->geometry())) << c->metaObject()->className();
    EXPECT_FALSE(w.P_Protokoll->isVisible());

    const std::vector<QRect> before = Geometries();
    Type("4");
    Click(w.B_Protokoll);
    EXPECT_TRUE(w.P_Protokoll->isVisible());
    EXPECT_EQ(w.size(), QSize(349 + TF_Taschenrechner::ProtocolWidth, 380));
    EXPECT_GE(w.P_Protokoll->x(), 349);
    EXPECT_TRUE(w.rect().contains(w.P_Protokoll->geometry()));
    EXPECT_EQ(Geometries(), before);
    EXPECT_EQ(w.B_Protokoll->geometry(), toggle);
    // Typing goes on where it was.
    EXPECT_EQ(QApplication::focusWidget(), w.E_Eingabe);
    // Reads "42" only if opening the panel left the cursor after the 4. Had the field selected its
    // text on getting the focus back, the 2 would have replaced it.
    Type("2");
    EXPECT_EQ(w.E_Eingabe->text(), "42");

    Click(w.B_Protokoll);
    EXPECT_FALSE(w.P_Protokoll->isVisible());
    EXPECT_EQ(w.size(), QSize(349, 380));
    EXPECT_EQ(Geometries(), before);
}

TEST_F(ProtocolWindow, ViewFollowsEveryKeyAndShowsAFailureBeforeItsBox) {
    TF_Taschenrechner& w = *Window;
    // With an empty protocol there is nothing to copy, save or clear.
    for (QPushButton* b : {w.B_Kopieren, w.B_Speichern, w.B_Leeren})
        EXPECT_FALSE(b->isEnabled());
    Calculate(); // while the view is hidden; shown, it catches up
    Click(w.B_Protokoll);
    EXPECT_EQ(Shown() + "\n", Protocol());
    EXPECT_TRUE(w.B_Kopieren->isEnabled());
    Click(w.P_Clear); // a new section
    QString shownAtTheBox;
    // Runs inside ShowError, at the moment the box would be open, and so catches what the learner
    // sees behind it. The later comparison with the full protocol shows that the failure was
    // already there and nothing came after.
    Dialogs->OnError = [&] { shownAtTheBox = Shown(); };
    Type("5");
    Click(w.B_Durch);
    Type("0");
    Click(w.B_Gleich);
    ASSERT_EQ(Errors, QStringList{"Division durch Null"});
    EXPECT_EQ(shownAtTheBox + "\n", Protocol());
    EXPECT_TRUE(shownAtTheBox.endsWith("Fehler bei 5 div 0: Division durch Null; "
                                       "Operandenkeller danach leer; Operatorenkeller danach leer"))
        << shownAtTheBox.toStdString();
    // The one blank line is the section break from P_Clear.
    EXPECT_EQ(Shown().count("\n\n"), 1);
}

// Long wrapped lines make the view lay out again, narrower, once its scroll bar appears; it
// keeps following the end all the same, and stops when the learner scrolls back. What the screen
// shows of the bar and of the lines, old ones too, is what they draw afresh, however seldom they
// are repainted.
TEST_F(ProtocolWindow, FollowsTheEndUntilScrolledBackAndShowsWhatItDraws) {
    TF_Taschenrechner& w = *Window;
    Click(w.B_Protokoll);
    QScrollBar* scroll = w.E_Protokoll->verticalScrollBar();
    const auto onScreen = [&](QWidget* part) {
        // Takes what is really on the screen and cuts out the part by its place in the window. The
        // grab in drawn paints the part anew instead, so a region that was not repainted when it
        // should have been shows up as a difference.
        const QImage screen = w.screen()->grabWindow(w.winId()).toImage();
        return screen.copy(QRect(part->mapTo(&w, QPoint(0, 0)), part->size()))
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto drawn = [](QWidget* part) {
        return part->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto barOnScreen = [&] { return onScreen(scroll); };
    for (int key = 0; key < 80; ++key) {
        // The field may still hold text from the round before; selecting it makes the typing
        // replace it.
        w.E_Eingabe->selectAll();
        Type("3^2147483647");
        QTest::keyClick(w.E_Eingabe, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(scroll->value(), scroll->maximum()) << "after key " << key;
        // Compares pictures after every tenth key only, eight times in 80, while the scroll
        // position is checked after each one.
        if (key % 10 == 9) {
            EXPECT_EQ(barOnScreen(), drawn(scroll)) << "after key " << key;
        }
    }
    // Ensures that five back from the end is a position above 0 and truly away from the end.
    ASSERT_GT(scroll->maximum(), 5);
    const int back = scroll->maximum() - 5;
    scroll->setValue(back);
    Type("1");
    QTest::keyClick(w.E_Eingabe, Qt::Key_Return);
    QApplication::processEvents();
    // The new line extends the range, but the value has to stay where the learner put it.
    EXPECT_EQ(scroll->value(), back);
    EXPECT_EQ(barOnScreen(), drawn(scroll));
    QWidget* lines = w.E_Protokoll->viewport();
    EXPECT_EQ(onScreen(lines), drawn(lines));
    // Jumping to the top brings back the oldest lines, which have been out of sight for long.
    scroll->setValue(0);
    QApplication::processEvents();
    EXPECT_EQ(onScreen(lines), drawn(lines));
}

TEST_F(ProtocolWindow, CopySaveAndClear) {
    TF_Taschenrechner& w = *Window;
    Click(w.B_Protokoll);
    Calculate();
    const QString protocol = Protocol();
    ASSERT_TRUE(protocol.contains(QString::fromUtf8("16-Bit-\xC3\x9C"
                                                    "berlauf")));
    Click(w.B_Kopieren);
    EXPECT_EQ(QApplication::clipboard()->text(), protocol);

    // Saved as UTF-8 over an older file, through a temporary file that does not stay behind.
    QTemporaryDir dir;
    // A blank and a letter outside ASCII in the name test the way through the file name's encoding
    // too.
    const QString name = dir.filePath(QString::fromUtf8("Stunde \xC3\xBC.txt"));
    {
        // The inner block closes the file, and so writes its contents out, before the save
        // replaces it.
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    Dialogs->SaveAnswer = name;
    Click(w.B_Speichern);
    EXPECT_EQ(Dialogs->SaveAsked, 1);
    // Compares raw bytes, so both the encoding and the line ends have to match exactly.
    EXPECT_EQ(ReadFileBytes(QFile::encodeName(name).toStdString()), protocol.toStdString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(name).fileName()});

    // Cancelled: nothing written. Into a folder that does not exist: the error is shown.
    Click(w.P_ClearAll);
    // An empty answer is what the dialog gives when the user cancels.
    Dialogs->SaveAnswer.reset();
    Click(w.B_Speichern);
    // Here protocol is still the text taken before P_ClearAll, which the file has to keep.
    EXPECT_EQ(ReadFileBytes(QFile::encodeName(name).toStdString()), protocol.toStdString());
    EXPECT_TRUE(Errors.isEmpty());
    Dialogs->SaveAnswer = dir.filePath("fehlt/Protokoll.txt");
    Click(w.B_Speichern);
    EXPECT_EQ(Errors, QStringList{"Datei nicht gefunden"});

    Click(w.B_Leeren);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Protocol(), "");
    EXPECT_FALSE(w.B_Leeren->isEnabled());
    // The stacks are untouched, and the protocol starts afresh with the next key.
    Type("3");
    Click(w.B_Plus);
    EXPECT_EQ(Shown() + "\n", Protocol());
    EXPECT_TRUE(Shown().startsWith(QString::fromUtf8("Taste \xE2\x80\x9E+\xE2\x80\x9C: 3 auf")));
    // BottomUp joins all non-empty cells, so "3" also says that no other operand is on the stack.
    EXPECT_EQ(BottomUp(w.SG_ODK), "3");
}

} // namespace
