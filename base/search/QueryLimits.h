#pragma once

#include <QString>

// How long a search query may be. Far beyond any aya (the longest has some 130 words), well
// inside what the table store can match: a longer query is refused at once with a plain
// message, instead of the store's own error after seconds of work.
namespace QueryLimits {

inline constexpr int kMaxCharacters = 2000;
inline constexpr int kMaxWords = 200;

// Empty when the query may be searched; else why not, in English (for the command line) or
// in Arabic (for the windows).
QString problem(const QString& query);
QString problemInArabic(const QString& query);

} // namespace QueryLimits
