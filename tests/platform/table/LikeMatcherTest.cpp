// The store's own LIKE against SQLite's built-in one, which serves as the oracle: a plain
// connection without the store's function computes "text LIKE pattern" for the same bytes.
#include "platform/table/LikeMatcher.h"
#include "platform/table/SqliteDb.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using uchar = unsigned char;

// -1 for NULL, else 0 or 1; pattern and text are bound as text of exactly these bytes.
int likeOn(sqlite3* db, const std::optional<std::string>& text, const std::optional<std::string>& pattern)
{
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT ?1 LIKE ?2", -1, &stmt, nullptr), SQLITE_OK);
    if (text)
        sqlite3_bind_text(stmt, 1, text->data(), int(text->size()), SQLITE_TRANSIENT);
    if (pattern)
        sqlite3_bind_text(stmt, 2, pattern->data(), int(pattern->size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW) << sqlite3_errmsg(db);
    const int result = sqlite3_column_type(stmt, 0) == SQLITE_NULL ? -1 : sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return result;
}

struct Oracle {
    Oracle() { sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr); }
    ~Oracle() { sqlite3_close(db); }
    int like(const std::string& text, const std::string& pattern) const { return likeOn(db, text, pattern); }
    sqlite3* db = nullptr;
};

std::string u8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

bool ours(const std::string& text, const std::string& pattern)
{
    return LikeMatcher(QByteArrayView(pattern.data(), qsizetype(pattern.size())))
        .matches(QByteArrayView(text.data(), qsizetype(text.size())));
}

// Characters of one to four bytes, ASCII letters of both cases, the wildcards as plain text,
// Arabic letters and a mark, the characters SQLite reads as U+FFFD, and a NUL.
const std::vector<std::string> kAlphabet = { "a", "A", "b", "B", " ", "%", "_", "1", u8(u8"ا"), u8(u8"ل"),
    u8(u8"أ"), u8(u8"َ"), u8(u8"é"), u8(u8"É"), u8(u8"€"), u8(u8"😀"), u8(u8"\uFFFD"), u8(u8"\uFFFF"),
    std::string(1, '\0') };

std::string randomText(std::mt19937& rng, int maxChars)
{
    std::uniform_int_distribution<int> length(0, maxChars);
    std::uniform_int_distribution<int> pick(0, int(kAlphabet.size()) - 1);
    std::string s;
    for (int n = length(rng); n > 0; --n) {
        const std::string& c = kAlphabet[pick(rng)];
        // NUL and the U+FFFD family are rare, so that most texts reach the byte path.
        if ((c[0] == '\0' || c[0] == '\xEF') && rng() % 4 != 0)
            continue;
        s += c;
    }
    return s;
}

// A pattern made from a text, so that many of them match: characters turned into "_", runs
// turned into "%", letters changed in case, and now and then a foreign character.
std::string patternFrom(std::mt19937& rng, const std::string& text)
{
    std::vector<std::string> chars;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (uchar(text[i + n]) & 0xC0) == 0x80)
            ++n;
        chars.push_back(text.substr(i, n));
        i += n;
    }
    std::string p;
    std::uniform_int_distribution<int> dice(0, 9);
    for (size_t i = 0; i < chars.size(); ++i) {
        const int d = dice(rng);
        if (d == 0) {
            p += '_';
        } else if (d == 1) {
            p += '%';
            i += rng() % 3; // swallow a run
        } else if (d == 2 && chars[i].size() == 1 && std::isalpha(uchar(chars[i][0]))) {
            p += char(chars[i][0] ^ 0x20);
        } else if (d == 3) {
            p += kAlphabet[rng() % kAlphabet.size()];
        } else {
            p += chars[i];
        }
    }
    if (rng() % 3 == 0)
        p = '%' + p;
    if (rng() % 3 == 0)
        p += '%';
    return p;
}

} // namespace

TEST(LikeMatcher, MeansWhatSqliteLikeMeans)
{
    Oracle oracle;
    struct Case {
        std::string text, pattern;
        bool match;
    };
    const Case cases[] = {
        { "", "", true }, // empty pattern: only the empty text
        { "a", "", false }, { "", "%", true }, { "", "_", false }, { "abc", "%", true },
        { "abc", "a%", true }, { "abc", "%c", true }, { "abc", "%b%", true }, { "abc", "%d%", false },
        { "abc", "abcd", false }, // pattern longer than text
        { "abc", "abc_", false }, { "abc", "a_c", true }, { "abc", "___", true }, { "abc", "____", false },
        { "abc", "%__", true }, { "abc", "%____", false }, { "ABC", "abc", true }, // ASCII letters fold
        { "abc", "A%C", true }, { "aXb", "%x%", true },
        { "[", "{", false }, // only letters fold: '[' and '{' differ by 0x20
        { u8(u8"É"), u8(u8"é"), false }, // no folding outside ASCII
        { u8(u8"أ"), u8(u8"ا"), false }, // nor of Arabic letter forms
        { u8(u8"قال"), u8(u8"ق_ل"), true }, // "_" is one two-byte letter
        { u8(u8"قال"), u8(u8"q_ل"), false },
        { u8(u8"قال"), u8(u8"____"), false }, // three characters, six bytes
        { u8(u8"قال"), u8(u8"___"), true }, { u8(u8"a😀b"), u8(u8"a_b"), true }, // one four-byte character
        { u8(u8"a€b"), u8(u8"a_b"), true }, { u8(u8"بسم الله"), u8(u8"% الله%"), true },
        { u8(u8"بسم الله"), u8(u8"%_له"), true }, { u8(u8"بسم الله"), u8(u8"%لله_%"), false },
        { "100%", "100%", true }, // no escape: "%" in a pattern is always the wildcard
        { "a_b", "a_b", true }, { "axb", "a_b", true }, { "aaa", "%a%a%a%", true },
        { "aa", "%a%a%a%", false }, { "abcab", "%ab", true }, { "abab", "_%ab", true },
        { "ab", "_%ab", false }, { std::string("a\0b", 3), "a", true }, // the text ends at its NUL
        { std::string("a\0b", 3), "a%b", false },
        { "ab", std::string("a\0c", 3), false }, // and so does the pattern
        { "a", std::string("a\0c", 3), true },
        { u8(u8"\uFFFF"), u8(u8"\uFFFD"), true }, // SQLite reads both as U+FFFD
        { u8(u8"x\uFFFE"), u8(u8"%\uFFFF"), true },
        { "\xC3", "\x80%", false }, // malformed bytes: read as SQLite reads them
    };
    for (const Case& c : cases) {
        const std::string label = "'" + c.text + "' LIKE '" + c.pattern + "'";
        EXPECT_EQ(oracle.like(c.text, c.pattern), int(c.match)) << label;
        EXPECT_EQ(ours(c.text, c.pattern), c.match) << label;
    }
}

TEST(LikeMatcher, AgreesWithSqliteOverGeneratedStrings)
{
    Oracle oracle;
    std::mt19937 rng(20240611);
    int matched = 0, total = 0;
    for (int i = 0; i < 40000; ++i) {
        const std::string text = randomText(rng, 10);
        const std::string pattern = i % 3 == 0 ? randomText(rng, 6) : patternFrom(rng, text);
        const int expected = oracle.like(text, pattern);
        ASSERT_EQ(int(ours(text, pattern)), expected) << "'" << text << "' LIKE '" << pattern << "'";
        matched += expected;
        ++total;
    }
    // The generator must exercise both outcomes, or the agreement means little.
    EXPECT_GT(matched, total / 5);
    EXPECT_LT(matched, total * 4 / 5);
}

TEST(LikeMatcher, MalformedPatternsAreReadAsSqliteReadsThem)
{
    Oracle oracle;
    const std::vector<std::string> bytes = { "a", "A", "%", "_", "\x80", "\xBF", "\xC3", "\xC3\xA9",
        "\xE2\x82", "\xE2\x82\xAC", "\xED\xA0\x80", "\xC0\x81", "\xF8\x88\x80\x80\x80", "\xFF", "\xD9\x84" };
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        std::string text, pattern;
        for (int n = int(rng() % 6); n > 0; --n)
            text += bytes[rng() % bytes.size()];
        for (int n = int(rng() % 5); n > 0; --n)
            pattern += bytes[rng() % bytes.size()];
        // A well-formed pattern takes the byte path, where malformed text is undefined (as it
        // is for SQLite); a malformed one is read character by character, text and all.
        const bool valid = QString::fromUtf8(pattern.data(), qsizetype(pattern.size())).toUtf8()
            == QByteArray(pattern.data(), qsizetype(pattern.size()));
        if (valid)
            continue;
        ASSERT_EQ(int(ours(text, pattern)), oracle.like(text, pattern))
            << "'" << text << "' LIKE '" << pattern << "'";
    }
}

TEST(LikeMatcher, InstalledOnEveryStoreConnection)
{
    Oracle oracle;
    SqliteDb db(QString(), SqliteDb::Mode::Memory, QStringLiteral("Memory"));
    sqlite3* h = db.handle();
    // NULL on either side gives NULL; numbers are matched by their text.
    EXPECT_EQ(likeOn(h, std::nullopt, std::string("%")), -1);
    EXPECT_EQ(likeOn(h, std::string("a"), std::nullopt), -1);
    EXPECT_EQ(oracle.like("a", "A"), likeOn(h, std::string("a"), std::string("A")));

    auto single = [](sqlite3* c, const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(c, sql, -1, &stmt, nullptr);
        const int rc = sqlite3_step(stmt);
        const int value = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -rc;
        sqlite3_finalize(stmt);
        return value;
    };
    // The two-argument form is the store's, the ESCAPE form still SQLite's own.
    const char* const ownLike = "SELECT count(*) FROM pragma_function_list "
                                "WHERE name = 'like' AND builtin = 0 AND narg = %d";
    EXPECT_EQ(single(h, QByteArray(ownLike).replace("%d", "2").constData()), 1);
    EXPECT_EQ(single(h, QByteArray(ownLike).replace("%d", "3").constData()), 0);
    EXPECT_EQ(single(h, "SELECT 1234 LIKE '1_3%'"), 1);
    EXPECT_EQ(single(h, "SELECT 'a%' LIKE 'a\\%' ESCAPE '\\'"), 1);
    EXPECT_EQ(single(h, "SELECT 'ab' LIKE 'a\\%' ESCAPE '\\'"), 0);
    // The guard on the length of patterns holds as it does for SQLite.
    sqlite3_limit(h, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 4);
    EXPECT_EQ(single(h, "SELECT 'abcde' LIKE 'abcde'"), -SQLITE_ERROR);
    EXPECT_EQ(single(h, "SELECT 'abcd' LIKE 'abcd'"), 1);
    sqlite3_limit(h, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 50000);

    // Over a table, with the pattern bound once for every row (parsed once per statement) and
    // with a pattern taken from a column (parsed per row): the same counts as SQLite's.
    for (sqlite3* c : { h, oracle.db }) {
        sqlite3_exec(c, "CREATE TABLE t(x, p)", nullptr, nullptr, nullptr);
    }
    std::mt19937 fill(5);
    for (int i = 0; i < 500; ++i) {
        const std::string text = randomText(fill, 12);
        const std::string pattern = patternFrom(fill, text);
        for (sqlite3* c : { h, oracle.db }) {
            sqlite3_stmt* ins = nullptr;
            sqlite3_prepare_v2(c, "INSERT INTO t VALUES (?, ?)", -1, &ins, nullptr);
            sqlite3_bind_text(ins, 1, text.data(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, pattern.data(), int(pattern.size()), SQLITE_TRANSIENT);
            sqlite3_step(ins);
            sqlite3_finalize(ins);
        }
    }
    auto count = [](sqlite3* c, const char* sql, const std::string& pattern) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(c, sql, -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, pattern.data(), int(pattern.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        const int n = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return n;
    };
    int found = 0;
    for (const std::string& pattern : { std::string("%"), std::string("%a%"), std::string("_%b"), u8(u8"%ل%"),
             u8(u8"%ا_%"), std::string("a%") }) {
        const int n = count(oracle.db, "SELECT count(*) FROM t WHERE x LIKE ?", pattern);
        EXPECT_EQ(count(h, "SELECT count(*) FROM t WHERE x LIKE ?", pattern), n) << pattern;
        found += n;
    }
    EXPECT_GT(found, 500);
    const int byColumn = count(oracle.db, "SELECT count(*) FROM t WHERE x LIKE p OR ? = ''", "x");
    EXPECT_EQ(count(h, "SELECT count(*) FROM t WHERE x LIKE p OR ? = ''", "x"), byColumn);
    EXPECT_GT(byColumn, 100);
}
