#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of Vostrel: run (with a model file to open, or none), print the
// help or the version, or give up on a malformed line.
struct TCommandLine {
    enum class TAction { Run, Help, Version, Error };
    TAction Action = TAction::Run;
    QString FileName; // as given; empty for none
    QString Message;  // the German text to print for Help, Version and Error
};

// args: the program name first, as QCoreApplication::arguments() gives it.
TCommandLine ParseCommandLine(const QStringList& args);
