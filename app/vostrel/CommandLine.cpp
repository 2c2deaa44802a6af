#include "CommandLine.h"

#include <QCommandLineParser>

#ifndef VOSTREL_VERSION
#define VOSTREL_VERSION "1.0"
#endif

namespace {

// The toolkit's own help and error texts are English; these are the program's.
QString HelpText() {
    return QStringLiteral("Aufruf: Vostrel [Optionen] [DATEI.zgr | AUFGABE.zga]\n"
                          "Modellprogramm \u201EVostrel\u201C: Zeigerstrukturen aufbauen und "
                          "beobachten.\n"
                          "\n"
                          "Argumente:\n"
                          "  DATEI.zgr      Modelldatei, die nach dem Start ge\u00F6ffnet wird\n"
                          "  AUFGABE.zga    Aufgabe, die nach dem Start ge\u00F6ffnet wird\n"
                          "\n"
                          "Optionen:\n"
                          "  -h, --help     zeigt diese Hilfe an\n"
                          "  -v, --version  zeigt die Versionsnummer an\n"
                          "\n"
                          "Die Einstellungen der Lehrkraft liest Vostrel aus der Datei Vostrel.ini "
                          "im Arbeitsverzeichnis.\n");
}

TCommandLine Failure(const QString& text) {
    return {TCommandLine::TAction::Error,
            {},
            QStringLiteral("Vostrel: %1\nMit \u201EVostrel --help\u201C erfahren Sie mehr.\n")
                .arg(text)};
}

} // namespace

TCommandLine ParseCommandLine(const QStringList& args) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(args)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return Failure(QStringLiteral("unbekannte Option \u201E%1\u201C").arg(unknown.first()));
        return Failure(parser.errorText());
    }
    if (parser.isSet(help))
        return {TCommandLine::TAction::Help, {}, HelpText()};
    if (parser.isSet(version))
        return {
            TCommandLine::TAction::Version, {}, QStringLiteral("Vostrel " VOSTREL_VERSION "\n")};
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return Failure(QStringLiteral("nur eine Modelldatei kann ge\u00F6ffnet werden"));
    TCommandLine result;
    if (!files.isEmpty())
        result.FileName = files.first();
    return result;
}
