#include "CommandLine.h"
#include "ProgramIcon.h"
#include "ProgramStyle.h"
#include "U_Liste.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    if (const int status = AnswerBeforeTheToolkit(argc, argv, VostrelCommandLine); status >= 0)
        return status;
    QApplication app(argc, argv);
    UseProgramStyle();
    // ApplicationTitle heads the main window and the error box. It is not made the display
    // name, which the platform would append to every window title a second time.
    app.setApplicationName(QStringLiteral("Vostrel"));
    app.setApplicationVersion(QStringLiteral(VOSTREL_VERSION));
    app.setDesktopFileName(QStringLiteral("vostrel"));
    app.setProperty("Title", QString::fromUtf8(ApplicationTitle));
    app.setProperty("HelpFile", QString::fromLatin1(ApplicationHelpFile));
    const TCommandLine line = ParseCommandLine(QApplication::arguments());
    if (const int status = Answer(line); status >= 0)
        return status;
    // Every window of the program, the dialogs and message boxes too, carries its icon.
    app.setWindowIcon(ProgramIcon());

    // The toolkit's own texts (file dialog, context menus of edit fields) in German, where the
    // translations are installed.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);

    // The main window first; it runs its set-up once it is on the screen, and then opens the
    // file named on the command line.
    TF_Zeiger window;
    if (!line.FileName.isEmpty())
        window.OpenAtStart(line.FileName.toUtf8().toStdString());
    window.showMaximized();
    return app.exec();
}
