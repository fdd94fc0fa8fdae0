#pragma once

#include <QStringList>
#include <QTextStream>

// tovanel-cli with every command, the three that need the program's fonts, sound or network
// included (cli/CommandLine.h): what tovanel-cli-full runs, and what tests run in process.
// Returns the process exit code; all output goes to the two streams.
int runCli(const QStringList& args, QTextStream& out, QTextStream& err);
