/*
 * Measures a query against the word and character limits and returns a message for the first one
 * exceeded, or an empty string. Words are tested first, and a query exactly at a limit passes.
 */
#include "search/QueryLimits.h"

#include <QStringList>

namespace QueryLimits {

namespace {
// Only the space character separates words, and runs of spaces add none: "a  b" counts as 2.
int wordCount(const QString& query) { return int(query.split(u' ', Qt::SkipEmptyParts).size()); }
} // namespace

QString problem(const QString& query)
{
    if (const int words = wordCount(query); words > kMaxWords)
        return QStringLiteral("the query has %1 words; at most %2 are searched").arg(words).arg(kMaxWords);
    if (query.size() > kMaxCharacters)
        return QStringLiteral("the query has %1 characters; at most %2 are searched")
            .arg(query.size())
            .arg(kMaxCharacters);
    return {};
}

QString problemInArabic(const QString& query)
{
    if (wordCount(query) > kMaxWords)
        return QStringLiteral("نص البحث أطول من اللازم: يُبحث عن %1 كلمة على الأكثر").arg(kMaxWords);
    if (query.size() > kMaxCharacters)
        return QStringLiteral("نص البحث أطول من اللازم: يُبحث عن %1 حرف على الأكثر").arg(kMaxCharacters);
    return {};
}

} // namespace QueryLimits
