#include "cli/CliCommands.h"

#include "cli/CommandLine.h"
#include "cli/FetchCommand.h"
#include "cli/ReciteCommand.h"
#include "cli/ReportCommand.h"

int runCli(const QStringList& args, QTextStream& out, QTextStream& err)
{
    static const OuterCommands outer { &ReportCommand::run, &ReciteCommand::run, &fetchCommand };
    return runCommandLine(args, out, err, outer);
}
