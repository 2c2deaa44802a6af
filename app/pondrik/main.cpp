#include "CommandLine.h"
#include "U_io.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace {

// Prints the command line's answer; returns the exit status, or -1 to go on and run.
int Answer(const TCommandLine& line) {
    switch (line.Action) {
    case TCommandLine::TAction::Run:
        return -1;
    case TCommandLine::TAction::Help:
    case TCommandLine::TAction::Version:
        std::fputs(line.Message.toLocal8Bit().constData(), stdout);
        return 0;
    case TCommandLine::TAction::Error:
        std::fputs(line.Message.toLocal8Bit().constData(), stderr);
        return 2;
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    // Help and version need no display: answered before the toolkit starts, unless the line also
    // holds the toolkit's own options, which only the application can take off.
    QStringList raw;
    for (int k = 0; k < argc; ++k)
        raw << QString::fromLocal8Bit(argv[k]);
    if (const TCommandLine early = ParseCommandLine(raw);
        early.Action == TCommandLine::TAction::Help ||
        early.Action == TCommandLine::TAction::Version)
        return Answer(early);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pondrik"));
    QApplication::setApplicationVersion(QStringLiteral(PONDRIK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("pondrik"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/pondrik.svg")));
    if (const int status = Answer(ParseCommandLine(QApplication::arguments())); status >= 0)
        return status;
    // The toolkit's own texts (the input field's context menu) in German, where installed.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    TF_Taschenrechner window;
    window.show();
    return QApplication::exec();
}
