#pragma once

#include "app/common/CommandLine.h"

// Vostrel's command line: one model file or task to open, or none.
extern const TCommandLineRules VostrelCommandLine;

// args: the program name first, as QCoreApplication::arguments() gives it.
inline TCommandLine ParseCommandLine(const QStringList& args) {
    return ParseCommandLine(args, VostrelCommandLine);
}
