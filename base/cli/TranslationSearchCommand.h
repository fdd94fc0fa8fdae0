#pragma once

#include <QStringList>
#include <QTextStream>

// tovanel-cli search ROOT --translation LANG [--part] [--json|--count] TERM: the search in a
// translation of the search window, blind to case and Latin diacritics, whole words unless
// --part. One line per found aya, "SURA:AYA<tab>text" with each match between ⟦ and ⟧, then "N
// results". Exit 0 when found, 1 when nothing was found or the root lacks the translation, 2 on a
// usage fault.
// --json: one object a line (ref, sura, aya, text, spans of start and length); --count: the
// number of ayas found alone.
class TranslationSearchCommand {
public:
    static int run(const QStringList& rest, QTextStream& out, QTextStream& err);
};
