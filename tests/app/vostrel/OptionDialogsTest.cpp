/*
 * Plays a user at the password, options and information dialogs with synthetic clicks and keys,
 * then checks layout, returned values and what survives from one opening to the next. The dialogs
 * are modal, so WhileOpen queues a script that runs inside the execute call and hands on the
 * result once the dialog has closed. Several tests open one dialog object repeatedly, since
 * leftover text or focus shows only at a later opening. Expected widget texts are UTF-8 decoded by
 * U, whereas passwords come back as Windows-1252 bytes.
 */
#include "DeklCommon.h"
#include "ProgramIcon.h"
#include "U_Info.h"
#include "U_Option.h"
#include "U_Passwort.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Runs execute() on the dialog; the script works on the open dialog. Should the script not close
// it, the dialog is cancelled, so a failing test cannot hang.
template <class F> auto WhileOpen(QDialog& dialog, const std::function<void()>& script, F execute) {
    // The timer must be queued before execute(), which blocks: its zero delay runs out only when
    // the dialog's own event loop turns. The captures by reference hold because that loop runs
    // while this function is still on the stack.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(dialog.isVisible());
        script();
        // An ASSERT that fails inside the script leaves only the script's lambda, so control still
        // arrives here and the dialog gets closed.
        if (dialog.isVisible())
            dialog.reject();
    });
    return execute();
}

// Key by key; characters QTest has no key for go in as key events that carry only their text.
void Type(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        // In "Grün" the letters G, r and n take the keyClick path, while ü (0xFC) is not ASCII and
        // goes through the hand-made events below.
        if (ch.unicode() < 0x80) {
            QTest::keyClick(w, static_cast<char>(ch.unicode()));
            continue;
        }
        // A line edit inserts the text a key event carries, so the unknown key code does not
        // matter. sendEvent delivers before it returns, which lets both events live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// A click on the box's indicator: a check box takes clicks only on the indicator and the caption.
void ClickBox(QCheckBox* box) {
    // The point lies 6 pixels from the left edge at half height, where the indicator is drawn. The
    // middle of a wide box could miss both indicator and caption and toggle nothing.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Every box on, each caption "Option n" padded to 20 characters as the options file gives it.
TOptionTable AllOn() {
    TOptionTable t;
    for (int n = 0; n < OptionCount; ++n) {
        std::string caption = "Option " + std::to_string(n);
        // resize() pads with blanks: "Option 70" has 9 characters and gets 11 more. The Load test
        // relies on this to see that the padding is gone from the box's text.
        caption.resize(CaptionLength, ' ');
        t[static_cast<std::size_t>(n)].Caption.Assign(caption);
        t[static_cast<std::size_t>(n)].Allowed = 1;
    }
    return t;
}

// Password dialog.

TEST(PasswordDialog, Layout) {
    TF_Passwort d;
    EXPECT_EQ(d.windowTitle(), U("Passwort-Eingabe"));
    // 236 wide, or wider where the caption would not fit its title bar.
    EXPECT_EQ(d.size(), QSize(std::max(236, CaptionWidth(d.windowTitle()) + CaptionReserve), 93));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog, which the
    // absolute positions below depend on.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.L_Befehl->text(), U("Paßwort eingeben:"));
    EXPECT_EQ(d.L_Befehl->geometry(), QRect(8, 13, 113, 16));
    EXPECT_EQ(d.E_Passwort->geometry(), QRect(8, 27, 220, 20));
    EXPECT_EQ(d.OKBtn->text(), U("OK"));
    EXPECT_EQ(d.OKBtn->geometry(), QRect(66, 59, 77, 27));
    EXPECT_TRUE(d.OKBtn->isDefault());
    EXPECT_EQ(d.CancelBtn->text(), U("Abbruch"));
    EXPECT_EQ(d.CancelBtn->geometry(), QRect(152, 59, 77, 27));
}

TEST(PasswordDialog, TheEntryIsMaskedReturnedOnOkAndGoneAtTheNextOpening) {
    TF_Passwort d;
    // All four openings share the one dialog, so each also shows whether the one before left
    // anything behind. The result is the entry after OK and nullopt after a cancel.
    const auto run = [&](const std::function<void()>& script) {
        return WhileOpen(d, script, [&] { return d.Execute(); });
    };
    // The four typed characters show as four asterisks and come back as four bytes: ü is the
    // single byte 0xFC in Windows-1252, where UTF-8 would need two.
    EXPECT_EQ(run([&] {
                  EXPECT_EQ(d.focusWidget(), d.E_Passwort);
                  Type(d.E_Passwort, U("Grün"));
                  EXPECT_EQ(d.E_Passwort->displayText(), U("****"));
                  QTest::mouseClick(d.OKBtn, Qt::LeftButton);
              }),
              std::optional<std::string>("Gr\xFCn"));
    EXPECT_TRUE(d.E_Passwort->text().isEmpty()) << "nothing typed stays in the closed dialog";
    // Text typed before Abbruch must not come back as an entry, nor turn up again; the last
    // opening checks that the field is empty once more.
    EXPECT_EQ(run([&] {
                  EXPECT_TRUE(d.E_Passwort->text().isEmpty());
                  Type(d.E_Passwort, U("x"));
                  QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
              }),
              std::nullopt);
    // The line edit has no use for Escape, so the key passes up to the dialog, which cancels
    // itself.
    EXPECT_EQ(run([&] { QTest::keyClick(d.E_Passwort, Qt::Key_Escape); }), std::nullopt);
    // An empty entry is an entry too: it opens the options while the password is empty.
    EXPECT_EQ(run([&] {
                  EXPECT_TRUE(d.E_Passwort->text().isEmpty());
                  // Return in the field presses the default button, OK. The result is therefore an
                  // empty string, which callers must keep apart from the nullopt of a cancel.
                  QTest::keyClick(d.E_Passwort, Qt::Key_Return);
              }),
              std::optional<std::string>(""));
}

TEST(PasswordDialog, TheFieldTakesOnlyWhatWindows1252CanHold) {
    TF_Passwort d;
    QLineEdit* e = d.E_Passwort;
    // Both characters exist in Windows-1252, ä as 0xE4 and € as 0x80, although € lies far outside
    // Latin-1 in Unicode.
    Type(e, U("ä€"));
    Type(e, U("Ł中"));   // refused key by key
    e->insert(U("xŁy")); // a pasted text with one such character is refused whole
    e->insert(U("ß"));
    // Neither x nor y may appear: the refused insert leaves the earlier text as it was, and the ß
    // after it is still accepted.
    EXPECT_EQ(e->text(), U("ä€ß"));
}

// Options dialog.

TEST(OptionDialog, Layout) {
    TF_Option d;
    EXPECT_EQ(d.windowTitle(), U("Optionen"));
    EXPECT_EQ(d.size(), QSize(513, 320));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    // The tab widget fills the whole dialog, so the three buttons at y 282 lie over its lower
    // part. Each page has to keep that strip free, which the test on captions and buttons checks.
    EXPECT_EQ(d.TN_Optionen->geometry(), QRect(0, 0, 513, 320));
    QStringList tabs;
    for (int i = 0; i < d.TN_Optionen->count(); ++i)
        tabs << d.TN_Optionen->tabText(i);
    // The order matters beyond looks: a TOptionPage value is used directly as the tab index, so
    // moving a tab without the enumeration would open the wrong page.
    EXPECT_EQ(tabs, (QStringList{U("ADT Baum"), U("ADT Liste"), U("ADT Schlange"), U("ADT Stapel"),
                                 U("Allgemein"), U("Unterricht")}));
    // "Unterricht": one box per lesson mode, under its label.
    QCheckBox* stepping = d.Box(Opt::Schrittweise);
    ASSERT_NE(stepping, nullptr);
    EXPECT_EQ(stepping->parentWidget(), d.Page(TOptionPage::Unterricht));
    EXPECT_EQ(stepping->text(), U("Schrittweise Abläufe"));
    EXPECT_GT(stepping->y(), d.L_Unterricht->geometry().bottom());
    EXPECT_EQ(d.BB_Save->text(), U("Speichern"));
    EXPECT_EQ(d.BB_Save->geometry(), QRect(216, 282, 93, 27));
    EXPECT_FALSE(d.BB_Save->icon().isNull());
    EXPECT_EQ(d.BB_Cancel->text(), U("Abbruch"));
    EXPECT_EQ(d.BB_Cancel->geometry(), QRect(320, 282, 85, 27));
    EXPECT_EQ(d.BB_OK->text(), U("OK"));
    EXPECT_EQ(d.BB_OK->geometry(), QRect(416, 282, 85, 27));
    EXPECT_TRUE(d.BB_OK->isDefault());
    EXPECT_FALSE(d.BB_Save->isDefault());

    QWidget* general = d.Page(TOptionPage::Allgemein);
    EXPECT_EQ(d.L_Passwort->text(), U("Passwort:"));
    EXPECT_EQ(d.E_Passwort->parentWidget(), general);
    EXPECT_GT(d.E_Passwort->x(), 513 / 2);
    EXPECT_LT(d.E_Passwort->y(), 20);
    EXPECT_LT(d.L_Passwort->geometry().right(), d.E_Passwort->x());
    EXPECT_EQ(d.E_Passwort->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.L_Datenstrukturen->text(), U("Erlaubte Datenstrukturen:"));
    // I_Seite and Pages run in parallel: picture p belongs to page p.
    for (std::size_t p = 0; p < d.I_Seite.size(); ++p) {
        EXPECT_EQ(d.I_Seite[p]->parentWidget(), d.Pages[p]) << p;
        EXPECT_LT(d.I_Seite[p]->x() + d.I_Seite[p]->y(), 20) << "top left, page " << p;
        EXPECT_FALSE(d.I_Seite[p]->pixmap().isNull()) << p;
    }
}

TEST(OptionDialog, BoxesStandOnTheirPagesInFramedPanelsAtSixteenPixelSteps) {
    TF_Option d;
    // The OptionBoxes table drives the whole test, so a new entry there is checked by its role
    // without any change here.
    for (const TOptionBox& b : OptionBoxes) {
        SCOPED_TRACE(std::string(b.Name));
        QCheckBox* box = d.Box(b.Option);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->objectName().toStdString(), b.Name);
        EXPECT_TRUE(d.Page(b.Page)->isAncestorOf(box));
        // The dialog is never shown here, so isVisible() would be false for all boxes. isHidden()
        // tells whether a box was hidden explicitly, which is what the table states.
        EXPECT_EQ(box->isHidden(), b.Hidden);
        switch (b.Role) {
        case TOptionBoxRole::Group:
            // The group box stands over its panel.
            ASSERT_NE(d.Panel(b.Option), nullptr);
            EXPECT_EQ(d.Panel(b.Option)->isHidden(), b.Hidden);
            EXPECT_NE(d.Panel(b.Option)->frameShape(), QFrame::NoFrame);
            EXPECT_LE(box->geometry().bottom(), d.Panel(b.Option)->y());
            break;
        case TOptionBoxRole::Item: {
            EXPECT_EQ(box->parentWidget(), d.Panel(b.Group));
            // Items are numbered directly after their group, so the group's number plus one finds
            // the first item.
            const TOptionBox& first = *FindOptionBox(b.Group + 1); // each group's first item
            // Position follows the option number: the third item has a difference of 2 and must
            // stand 32 pixels below the first. A gap in the numbers would leave a gap in the
            // panel.
            EXPECT_EQ(box->y() - d.Box(first.Option)->y(), 16 * (b.Option - first.Option));
            EXPECT_LE(box->geometry().bottom(), d.Panel(b.Group)->contentsRect().bottom());
            break;
        }
        case TOptionBoxRole::Kind: {
            // Its picture beside it, on the same row.
            const QLabel* pic = d.I_ADT[static_cast<std::size_t>(b.Option - Opt::AdtBaum)];
            EXPECT_LT(pic->geometry().right(), box->x());
            // The point takes its x from the picture itself, so only the height is tested: the
            // middle of the box must fall within the picture's rows.
            EXPECT_TRUE(pic->geometry().contains(pic->x(), box->geometry().center().y()));
            EXPECT_FALSE(pic->pixmap().isNull());
            break;
        }
        }
    }
}

TEST(OptionDialog, CaptionsFitAndNothingLiesUnderTheButtons) {
    TF_Option d;
    d.show();
    QCoreApplication::processEvents();
    for (const TOptionBox& b : OptionBoxes) {
        if (b.Hidden)
            continue;
        SCOPED_TRACE(std::string(b.Name));
        const QCheckBox* box = d.Box(b.Option);
        EXPECT_LE(box->sizeHint().width(), box->width()) << "caption cut";
        // Boxes sit in nested parents, each with its own origin, so the lower edge is mapped to
        // the dialog before it is compared with the button's y.
        EXPECT_LT(box->mapTo(&d, QPoint(0, box->height())).y(), d.BB_Save->y());
        if (b.Role == TOptionBoxRole::Group) {
            EXPECT_LT(d.Panel(b.Option)->mapTo(&d, QPoint(0, d.Panel(b.Option)->height())).y(),
                      d.BB_Save->y());
        }
    }
}

TEST(OptionDialog, LoadShowsThePageTheStatesAndTheCaptionsOfTheTable) {
    TF_Option d;
    // One table covers the special cases: a padded caption, one with an ampersand, and an empty
    // one. The other entries keep their "Option n" text and stay on.
    TOptionTable t = AllOn();
    t[Opt::LoescheBlatt].Caption.Assign("Entferne Blatt      ");
    t[Opt::LoescheBlatt].Allowed = 0;
    // Qt reads a single & in a button's text as a shortcut mark and swallows it, so the dialog
    // must double it for the user to see one.
    t[Opt::HoleRaus].Caption.Assign("Raus & weg");
    t[Opt::AdtStack].Caption.Assign("");
    t[Opt::AdtStack].Allowed = 0;
    d.Load(t, TOptionPage::Schlange);
    EXPECT_EQ(d.TN_Optionen->currentIndex(), 2);
    EXPECT_EQ(d.Box(Opt::LoescheBlatt)->text(), U("Entferne Blatt"));
    EXPECT_FALSE(d.Box(Opt::LoescheBlatt)->isChecked());
    EXPECT_EQ(d.Box(Opt::HoleRaus)->text(), U("Raus && weg")); // shown as it stands
    EXPECT_EQ(d.Box(Opt::AdtStack)->text(), U("ADT Stapel"));  // no caption of its own
    // QueueGroup is option 70, and its caption arrives without the trailing blanks.
    EXPECT_EQ(d.Box(Opt::QueueGroup)->text(), U("Option 70"));
    EXPECT_TRUE(d.Box(Opt::QueueGroup)->isChecked());
    // Loading again into the same dialog must also move the page, first back to tab 0 and then to
    // tab 4.
    for (const TOptionPage page : {TOptionPage::Baum, TOptionPage::Allgemein}) {
        d.Load(t, page);
        EXPECT_EQ(d.TN_Optionen->currentIndex(), static_cast<int>(page));
    }
}

TEST(OptionDialog, GroupBoxesEnableTheirItemsWhichKeepTheirState) {
    TF_Option d;
    TOptionTable t = AllOn();
    // The group starts off while its four items are on, so the items must come up disabled but
    // still checked.
    t[Opt::QueueGroup].Allowed = 0;
    const int queueItems[] = {Opt::SchlangeLeer, Opt::HoleRaus, Opt::FuegeEin, Opt::LiesKopf};
    const auto itemsEnabled = [&](bool enabled) {
        // Enabled and checked are tested together: a group may only grey its items out. Clearing
        // them would lose the user's choice when the group comes back on.
        for (const int n : queueItems) {
            EXPECT_EQ(d.Box(n)->isEnabled(), enabled) << n;
            EXPECT_TRUE(d.Box(n)->isChecked()) << n;
        }
    };
    const TOptionChoice choice = WhileOpen(
        d,
        [&] {
            itemsEnabled(false); // the rule holds from the start
            EXPECT_TRUE(d.Box(Opt::StapelLeer)->isEnabled());
            ClickBox(d.Box(Opt::QueueGroup));
            itemsEnabled(true);
            ClickBox(d.Box(Opt::QueueGroup));
            itemsEnabled(false);
            EXPECT_TRUE(d.Box(Opt::StapelLeer)->isEnabled()) << "other groups untouched";
            EXPECT_TRUE(d.Box(Opt::QueueGroup)->isEnabled());
            // A mouse click needs a visible target, so the page with the kind boxes is brought to
            // the front first.
            d.TN_Optionen->setCurrentIndex(static_cast<int>(TOptionPage::Allgemein));
            ClickBox(d.Box(Opt::AdtQueue));
            itemsEnabled(false); // kind boxes have no group rule
            QTest::mouseClick(d.BB_OK, Qt::LeftButton);
        },
        [&] { return d.Execute(t, TOptionPage::Schlange); });
    EXPECT_EQ(choice.Button, TOptionButton::Ok);
    // The group was switched on and off again by the two clicks, so it comes back as it started.
    EXPECT_FALSE(choice.Checks[Opt::QueueGroup]);
    for (const int n : queueItems)
        EXPECT_TRUE(choice.Checks[n]) << "disabled, counted as shown: " << n;
    EXPECT_FALSE(choice.Checks[Opt::AdtQueue]);
    EXPECT_TRUE(choice.Checks[Opt::AdtStack]);
}

TEST(OptionDialog, TheClosingButtonAndTheNewPasswordComeBack) {
    struct TCase {
        const char* Name;
        std::function<void(TF_Option&)> Close;
        TOptionButton Button;
    };
    // Five ways lead to three results. Return and Escape are sent to the password field, where a
    // user's keys would land, and must count as OK and Abbruch.
    const TCase cases[] = {
        {"Speichern", [](TF_Option& d) { QTest::mouseClick(d.BB_Save, Qt::LeftButton); },
         TOptionButton::Save},
        {"OK", [](TF_Option& d) { QTest::mouseClick(d.BB_OK, Qt::LeftButton); }, TOptionButton::Ok},
        {"Return", [](TF_Option& d) { QTest::keyClick(d.E_Passwort, Qt::Key_Return); },
         TOptionButton::Ok},
        {"Abbruch", [](TF_Option& d) { QTest::mouseClick(d.BB_Cancel, Qt::LeftButton); },
         TOptionButton::Cancel},
        {"Escape", [](TF_Option& d) { QTest::keyClick(d.E_Passwort, Qt::Key_Escape); },
         TOptionButton::Cancel},
    };
    TF_Option d;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TOptionChoice choice = WhileOpen(
            d,
            [&] {
                EXPECT_TRUE(d.E_Passwort->text().isEmpty()) << "empty at every opening";
                d.E_Passwort->setFocus();
                Type(d.E_Passwort, U("Neu€"));
                EXPECT_EQ(d.E_Passwort->displayText(), U("****"));
                c.Close(d);
            },
            [&] { return d.Execute(AllOn(), TOptionPage::Allgemein); });
        EXPECT_EQ(choice.Button, c.Button);
        // After a cancel the typed password is dropped and the checks come back false, even though
        // the boxes were on. Callers must therefore look at Button before they use the other two.
        // Otherwise € arrives as the byte 0x80.
        EXPECT_EQ(choice.NewPassword, c.Button == TOptionButton::Cancel ? "" : "Neu\x80");
        EXPECT_EQ(choice.Checks[Opt::AdtBaum], c.Button != TOptionButton::Cancel);
        EXPECT_TRUE(d.E_Passwort->text().isEmpty());
    }
}

TEST(OptionDialog, ReturnAtTheNextOpeningPressesOkWhateverClosedItLast) {
    TF_Option d;
    const auto open = [&](const std::function<void()>& script) {
        return WhileOpen(d, script, [&] { return d.Execute(AllOn(), TOptionPage::Allgemein); })
            .Button;
    };
    EXPECT_EQ(open([&] { QTest::mouseClick(d.BB_Save, Qt::LeftButton); }), TOptionButton::Save);
    EXPECT_EQ(open([&] {
                  // A focused push button can take over as default button. Had the focus stayed on
                  // Speichern from the last opening, Return would save instead of pressing OK.
                  QWidget* focus = d.focusWidget();
                  ASSERT_NE(focus, nullptr);
                  EXPECT_NE(focus, d.BB_Save);
                  QTest::keyClick(focus, Qt::Key_Return);
              }),
              TOptionButton::Ok);
}

// Information dialog.

TEST(InfoDialog, LayoutAndIcon) {
    TF_Info d;
    EXPECT_EQ(d.windowTitle(), U("Infos"));
    EXPECT_EQ(d.size(), QSize(246, 213));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.P_Info->geometry(), QRect(8, 8, 225, 161));
    EXPECT_NE(d.P_Info->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(d.I_Programm->parentWidget(), d.P_Info);
    // The position is relative to the panel P_Info, the icon's parent, not to the dialog.
    EXPECT_EQ(d.I_Programm->geometry(), QRect(16, 16, 32, 32));
    // The icon is drawn, not an empty picture.
    const QImage icon = d.I_Programm->pixmap().toImage();
    ASSERT_FALSE(icon.isNull());
    // The middle of the 32 by 32 picture must not be fully transparent, which a pixmap that merely
    // exists could still be.
    EXPECT_GT(qAlpha(icon.pixel(16, 16)), 0);
    EXPECT_EQ(d.L_Produkt->text(), U("Modellprogramm \"Vostrel\""));
    EXPECT_EQ(d.L_Produkt->geometry(), QRect(64, 16, 151, 41));
    EXPECT_TRUE(d.L_Produkt->wordWrap());
    // Alignment is a set of flags that may hold a vertical part too, so the horizontal one is
    // masked out instead of compared whole.
    EXPECT_TRUE(d.L_Produkt->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(d.L_Version->text(), U("Version 1.0"));
    EXPECT_EQ(d.L_Version->geometry(), QRect(104, 56, 65, 13));
    EXPECT_TRUE(d.L_Version->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(d.BB_OK->geometry(), QRect(80, 176, 85, 27));
    WhileOpen(
        d, [&] { QTest::keyClick(d.BB_OK, Qt::Key_Return); },
        [&] {
            d.Execute();
            return 0;
        });
    EXPECT_FALSE(d.isVisible());
}

} // namespace
