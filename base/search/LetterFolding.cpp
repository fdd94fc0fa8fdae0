#include "search/LetterFolding.h"

#include "platform/table/SqliteDb.h"

#include <sqlite3.h>

namespace LetterFolding {

namespace {

constexpr char16_t kAlef = 0x0627, kYeh = 0x064A, kHeh = 0x0647, kWaw = 0x0648;
constexpr char16_t kTatweel = 0x0640;

// A character of the two-byte UTF-8 page D8/D9 (U+0600..U+067F) and its folded form there, or
// 0 for a tatweel; the lead and trail bytes of the result are written.
void foldSql(sqlite3_context* context, int, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const int bytes = sqlite3_value_bytes(values[0]);
    const QByteArray folded = foldUtf8(QByteArrayView(text, bytes));
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

QChar foldedLetter(QChar ch)
{
    switch (ch.unicode()) {
    case 0x0622: // آ
    case 0x0623: // أ
    case 0x0625: // إ
    case 0x0671: // ٱ
        return QChar(kAlef);
    case 0x0649: // ى
    case 0x0626: // ئ
        return QChar(kYeh);
    case 0x0629: // ة
        return QChar(kHeh);
    case 0x0624: // ؤ
        return QChar(kWaw);
    case kTatweel:
        return QChar();
    default:
        return ch;
    }
}

QString fold(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const QChar f = foldedLetter(ch);
        if (!f.isNull())
            out += f;
    }
    return out;
}

QString fold(const QString& text, QList<int>& origin)
{
    QString out;
    out.reserve(text.size());
    origin.clear();
    origin.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar f = foldedLetter(text[i]);
        if (f.isNull())
            continue;
        out += f;
        origin << i;
    }
    return out;
}

QByteArray foldUtf8(QByteArrayView text)
{
    // Every letter concerned is two bytes in UTF-8 (D8 xx or D9 xx) and folds to two bytes, so
    // the text is folded without being decoded.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if ((c == 0xD8 || c == 0xD9) && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            const char16_t u = char16_t(((c & 0x1F) << 6) | (p[i + 1] & 0x3F));
            const QChar f = foldedLetter(QChar(u));
            ++i;
            if (f.isNull())
                continue;
            const char16_t v = f.unicode();
            *o++ = char(0xC0 | (v >> 6));
            *o++ = char(0x80 | (v & 0x3F));
            continue;
        }
        *o++ = char(c);
    }
    out.truncate(o - out.data());
    return out;
}

void registerSqlFunction() { SqliteDb::registerFunction(sqlFunction, &foldSql); }

namespace {
// Known before the first connection opens: a query keeps its connection from one search to the
// next, so a function registered only when a folded search first asks for it would be missing
// from the connection that an earlier search opened.
[[maybe_unused]] const bool registeredAtStart = (registerSqlFunction(), true);
} // namespace

} // namespace LetterFolding
