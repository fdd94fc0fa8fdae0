#pragma once

#include <QStringList>
#include <QTextStream>

// tovanel-cli fetch: downloads a catalogue source into the reader's content folder.
//   fetch ROOT --source ID [--suras A-B | --juz N] [--catalogue FILE] [--into DIR]
//   fetch --list [ROOT] [--catalogue FILE] [--into DIR]
// Exit 0 when every file is in place, 1 when some are not (listed), 2 on a usage error.
int fetchCommand(const QStringList& args, QTextStream& out, QTextStream& err);
