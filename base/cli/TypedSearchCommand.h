#pragma once

#include <QStringList>
#include <QTextStream>

// tovanel-cli typed-search ROOT [--exact] [--sura NAME] [--kinds LIST] [--json | --count] [--]
// TERM: the typed content search of the search window over the root's tables, one
// "itemname<TAB>id<TAB>text" line per row in the grid's order (sorted by item name), then
// "N results". LIST is a comma-separated list of check-box names (PCheck1,PCheck10,...); all
// kinds by default. --json: one object a line ({"item","id","text","spans"}); --count: the
// count alone. "--" ends the options. Exit code 0 with rows, 1 with none; an error that ended
// the walk goes to err after the rows found so far, and the exit code is 1.
class TypedSearchCommand {
public:
    // rest: the arguments after "typed-search". Usage faults throw std::invalid_argument,
    // store failures while opening StoreError.
    static int run(const QStringList& rest, QTextStream& out, QTextStream& err);
};
