#pragma once

#include <QStringList>
#include <QTextStream>

// tovanel-cli: builds, checks and inspects data roots. Returns the process exit code; all
// output goes to the two streams so that tests can run commands in process.
int runCli(const QStringList& args, QTextStream& out, QTextStream& err);
