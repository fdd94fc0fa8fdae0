#pragma once

#include <QString>

// What a root holds for one aya ("2:255"): its id, names, juz/hizb/quarter, text, and which
// linked fields have content.
class AyaSummary {
public:
    static QString describe(const QString& root, const QString& place);
};
