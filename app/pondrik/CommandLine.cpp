/*
 * Supplies Pondrik's name, version, help text and file refusal to the shared command line parser.
 */
#include "CommandLine.h"

#ifndef PONDRIK_VERSION
#define PONDRIK_VERSION "1.0"
#endif

namespace {

// Needs at least one file because of first(); the text is never empty, so no file is ever
// accepted.
QString FileError(const QStringList& files) {
    return QStringLiteral("Pondrik \u00F6ffnet keine Dateien; \u201E%1\u201C wird nicht erwartet")
        .arg(files.first());
}

} // namespace

const TCommandLineRules PondrikCommandLine{
    QStringLiteral("Pondrik"), QStringLiteral(PONDRIK_VERSION),
    QStringLiteral("Aufruf: Pondrik [Optionen]\n"
                   "Taschenrechner \u201EPondrik\u201C: ganzzahlige Ausdr\u00FCcke mit "
                   "Operanden- und Operatorenkeller auswerten.\n"
                   "\n"
                   "Optionen:\n"
                   "  -h, --help     zeigt diese Hilfe an\n"
                   "  -v, --version  zeigt die Versionsnummer an\n"),
    FileError};
