/*
 * Fills a newly created table through one prepared INSERT inside one transaction. The constructor
 * creates the file, reopens it for writing and begins the transaction; each append converts a row
 * to the field types, binds it and runs the INSERT. commit ends the writer's use, and destruction
 * without it rolls back. m_open records whether the transaction is still pending and decides what
 * append, commit and the destructor do.
 */
#include "platform/table/TableWriter.h"

#include "platform/table/SqliteDb.h"
#include "platform/table/SqliteStatement.h"
#include "platform/table/StoreError.h"
#include "platform/table/TableFile.h"

#include <QFileInfo>

TableWriter::TableWriter(const QString& path, const TableSchema& schema)
    : m_path(path)
    , m_schema(schema)
{
    TableFile::create(path, schema);
    const QString label = QFileInfo(path).fileName();
    m_db = std::make_unique<SqliteDb>(path, SqliteDb::Mode::ReadWrite, label);
    QStringList columns, marks;
    for (const FieldDef& field : schema.fields()) {
        columns << u'"' + QString(field.name).replace(u'"', QStringLiteral("\"\"")) + u'"';
        marks << QStringLiteral("?");
    }
    const QString table = schema.tableName();
    m_insert = std::make_unique<SqliteStatement>(*m_db,
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
            .arg(QString(table).replace(u'"', QStringLiteral("\"\"")), columns.join(u','), marks.join(u',')),
        table);
    m_db->exec(QStringLiteral("BEGIN"), table);
    m_open = true;
}

TableWriter::~TableWriter()
{
    // The statement goes before the rollback and before the connection it was prepared on.
    m_insert.reset();
    if (m_open) {
        try {
            // An exception leaving a destructor would end the program, so a failed rollback is
            // swallowed.
            m_db->exec(QStringLiteral("ROLLBACK"));
        } catch (const StoreError&) { }
    }
}

void TableWriter::append(const QVariantList& values)
{
    const QString table = m_schema.tableName();
    if (!m_open)
        throw StoreError(QFileInfo(m_path).fileName(), table, {},
            QStringLiteral("the writer was already committed"));
    const QList<FieldDef>& fields = m_schema.fields();
    if (values.size() > fields.size())
        throw StoreError(QFileInfo(m_path).fileName(), table, {},
            QStringLiteral("a row has %1 values for %2 fields").arg(values.size()).arg(fields.size()));
    for (int i = 0; i < fields.size(); ++i) {
        // value(i) gives an empty QVariant past the end of a short list, so every parameter is
        // bound anew and no value of the previous row carries over.
        QVariant v = values.value(i);
        const FieldDef& field = fields[i];
        if (!v.isNull() && field.isNumeric() && v.typeId() == QMetaType::QString) {
            bool ok = false;
            const QString text = v.toString().trimmed();
            if (text.isEmpty()) {
                v = QVariant();
            } else {
                const double number = text.toDouble(&ok);
                if (!ok)
                    throw StoreError(QFileInfo(m_path).fileName(), table, field.name,
                        QStringLiteral("\"%1\" is not a number").arg(text));
                // The text was parsed as a double, so an Integer field drops the fraction: " 12.7
                // " is stored as 12. Blank text became NULL above.
                v = field.type == FieldType::Float ? QVariant(number) : QVariant(qlonglong(number));
            }
        }
        if (!v.isNull() && field.type == FieldType::Float)
            v = QVariant(v.toDouble());
        if (!v.isNull() && !field.isNumeric()) {
            v = QVariant(v.toString());
            // The length is counted in UTF-16 units after conversion to text. A size of 0 means no
            // limit, and Memo fields are not measured.
            if (field.type == FieldType::String && field.size > 0 && v.toString().size() > field.size)
                throw StoreError(QFileInfo(m_path).fileName(), table, field.name,
                    QStringLiteral("text of %1 characters exceeds the size %2")
                        .arg(v.toString().size())
                        .arg(field.size));
        }
        m_insert->bind(i + 1, v);
    }
    m_insert->step();
    m_insert->reset();
    ++m_rows;
}

void TableWriter::append(const QVariantMap& values)
{
    QVariantList row;
    for (int i = 0; i < m_schema.fields().size(); ++i)
        row << QVariant();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const int i = m_schema.fieldIndex(it.key());
        if (i < 0)
            throw StoreError(QFileInfo(m_path).fileName(), m_schema.tableName(), it.key(),
                QStringLiteral("no such field"));
        // Keys differing only in case reach the same field, and the later in map order wins:
        // "name" overrides "Name".
        row[i] = it.value();
    }
    append(row);
}

void TableWriter::commit()
{
    if (!m_open)
        return;
    m_insert.reset();
    m_db->exec(QStringLiteral("COMMIT"), m_schema.tableName());
    // Reached only if COMMIT succeeded; after a failure m_open stays true and the destructor still
    // rolls back.
    m_open = false;
}
