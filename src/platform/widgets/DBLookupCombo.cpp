#include "platform/widgets/DBLookupCombo.h"

#include "platform/table/DataLink.h"
#include "platform/table/DataSource.h"
#include "platform/table/Dataset.h"
#include "platform/table/StoreError.h"

#include <QSignalBlocker>

namespace {
// Keys compare as numbers when both sides are numbers ("2" finds 2), else as text.
bool sameKey(const QVariant& a, const QVariant& b)
{
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    if (okA && okB)
        return da == db;
    return a.toString() == b.toString();
}
} // namespace

DBLookupCombo::DBLookupCombo(QWidget* parent)
    : QComboBox(parent)
    , m_link(new DataLink(this))
{
    setEditable(false);
    // Some styles (Fusion among them) drop the list over the whole screen, centred on the
    // chosen entry, whatever the number of rows asked for. A look-up list drops down below
    // its box with that many rows and scrolls the rest.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    connect(m_link, &DataLink::dataChanged, this, &DBLookupCombo::reload);
}

DBLookupCombo::~DBLookupCombo() = default;

void DBLookupCombo::setListSource(DataSource* source)
{
    m_link->setDataSource(source);
    reload();
}

DataSource* DBLookupCombo::listSource() const { return m_link->dataSource(); }

void DBLookupCombo::setListField(const QString& field)
{
    m_listField = field;
    reload();
}

void DBLookupCombo::setKeyField(const QString& field)
{
    m_keyField = field;
    reload();
}

QVariant DBLookupCombo::value() const { return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant(); }

bool DBLookupCombo::setValue(const QVariant& key)
{
    for (int i = 0; i < count(); ++i) {
        if (sameKey(itemData(i), key)) {
            setCurrentIndex(i);
            return true;
        }
    }
    setCurrentIndex(-1);
    return false;
}

void DBLookupCombo::reload()
{
    const QVariant chosen = value();
    {
        const QSignalBlocker quiet(this);
        clear();
        Dataset* ds = m_link->dataset();
        if (ds && ds->isOpen() && !m_listField.isEmpty()) {
            const int listIndex = ds->fieldIndex(m_listField);
            const int keyIndex = m_keyField.isEmpty() ? listIndex : ds->fieldIndex(m_keyField);
            if (listIndex < 0 || keyIndex < 0) {
                qWarning("DBLookupCombo %s: no field %s", qPrintable(objectName()),
                    qPrintable(listIndex < 0 ? m_listField : m_keyField));
            } else {
                for (int row = 0; row < ds->recordCount(); ++row)
                    addItem(ds->valueAt(row, listIndex).toString(), ds->valueAt(row, keyIndex));
            }
        }
        if (!chosen.isNull())
            setValue(chosen);
        else
            setCurrentIndex(-1);
    }
}
