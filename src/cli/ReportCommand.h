#pragma once

#include <QStringList>
#include <QTextStream>

// tovanel-cli report ROOT --content N37|N10|N38|N25|N39|N40|N41|N42|N43 --scope aya|sura|all
// [--at SURA:AYA] --pdf FILE: the aya report of the print menu written as a PDF file, without
// a window. --at names the aya whose aya or sura is printed (1:1 when left out). Prints
// "N pages written to FILE".
class ReportCommand {
public:
    // rest: the arguments after "report". Usage faults throw std::invalid_argument, store
    // failures StoreError; a PDF that cannot be written returns 1 with the reason on err.
    static int run(const QStringList& rest, QTextStream& out, QTextStream& err);
};
