/*
 * Supplies the fixed texts and the file-count check that the shared command line parser applies
 * for Vostrel. They are bundled into one constant, which the one-argument ParseCommandLine in the
 * header passes on.
 */
#include "CommandLine.h"

#ifndef VOSTREL_VERSION
// Used only when the build defines no version; a replacement must also be a string literal, since
// QStringLiteral takes it below.
#define VOSTREL_VERSION "1.0"
#endif

namespace {

// The toolkit's own help text is English; this is the program's.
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

// None or one file gives a null string, two or more give the message.
QString FileError(const QStringList& files) {
    return files.size() > 1 ? QStringLiteral("nur eine Modelldatei kann ge\u00F6ffnet werden")
                            : QString();
}

} // namespace

// HelpText() runs during static initialisation, so initialisers of globals in other source files
// must not read this constant.
const TCommandLineRules VostrelCommandLine{QStringLiteral("Vostrel"),
                                           QStringLiteral(VOSTREL_VERSION), HelpText(), FileError};
