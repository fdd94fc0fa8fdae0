#pragma once

#include <QString>

// What a root holds for one aya ("2:255"): its id, names, juz/hizb/quarter, text, and which
// linked fields have content; its mushaf page when the root has the pages, and with a language
// code the aya's translation in it (an error when the root lacks that translation).
class AyaSummary {
public:
    static QString describe(const QString& root, const QString& place, const QString& translation = {});
};
