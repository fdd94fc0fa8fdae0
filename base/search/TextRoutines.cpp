#include "search/TextRoutines.h"

#include "search/Windows1256.h"

#include <array>

namespace TextRoutines {

namespace {

constexpr char16_t kArabicComma = 0x060C;

enum class Collapse {
    Complete, // no two spaces stay adjacent
    OnePass // one pass of three-to-one, then one pass of two-to-one
};

struct CleanerRules {
    bool keepFullStopColonComma; // . : and the Arabic comma
    bool keepBrackets; // ( ) { }, set apart by spaces
    bool keepCircumflex; // ^
    Collapse collapse;
};

constexpr CleanerRules kSearchRules { true, true, false, Collapse::Complete };
constexpr CleanerRules kStoredRules { false, true, true, Collapse::OnePass };
constexpr CleanerRules kBookRules { false, false, true, Collapse::OnePass };

// Length a run of n spaces has after the collapsing passes. The passes never
// join two runs, since only spaces are removed, so each run can be reduced
// on its own: one non-overlapping pass of "   " -> " " leaves n/3 + n%3,
// then one pass of "  " -> " " halves that, rounding up.
int collapsedRun(int n, Collapse collapse)
{
    if (n == 0)
        return 0;
    if (collapse == Collapse::Complete)
        return 1;
    const int afterTriples = n / 3 + n % 3;
    return afterTriples / 2 + afterTriples % 2;
}

enum class Action : quint8 { Keep, Bracket, Drop, Space };

Action actionFor(QChar ch, const CleanerRules& rules)
{
    switch (Windows1256::charClass(ch)) {
    case Windows1256::CharClass::Letter:
        return Action::Keep;
    case Windows1256::CharClass::Mark:
        return Action::Drop;
    case Windows1256::CharClass::Other:
        break;
    }
    const char16_t u = ch.unicode();
    if (u >= '0' && u <= '9')
        return Action::Keep;
    switch (u) {
    case ' ':
        return Action::Space;
    case '(':
    case ')':
    case '{':
    case '}':
        return rules.keepBrackets ? Action::Bracket : Action::Space;
    case '.':
    case ':':
    case kArabicComma:
        return rules.keepFullStopColonComma ? Action::Keep : Action::Space;
    case '^':
        return rules.keepCircumflex ? Action::Keep : Action::Space;
    default:
        return Action::Space;
    }
}

// The cleaners run over every record of a table during a typed search, so
// each variant looks its actions up in a table. Letters and marks live only
// in the Latin-1 and Arabic pages; every other character becomes a space.
struct ActionTable {
    std::array<Action, 256> latin;
    std::array<Action, 256> arabic;

    explicit ActionTable(const CleanerRules& rules)
    {
        for (int low = 0; low < 256; ++low) {
            latin[low] = actionFor(QChar(char16_t(low)), rules);
            arabic[low] = actionFor(QChar(char16_t(0x0600 + low)), rules);
        }
    }

    Action operator[](char16_t u) const
    {
        switch (u & 0xFF00) {
        case 0x0000:
            return latin[u & 0xFF];
        case 0x0600:
            return arabic[u & 0xFF];
        default:
            return Action::Space;
        }
    }
};

// Maps, spaces the brackets, collapses and trims in one scan. Spaces are
// counted rather than written, and a run is written only once the next kept
// character shows it is not at either end (the trim would remove it).
QString clean(QStringView text, const CleanerRules& rules, const ActionTable& actions)
{
    // Each character gives at most itself, and a bracket two spaces more.
    qsizetype bound = text.size();
    if (rules.keepBrackets)
        for (const QChar ch : text)
            if (actions[ch.unicode()] == Action::Bracket)
                bound += 2;

    QString out(bound, Qt::Uninitialized);
    QChar* const begin = out.data();
    QChar* o = begin;
    int pendingSpaces = 0;

    auto writeRun = [&] {
        if (o != begin)
            for (int n = collapsedRun(pendingSpaces, rules.collapse); n > 0; --n)
                *o++ = QLatin1Char(' ');
        pendingSpaces = 0;
    };

    for (const QChar ch : text) {
        switch (actions[ch.unicode()]) {
        case Action::Keep:
            if (pendingSpaces)
                writeRun();
            *o++ = ch;
            break;
        case Action::Bracket:
            ++pendingSpaces;
            writeRun();
            *o++ = ch;
            pendingSpaces = 1;
            break;
        case Action::Drop:
            break;
        case Action::Space:
            ++pendingSpaces;
            break;
        }
    }
    // The trailing run is removed by the trim.
    out.truncate(o - begin);
    return out;
}

bool isBlank(QChar ch) { return ch.unicode() <= 32; }

bool isCommaTextBlank(QChar ch) { return ch.unicode() >= 1 && ch.unicode() <= 32; }

} // namespace

QString trimmedText(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

QString CleanSearchText(const QString& text)
{
    static const ActionTable actions(kSearchRules);
    return clean(text, kSearchRules, actions);
}

QString CleanStoredText(const QString& text)
{
    static const ActionTable actions(kStoredRules);
    return clean(text, kStoredRules, actions);
}

QString CleanStoredText(QStringView text)
{
    static const ActionTable actions(kStoredRules);
    return clean(text, kStoredRules, actions);
}

void appendCleanSearchText(QByteArrayView utf8, QString& out)
{
    // Every character that can be anything but a space here lies below U+0800: its action is
    // looked up by its code point straight away.
    static const std::array<Action, 0x800> direct = [] {
        const ActionTable actions(kSearchRules);
        std::array<Action, 0x800> table {};
        for (int u = 0; u < 0x800; ++u)
            table[u] = actions[char16_t(u)];
        return table;
    }();
    // Decoding first would give each character, and a replacement character for each byte
    // that starts no valid sequence; only ASCII and two-byte sequences (up to U+07FF) can be
    // anything but a space here, and the runs of spaces collapse whatever their length, so
    // every other byte is simply a space.
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype n = utf8.size();
    // A byte gives at most two characters: itself (or a blank held back) and a blank before it.
    const qsizetype start = out.size();
    out.resize(start + 2 * n);
    QChar* const begin = out.data() + start;
    QChar* o = begin;
    bool pending = false;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned b = p[i];
        unsigned u;
        if (b < 0x80) {
            u = b;
        } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            u = ((b & 0x1F) << 6) | (p[++i] & 0x3F);
        } else {
            pending = true;
            continue;
        }
        switch (direct[u]) {
        case Action::Keep:
            if (pending && o != begin)
                *o++ = QLatin1Char(' ');
            pending = false;
            *o++ = QChar(char16_t(u));
            break;
        case Action::Bracket:
            if (o != begin)
                *o++ = QLatin1Char(' ');
            *o++ = QChar(char16_t(u));
            pending = true;
            break;
        case Action::Drop:
            break;
        case Action::Space:
            pending = true;
            break;
        }
    }
    out.truncate(start + (o - begin));
}

QString CleanBookText(const QString& text)
{
    static const ActionTable actions(kBookRules);
    return clean(text, kBookRules, actions);
}

QString searchCopyOf(const QString& plainText)
{
    return QLatin1Char(' ') + CleanStoredText(plainText) + QLatin1Char(' ');
}

QString bookSearchTextOf(const QString& text)
{
    return QLatin1Char(' ') + CleanBookText(text) + QLatin1Char(' ');
}

QStringList CommaSplit(const QString& text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && isCommaTextBlank(text.at(i)))
            ++i;
    };

    skipBlanks();
    while (i < n) {
        QString item;
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        item.append(QLatin1Char('"'));
                        i += 2;
                        continue;
                    }
                    ++i; // the closing quote
                    break;
                }
                item.append(text.at(i));
                ++i;
            }
        } else {
            const qsizetype start = i;
            while (i < n && !isCommaTextBlank(text.at(i)) && text.at(i) != QLatin1Char(','))
                ++i;
            item = text.mid(start, i - start);
        }
        items.append(item);

        skipBlanks();
        if (i < n && text.at(i) == QLatin1Char(',')) {
            ++i;
            skipBlanks();
        }
    }
    return items;
}

QStringList& SplitText(const QString& text, const QString& separator, QStringList& list)
{
    auto appendPiece = [&list](const QString& piece) {
        const QString trimmed = trimmedText(piece);
        if (!trimmed.isEmpty())
            list.append(trimmed);
    };

    if (separator.isEmpty()) {
        appendPiece(text);
        return list;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(separator, from);
        if (at < 0)
            break;
        appendPiece(text.mid(from, at - from));
        from = at + separator.size();
    }
    appendPiece(text.mid(from));
    return list;
}

QStringList SplitText(const QString& text, const QString& separator)
{
    QStringList list;
    SplitText(text, separator, list);
    return list;
}

int CountMatches(const QString& pattern, const QString& text)
{
    if (pattern.isEmpty() || text.isEmpty())
        return 0;
    int count = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(pattern, from);
        if (at < 0)
            break;
        ++count;
        from = at + pattern.size();
    }
    return count;
}

int LastPos(const QString& part, const QString& text)
{
    if (part.isEmpty() || text.isEmpty())
        return 0;
    return int(text.lastIndexOf(part) + 1);
}

int PosFrom(const QString& part, const QString& text, int offset)
{
    if (part.isEmpty() || text.isEmpty())
        return 0;
    const qsizetype start = offset < 0 ? 0 : offset; // 0-based index of position offset + 1
    if (start >= text.size())
        return 0;
    const qsizetype at = text.indexOf(part, start);
    if (at < 0)
        return 0;
    return int(at + 1 - offset);
}

int MatchLength(const QString& found, const QString& query)
{
    // The reconstruction only ever grows, so once it stops being a prefix of
    // the query it can never equal it: only its length needs keeping.
    if (query.isEmpty()) {
        // The empty reconstruction already spells it once the first
        // character has been passed over without being appended.
        if (found.isEmpty())
            return 0;
        const QChar first = found.at(0);
        const bool appended = first == QLatin1Char(' ') || Windows1256::isLetter(first);
        return appended ? int(found.size()) : 1;
    }
    qsizetype built = 0;
    bool lastWasLetter = true;
    for (qsizetype count = 1; count <= found.size(); ++count) {
        const QChar ch = found.at(count - 1);
        QChar appended;
        if (ch == QLatin1Char(' ')) {
            if (!lastWasLetter)
                continue;
            lastWasLetter = false;
            appended = ch;
        } else if (Windows1256::isLetter(ch)) {
            lastWasLetter = true;
            appended = ch;
        } else {
            continue;
        }
        if (built >= query.size() || query.at(built) != appended)
            break;
        ++built;
        if (built == query.size())
            return int(count);
    }
    return int(found.size());
}

} // namespace TextRoutines
