#include "CommandLine.h"

#include <QCommandLineParser>

#ifndef PONDRIK_VERSION
#define PONDRIK_VERSION "1.0"
#endif

namespace {

TCommandLine Failure(const QString& text) {
    return {TCommandLine::TAction::Error,
            QStringLiteral("Pondrik: %1\nMit \u201EPondrik --help\u201C erfahren Sie mehr.\n")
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
        return {TCommandLine::TAction::Help,
                QStringLiteral("Aufruf: Pondrik [Optionen]\n"
                               "Taschenrechner \u201EPondrik\u201C: ganzzahlige Ausdr\u00FCcke mit "
                               "Operanden- und Operatorenkeller auswerten.\n"
                               "\n"
                               "Optionen:\n"
                               "  -h, --help     zeigt diese Hilfe an\n"
                               "  -v, --version  zeigt die Versionsnummer an\n")};
    if (parser.isSet(version))
        return {TCommandLine::TAction::Version, QStringLiteral("Pondrik " PONDRIK_VERSION "\n")};
    if (!parser.positionalArguments().isEmpty())
        return Failure(
            QStringLiteral("Pondrik \u00F6ffnet keine Dateien; \u201E%1\u201C wird nicht "
                           "erwartet")
                .arg(parser.positionalArguments().first()));
    return {};
}
