#pragma once

#include <QStringList>
#include <QTextStream>

// The commands of tovanel-cli. Returns the process exit code; all output goes to the two
// streams so that tests can run commands in process.
//
// Three commands need more than Qt Core: report lays out text with fonts (Qt Gui), recite
// plays through the sound stack (Qt Multimedia), fetch downloads (Qt Network). They live with
// the program (src/cli) and are handed in here; tovanel-cli itself links none of that, and
// leaves them to tovanel-cli-full, whose runCli (cli/CliCommands.h) hands them in.
struct OuterCommands {
    using Run = int (*)(const QStringList& rest, QTextStream& out, QTextStream& err);
    Run report = nullptr;
    Run recite = nullptr;
    Run fetch = nullptr;
};

// Whether `command` (the first argument) is one of the three.
bool isOuterCommand(const char* command);

int runCommandLine(const QStringList& args, QTextStream& out, QTextStream& err, const OuterCommands& outer);
