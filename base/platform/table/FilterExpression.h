#pragma once

#include <QList>
#include <QString>

// The filter language of the table store: terms "field op number" joined by "and" / "or"
// ("and" binds tighter), op one of = <> < <= > >=. Anything else is refused; the text never
// reaches SQL as text.
class FilterExpression {
public:
    struct Term {
        QString field;
        QString op; // "=", "<>", "<", "<=", ">", ">="
        double number = 0;
    };

    FilterExpression() = default;
    // Throws StoreError (reason names the fault) when the text is outside the grammar.
    static FilterExpression parse(const QString& text, const QString& fileLabel = {},
        const QString& table = {});

    bool isEmpty() const { return m_groups.isEmpty(); }
    // Disjunction of conjunctions.
    const QList<QList<Term>>& groups() const { return m_groups; }

private:
    QList<QList<Term>> m_groups;
};
