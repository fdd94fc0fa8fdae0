#pragma once

#include <QStringList>
#include <QTextStream>

// tovanel-cli memorise check ROOT SURA:AYA --answer TEXT [--with-marks] [--json]: the word by
// word comparison of an aya written from memory. One line per word, tab-separated:
// ok|wrong|missing|extra, the word written, the aya's word; then "score RIGHT/WORDS".
// Exit 0 when compared, 1 when the root has no such aya, 2 for a usage fault.
class MemoriseCommand {
public:
    // rest: the arguments after "memorise". Usage faults throw std::invalid_argument, store
    // failures StoreError.
    static int run(const QStringList& rest, QTextStream& out, QTextStream& err);
};
