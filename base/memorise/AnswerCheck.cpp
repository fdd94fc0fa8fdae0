/*
 * Splits the aya and the answer into words, reduces each word to a comparison form and aligns the
 * two lists through a table of word edit costs. A walk back through that table, from its last cell
 * to its first, then labels the words. The reduced form also decides whether a run of characters
 * is a word at all, so the splitting depends on it too. The result carries the words as they were
 * written, not their reduced forms.
 */
#include "memorise/AnswerCheck.h"

#include "search/Windows1256.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char16_t tatweel = 0x0640;
constexpr char16_t bareAlef = 0x0627;

bool isBlank(QChar c) { return c.unicode() <= 32 || c.unicode() == 0x00A0 || c.isSpace(); }

bool isAlefForm(char16_t u)
{
    return u == 0x0622 || u == 0x0623 || u == 0x0625 || u == 0x0671 || u == 0x0672 || u == 0x0673;
}

// What an alignment costs so far: edits first, then the fewer right words the worse.
struct Cost {
    int edits = 0;
    int right = 0;
    // Smaller is better, so std::min() picks the best alignment: {1,0} comes before {2,5}, and
    // {2,1} before {2,0}.
    bool operator<(const Cost& o) const { return edits != o.edits ? edits < o.edits : right > o.right; }
};

} // namespace

QStringList AnswerCheck::wordsOf(const QString& text)
{
    QStringList words;
    QString word;
    auto flush = [&] {
        // The run is only tested in its reduced form; it is stored whole, with its marks and
        // punctuation.
        if (!comparable(word, true).isEmpty())
            words << word;
        word.clear();
    };
    for (QChar c : text) {
        if (isBlank(c))
            flush();
        else
            word += c;
    }
    // The last word may have no blank after it to end it.
    flush();
    return words;
}

QString AnswerCheck::comparable(const QString& word, bool withMarks)
{
    QString out;
    out.reserve(word.size());
    for (QChar c : word) {
        const char16_t u = c.unicode();
        if (u == tatweel)
            continue;
        // Marks must be dealt with before the letter test below, which would drop them as if they
        // were punctuation.
        if (Windows1256::isMark(c)) {
            // The text writes no sukun on a letter without a vowel and carries no small
            // Quranic signs or dagger alef, so those are not asked of the reader either.
            const bool silent = u == 0x0652 || u == 0x0670 || (u >= 0x06D6 && u <= 0x06ED);
            if (withMarks && !silent)
                out += c;
            continue;
        }
        if (!c.isLetterOrNumber())
            continue; // punctuation a reader may add, or a sign of the text
        out += (!withMarks && isAlefForm(u)) ? QChar(bareAlef) : c;
    }
    if (withMarks)
        out = out.normalized(QString::NormalizationForm_C);
    // Marks left with no letter to carry them make no word.
    if (std::none_of(out.cbegin(), out.cend(), [](QChar c) { return !Windows1256::isMark(c); }))
        out.clear();
    return out;
}

AnswerCheck AnswerCheck::compare(const QString& aya, const QString& answer, bool withMarks)
{
    const QStringList expected = wordsOf(aya);
    const QStringList written = wordsOf(answer);
    QStringList e, w;
    for (const QString& s : expected)
        e << comparable(s, withMarks);
    for (const QString& s : written)
        w << comparable(s, withMarks);

    const int n = int(e.size()), m = int(w.size());
    // cost[i][j]: the best alignment of the first i words of the aya with the first j written.
    std::vector<std::vector<Cost>> cost(n + 1, std::vector<Cost>(m + 1));
    for (int i = 1; i <= n; ++i)
        cost[i][0] = { i, 0 };
    for (int j = 1; j <= m; ++j)
        cost[0][j] = { j, 0 };
    // Aya A B C against written A C: cost[1][1] is {0,1}, B missing makes cost[2][1] {1,1}, and C
    // matching makes cost[3][2] {1,2}.
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= m; ++j) {
            const bool same = e[i - 1] == w[j - 1];
            Cost diagonal = cost[i - 1][j - 1];
            diagonal.edits += same ? 0 : 1;
            diagonal.right += same ? 1 : 0;
            Cost missing = cost[i - 1][j];
            ++missing.edits;
            Cost extra = cost[i][j - 1];
            ++extra.edits;
            cost[i][j] = std::min({ diagonal, missing, extra });
        }
    }

    AnswerCheck result;
    result.total = n;
    int i = n, j = m;
    // Each step finds a neighbour that explains the cell's cost, trying the diagonal first, then a
    // missing word. Aya A B against written B A ends at {2,1}: the diagonal would give {2,0}, so B
    // is missing, then A is right, then the first B is extra. Prepending restores the reading
    // order.
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0) {
            const bool same = e[i - 1] == w[j - 1];
            Cost diagonal = cost[i - 1][j - 1];
            diagonal.edits += same ? 0 : 1;
            diagonal.right += same ? 1 : 0;
            if (diagonal.edits == cost[i][j].edits && diagonal.right == cost[i][j].right) {
                result.words.prepend(
                    { same ? CheckedWord::Right : CheckedWord::Wrong, written[j - 1], expected[i - 1] });
                result.right += same ? 1 : 0;
                --i;
                --j;
                continue;
            }
        }
        if (i > 0) {
            const Cost& up = cost[i - 1][j];
            if (up.edits + 1 == cost[i][j].edits && up.right == cost[i][j].right) {
                result.words.prepend({ CheckedWord::Missing, {}, expected[i - 1] });
                --i;
                continue;
            }
        }
        // Here j is above 0: in column 0 the cost is {i,0}, which the missing-word step above
        // always explains.
        result.words.prepend({ CheckedWord::Extra, written[j - 1], {} });
        --j;
    }
    return result;
}

QString AnswerCheck::kindName(CheckedWord::Kind kind)
{
    switch (kind) {
    case CheckedWord::Right:
        return QStringLiteral("ok");
    case CheckedWord::Wrong:
        return QStringLiteral("wrong");
    case CheckedWord::Missing:
        return QStringLiteral("missing");
    case CheckedWord::Extra:
        return QStringLiteral("extra");
    }
    return {};
}

QString arabicIndicNumber(int n)
{
    QString s = QString::number(n);
    // Only digits are replaced, so a minus sign stays as it is: -12 keeps its sign before the two
    // new digits.
    for (QChar& c : s) {
        if (c >= u'0' && c <= u'9')
            c = QChar(char16_t(0x0660 + (c.unicode() - u'0')));
    }
    return s;
}
