/*
 * Answers the command line if it can; otherwise opens the calculator window and returns the event
 * loop's exit code.
 */
#include "CommandLine.h"
#include "U_io.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    // A negative status means carry on; 0 or more ends the program with that status, here before a
    // QApplication exists.
    if (const int status = AnswerBeforeTheToolkit(argc, argv, PondrikCommandLine); status >= 0)
        return status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pondrik"));
    QApplication::setApplicationVersion(QStringLiteral(PONDRIK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("pondrik"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/pondrik.svg")));
    if (const int status = Answer(ParseCommandLine(QApplication::arguments())); status >= 0)
        return status;
    // The toolkit's own texts (the input field's context menu) in German, where installed.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Installing takes no ownership, so this lives until main returns.
    QTranslator qtTexts;
    // QLocale() is the German default set just above.
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    TF_Taschenrechner window;
    window.show();
    return QApplication::exec();
}
