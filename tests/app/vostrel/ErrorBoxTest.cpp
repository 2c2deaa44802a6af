/*
 * Checks how failures reach the user, in two halves. The first builds real message boxes, shows
 * them and measures the laid-out label against its text. The second wraps throwing actions in
 * Guarded and reads the resulting German text from a scripted dialog object, so no window opens
 * there.
 */
#include "Dialogs.h"
#include "ErrorGuard.h"
#include "MainWindowFixture.h"

#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>

namespace {

const QString Caption = QStringLiteral("Zeigermodell Vostrel");

struct TBoxCase {
    const char* Name;
    QString Message;
};

// Every message is shown whole: each line of the wrapped label fits its width, and the label is
// as tall as the wrapped text.
TEST(ErrorBox, ShowsTheWholeMessage) {
    const TBoxCase cases[] = {
        {"short", QStringLiteral("Division durch Null")},
        {"longer than the title",
         QStringLiteral("Zeile 11: 16 ist keine gültige Komponenten-Nummer (-1 bis 15)")},
        {"one long word",
         QStringLiteral("'%1' ist kein gültiger Integerwert").arg(QString(255, QLatin1Char('x')))},
        {"markup stays text", QStringLiteral("'<b>fett</b>' ist kein gültiger Integerwert")},
        {"many words", QStringLiteral("Wort ").repeated(200)},
    };
    for (const TBoxCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto box = MakeErrorBox(nullptr, Caption, c.Message);
        box->show();
        // Lets the pending show and layout events run, since the geometry read below is meaningful
        // only after them.
        QCoreApplication::processEvents();
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        // Stops the test here, before the pointer is dereferenced.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        QString shown = label->text();
        // Zero-width spaces may stand in the label as invisible break points, so they are taken
        // out before the comparison.
        shown.remove(QChar(0x200B));
        EXPECT_EQ(shown, c.Message);
        const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
        // The height of 100000 leaves width as the only limit: need is the text's full extent when
        // wrapped at the label's present width, and an unbreakable run would make it wider than
        // that.
        const QRect need = label->fontMetrics().boundingRect(
            QRect(0, 0, label->contentsRect().width(), 100000), flags, label->text());
        EXPECT_LE(need.width(), label->contentsRect().width());
        EXPECT_LE(need.height(), label->contentsRect().height());
        EXPECT_TRUE(box->rect().contains(label->geometry()));
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(Caption));
        box->close();
    }
}

struct TGuardCase {
    const char* Name;
    std::function<void()> Throw;
    std::string Shown;
};

TEST(Guarded, ShowsEveryFailureInGerman) {
    // The explicit length 6 carries the NUL into the string ("1", NUL, "junk"); the expected text
    // shows it as "?".
    const TGuardCase cases[] = {
        {"run-time error", [] { throw TRtlError::AccessDenied(); }, "Dateizugriff verweigert"},
        {"allocation failure", [] { throw std::bad_alloc(); }, "Zu wenig Arbeitsspeicher"},
        {"file-system error",
         [] { (void)std::filesystem::file_size("/nonexistent/vostrel/file.zgr"); },
         "Datei nicht gefunden"},
        {"logic error", [] { throw std::out_of_range("vector::at"); },
         "Interner Fehler: der Befehl wurde abgebrochen"},
        {"not even an exception", [] { throw 7; }, "Interner Fehler: der Befehl wurde abgebrochen"},
        {"control bytes from a file", [] { throw TRtlError::Convert(std::string("1\0junk", 6)); },
         "'1?junk' ist kein g\xC3\xBCltiger Integerwert"},
    };
    for (const TGuardCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Fresh for each case, so exactly one recorded error belongs to this throw.
        TScriptedDialogs dialogs;
        EXPECT_FALSE(Guarded(dialogs, c.Throw)());
        ASSERT_EQ(dialogs.Errors.size(), 1u);
        EXPECT_EQ(dialogs.Errors[0], c.Shown);
    }
    // The counterpart: an action that returns normally yields true and reports nothing.
    TScriptedDialogs dialogs;
    EXPECT_TRUE(Guarded(dialogs, [] {})());
    EXPECT_TRUE(dialogs.Errors.empty());
}

} // namespace
