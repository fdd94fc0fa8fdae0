/*
 * Holds one field's value and converts it on request; each conversion looks at the type the
 * variant really has, so null, reals and numeric text are handled apart.
 */
#include "platform/table/Field.h"

#include <cmath>

Field::Field(const QString& name, const QVariant& value, bool numeric)
    : m_name(name)
    , m_value(value)
    , m_numeric(numeric)
{ }

QString Field::asString() const
{
    if (m_value.isNull())
        return {};
    if (m_value.typeId() == QMetaType::Double) {
        const double v = m_value.toDouble();
        // 5.0 gives "5", while 0.5 and 1e15 go on to the 15-digit form; the finite test keeps
        // infinity and NaN from the integer cast.
        if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
            return QString::number(qint64(v));
        return QString::number(v, 'g', 15);
    }
    return m_value.toString();
}

qint64 Field::asInt64() const
{
    if (m_value.isNull())
        return 0;
    if (m_value.typeId() == QMetaType::Double)
        return qint64(std::llround(m_value.toDouble()));
    if (m_value.typeId() == QMetaType::QString) {
        bool ok = false;
        const QString text = m_value.toString().trimmed();
        // Tried as an integer first because a double loses digits beyond 2^53; "2.5" falls through
        // and rounds to 3.
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double real = text.toDouble(&ok);
        return ok ? qint64(std::llround(real)) : 0;
    }
    return m_value.toLongLong();
}

int Field::asInteger() const { return int(asInt64()); }

double Field::asFloat() const
{
    if (m_value.isNull())
        return 0;
    if (m_value.typeId() == QMetaType::QString)
        return m_value.toString().trimmed().toDouble();
    return m_value.toDouble();
}
