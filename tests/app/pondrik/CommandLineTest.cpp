/*
 * Checks that ParseCommandLine turns an argument list into an action and a message, without
 * starting the program.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

// The first entry of each list is the program name and does not count as an argument: alone it
// means Run, while a file name after it is refused and quoted in the message.
TEST(PondrikCommandLine, AnswersHelpAndVersionAndRefusesArguments) {
    using TAction = TCommandLine::TAction;
    const QString prog = QStringLiteral("Pondrik");
    const struct {
        QStringList Args;
        TAction Action;
        const char* MessagePart;
    } cases[] = {
        {{prog}, TAction::Run, ""},
        {{prog, QStringLiteral("--help")}, TAction::Help, "Aufruf: Pondrik"},
        {{prog, QStringLiteral("-v")}, TAction::Version, "Pondrik 1.0"},
        {{prog, QStringLiteral("rechnung.txt")}, TAction::Error, "\u201Erechnung.txt\u201C"},
        {{prog, QStringLiteral("-x")}, TAction::Error, "unbekannte Option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.join(QLatin1Char(' ')).toStdString());
        const TCommandLine line = ParseCommandLine(c.Args);
        EXPECT_EQ(line.Action, c.Action);
        EXPECT_TRUE(line.Message.contains(QString::fromUtf8(c.MessagePart)))
            << line.Message.toStdString();
    }
}
