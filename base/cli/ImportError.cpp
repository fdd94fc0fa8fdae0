/*
 * Composes the message of an import error, while its parts stay readable one by one.
 */
#include "cli/ImportError.h"

namespace {
std::string compose(const QString& file, int line, const QString& field, const QString& reason)
{
    QString text = file;
    if (line > 0)
        text += QStringLiteral(":%1").arg(line);
    if (!field.isEmpty())
        text += QStringLiteral(" [%1]").arg(field);
    text += QStringLiteral(": ") + reason;
    return text.toStdString();
}
}

ImportError::ImportError(const QString& file, int line, const QString& field, const QString& reason)
    : std::runtime_error(compose(file, line, field, reason))
    , m_file(file)
    , m_line(line)
    , m_field(field)
    , m_reason(reason)
{ }
