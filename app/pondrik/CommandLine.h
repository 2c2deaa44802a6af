#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of Pondrik: run, print the help or the version, or give up.
struct TCommandLine {
    enum class TAction { Run, Help, Version, Error };
    TAction Action = TAction::Run;
    QString Message; // the German text to print for Help, Version and Error
};

// args: the program name first, as QCoreApplication::arguments() gives it.
TCommandLine ParseCommandLine(const QStringList& args);
