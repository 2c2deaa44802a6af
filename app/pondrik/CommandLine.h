#pragma once

#include "app/common/CommandLine.h"

// Pondrik's command line: it opens no files.
extern const TCommandLineRules PondrikCommandLine;

// args: the program name first, as QCoreApplication::arguments() gives it.
inline TCommandLine ParseCommandLine(const QStringList& args) {
    return ParseCommandLine(args, PondrikCommandLine);
}
