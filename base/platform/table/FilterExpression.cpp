/*
 * Turns a filter text into groups of terms, the outer list joined by "or" and each inner list by
 * "and". One left-to-right pass shares a single position among small readers, each starting where
 * the one before it stopped. Text that does not fit the grammar ends the parse with a StoreError,
 * so a caller gets the whole filter or none of it.
 */
#include "platform/table/FilterExpression.h"

#include "platform/table/StoreError.h"

namespace {

class FilterParser {
public:
    FilterParser(const QString& text, const QString& file, const QString& table)
        : m_text(text)
        , m_file(file)
        , m_table(table)
    { }

    QList<QList<FilterExpression::Term>> parse()
    {
        QList<QList<FilterExpression::Term>> groups;
        skipBlanks();
        if (atEnd())
            return groups; // an empty filter admits everything
        QList<FilterExpression::Term> group;
        for (;;) {
            group << term();
            skipBlanks();
            if (atEnd())
                break;
            // number() refuses a letter right after its digits, so a joiner can only follow a
            // blank. A character that cannot be part of a word yields an empty joiner and ends in
            // the error below.
            const QString joiner = word();
            // The loop then demands another term, so a trailing "and" or "or" is refused.
            if (joiner.compare(QStringLiteral("and"), Qt::CaseInsensitive) == 0)
                continue;
            if (joiner.compare(QStringLiteral("or"), Qt::CaseInsensitive) == 0) {
                // "a = 1 or b = 2 and c = 3" closes the group [a = 1] here and collects b and c
                // together in the next one.
                groups << group;
                group.clear();
                continue;
            }
            error(QStringLiteral("expected \"and\" or \"or\""));
        }
        groups << group;
        return groups;
    }

private:
    FilterExpression::Term term()
    {
        FilterExpression::Term t;
        skipBlanks();
        t.field = word();
        if (t.field.isEmpty())
            error(QStringLiteral("expected a field name"));
        // word() also accepts digits, so a name that begins with one has to be refused here.
        if (!t.field[0].isLetter() && t.field[0] != u'_')
            error(QStringLiteral("expected a field name"));
        skipBlanks();
        t.op = op();
        skipBlanks();
        t.number = number();
        return t;
    }

    QString word()
    {
        const int start = m_pos;
        while (!atEnd() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    QString op()
    {
        // Longer operators come first: with "<" ahead of "<=", "a <= 5" would leave "= 5" for
        // number().
        static const char* const ops[] = { "<>", "<=", ">=", "=", "<", ">" };
        for (const char* candidate : ops) {
            const QString o = QString::fromLatin1(candidate);
            if (QStringView(m_text).mid(m_pos).startsWith(o)) {
                m_pos += int(o.size());
                return o;
            }
        }
        error(QStringLiteral("expected one of = <> < <= > >="));
    }

    double number()
    {
        const int start = m_pos;
        if (!atEnd() && (m_text[m_pos] == u'-' || m_text[m_pos] == u'+'))
            ++m_pos;
        // Digits are counted on both sides of the point, so "5." and ".5" pass while "-" or "."
        // alone does not.
        int digits = 0;
        while (!atEnd() && m_text[m_pos].isDigit() && m_text[m_pos].unicode() < 128) {
            ++m_pos;
            ++digits;
        }
        if (!atEnd() && m_text[m_pos] == u'.') {
            ++m_pos;
            while (!atEnd() && m_text[m_pos].isDigit() && m_text[m_pos].unicode() < 128) {
                ++m_pos;
                ++digits;
            }
        }
        if (digits == 0)
            error(QStringLiteral("expected a number"));
        // Refuses "1e5" and "12abc" instead of taking their leading digits as the number.
        if (!atEnd() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
            error(QStringLiteral("expected a number"));
        return m_text.mid(start, m_pos - start).toDouble();
    }

    void skipBlanks()
    {
        while (!atEnd() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    bool atEnd() const { return m_pos >= m_text.size(); }

    [[noreturn]] void error(const QString& what) const
    {
        throw StoreError(m_file, m_table, {},
            QStringLiteral("filter \"%1\" not understood at position %2: %3")
                .arg(m_text)
                .arg(m_pos + 1)
                .arg(what));
    }

    // Only a reference: the text must outlive the parser, which lives for a single parse call.
    const QString& m_text;
    QString m_file;
    QString m_table;
    int m_pos = 0;
};

} // namespace

FilterExpression FilterExpression::parse(const QString& text, const QString& fileLabel, const QString& table)
{
    FilterExpression expression;
    expression.m_groups = FilterParser(text, fileLabel, table).parse();
    return expression;
}
