/*
 * Composes the what() text of a StoreError from the same parts that the object also keeps
 * separately.
 */
#include "platform/table/StoreError.h"

#include <QStringList>

namespace {

// File "A.DAT", table "A", no field and reason "x" give: A.DAT (table "A"): x. With only the
// reason set it is: table store: x.
std::string composeMessage(const QString& file, const QString& table, const QString& field,
    const QString& reason)
{
    QString text = file.isEmpty() ? QStringLiteral("table store") : file;
    QStringList where;
    if (!table.isEmpty())
        where << QStringLiteral("table \"%1\"").arg(table);
    if (!field.isEmpty())
        where << QStringLiteral("field \"%1\"").arg(field);
    if (!where.isEmpty())
        text += QStringLiteral(" (") + where.join(QStringLiteral(", ")) + u')';
    text += QStringLiteral(": ") + reason;
    return text.toStdString();
}

} // namespace

StoreError::StoreError(const QString& file, const QString& table, const QString& field, const QString& reason)
    : std::runtime_error(composeMessage(file, table, field, reason))
    , m_file(file)
    , m_table(table)
    , m_field(field)
    , m_reason(reason)
{ }
