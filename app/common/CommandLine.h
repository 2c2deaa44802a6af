#pragma once

#include <QString>
#include <QStringList>

// What a program's command line asks of it: run (with a file to open, or none), print the help
// or the version, or give up on a malformed line.
struct TCommandLine {
    enum class TAction { Run, Help, Version, Error };
    TAction Action = TAction::Run;
    QString FileName; // as given; empty for none
    QString Message;  // the German text to print for Help, Version and Error
};

// What differs from one program to the other.
struct TCommandLineRules {
    QString Program; // "Vostrel"
    QString Version; // "1.0"
    QString Help;    // the answer to --help
    // The refusal of the file arguments given (at least one), or an empty text when the first
    // is to be opened.
    QString (*FileError)(const QStringList& files);
};

// args: the program name first, as QCoreApplication::arguments() gives it. The options are -h,
// --help, -v and --version.
TCommandLine ParseCommandLine(const QStringList& args, const TCommandLineRules& rules);

// Prints the command line's answer; returns the exit status, or -1 to go on and run.
int Answer(const TCommandLine& line);

// Help and version need no display: answered before the toolkit starts, unless the line also
// holds the toolkit's own options, which only the application can take off. The exit status, or
// -1 to start the toolkit.
int AnswerBeforeTheToolkit(int argc, char* argv[], const TCommandLineRules& rules);
