// Pondrik's handbook: F1 opens it, and every link in it resolves.
#include "Handbuch.h"
#include "U_io.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <set>

TEST(PondrikHandbook, F1OpensTheHandbookWhoseLinksAllResolve) {
    TF_Taschenrechner window;
    window.show();
    QCoreApplication::processEvents();
    QTest::keyClick(window.E_Eingabe, Qt::Key_F1);
    THelpWindow* help = window.Handbook->Window();
    // Must stop the test here, because the following checks dereference the window.
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Page().fileName(), QStringLiteral("index.html"));
    EXPECT_FALSE(help->Browser()->toPlainText().trimmed().isEmpty());
    // F1 typed nothing into the field.
    EXPECT_EQ(window.E_Eingabe->text(), QStringLiteral("0"));

    const QString root = QString::fromLatin1(HelpRoot);
    // The capture ends at "#" as well as at the closing quote, so a link such as "seite.html#teil"
    // is checked as "seite.html".
    const QRegularExpression ref(QStringLiteral(R"re(href="([^"#]*))re"));
    // The start page counts as linked from the outset because F1 opens it, even if no page leads
    // back to it.
    std::set<QString> pages, linked{QStringLiteral("index.html")};
    // Visits the entries directly in the root, without descending into folders, so plain file
    // names can be compared with the link targets.
    for (QDirIterator it(root); it.hasNext();) {
        it.next();
        pages.insert(it.fileName());
        QFile f(it.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (auto m = ref.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
            const QString target = m.next().captured(1);
            EXPECT_TRUE(QFile::exists(root + QLatin1Char('/') + target))
                << it.fileName().toStdString() << " -> " << target.toStdString();
            linked.insert(target);
        }
    }
    EXPECT_EQ(pages, linked); // every page is reached, none is missing
}
