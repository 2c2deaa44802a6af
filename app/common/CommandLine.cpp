/*
 * Reads the arguments into one action with its text, and turns that action into output and an exit
 * status. AnswerBeforeTheToolkit runs the same parse on the raw arguments but acts on help and
 * version alone; errors and normal runs yield -1 there.
 */
#include "app/common/CommandLine.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

// The toolkit's own error texts are English; these are the program's.
TCommandLine Failure(const TCommandLineRules& rules, const QString& text) {
    return {TCommandLine::TAction::Error,
            {},
            QStringLiteral("%1: %2\nMit \u201E%1 --help\u201C erfahren Sie mehr.\n")
                .arg(rules.Program, text)};
}

} // namespace

TCommandLine ParseCommandLine(const QStringList& args, const TCommandLineRules& rules) {
    QCommandLineParser parser;
    // A word after one dash is a long option: -help means --help, while -hv is the unknown option
    // hv, not -h with -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(args)) {
        const QStringList unknown = parser.unknownOptionNames();
        // A parse can also fail with no unknown name, as when a flag is given a value (--help=x).
        if (!unknown.isEmpty())
            return Failure(rules,
                           QStringLiteral("unbekannte Option \u201E%1\u201C").arg(unknown.first()));
        return Failure(rules, parser.errorText());
    }
    // Help is tested first, so a line with both -h and -v prints the help, and file arguments are
    // then not judged.
    if (parser.isSet(help))
        return {TCommandLine::TAction::Help, {}, rules.Help};
    if (parser.isSet(version))
        return {TCommandLine::TAction::Version,
                {},
                QStringLiteral("%1 %2\n").arg(rules.Program, rules.Version)};
    const QStringList files = parser.positionalArguments();
    TCommandLine result;
    if (!files.isEmpty()) {
        if (const QString error = rules.FileError(files); !error.isEmpty())
            return Failure(rules, error);
        result.FileName = files.first();
    }
    return result;
}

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

int AnswerBeforeTheToolkit(int argc, char* argv[], const TCommandLineRules& rules) {
    QStringList raw;
    for (int k = 0; k < argc; ++k)
        raw << QString::fromLocal8Bit(argv[k]);
    const TCommandLine early = ParseCommandLine(raw, rules);
    // An Error is not final here: -platform, for one, is unknown to this parser but belongs to the
    // toolkit.
    if (early.Action == TCommandLine::TAction::Help ||
        early.Action == TCommandLine::TAction::Version)
        return Answer(early);
    return -1;
}
