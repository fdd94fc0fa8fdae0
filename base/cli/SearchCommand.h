#pragma once

#include <QStringList>
#include <QTextStream>

// tovanel-cli search ROOT [--mode exact|part|phrase] [--or] [--marks] [--sura N] [--repeat]
// [--fold] [--prefixes] [--json | --count] [--] QUERY: the Quran text search of the search window, one
// "SURA:AYA" line per found aya in result order, then "N results" (and with --repeat "M matches").
// --fold and --prefixes: letter-form folding and attached particles (QuranSearchOptions).
// --regex PATTERN instead of a query: RegexSearch. --json: one object a line instead
// ({"ref","sura","aya","text","spans":[{"start","length"}]}, the spans those the window marks in the shown
// aya); --count: the count alone (with
// --repeat, the repeated matches). "--" ends the options. Exit code 0 with results, 1 with
// none. Notes on options that the query switched (a dash forces part-of-word, a query
// without marks searches without them) go to err.
class SearchCommand {
public:
    // rest: the arguments after "search". Usage faults throw std::invalid_argument, store
    // failures StoreError.
    static int run(const QStringList& rest, QTextStream& out, QTextStream& err);
};
