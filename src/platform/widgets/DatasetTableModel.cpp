/*
 * Serves a dataset's cells to a view from a row count and field positions fixed at the last reset.
 * Both setters store their value and go through reset, which looks up the field of each column by
 * name; data then reads a cell by row and field position.
 */
#include "platform/widgets/DatasetTableModel.h"

#include "platform/table/Dataset.h"

#include <cmath>

DatasetTableModel::DatasetTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

void DatasetTableModel::setDataset(Dataset* dataset)
{
    m_dataset = dataset;
    reset();
}

void DatasetTableModel::setColumns(const QList<GridColumn>& columns)
{
    m_columns = columns;
    reset();
}

void DatasetTableModel::reset()
{
    // Count and positions change between the begin and end calls, so that attached views drop
    // their old indexes before they ask again.
    beginResetModel();
    m_fieldIndexes.clear();
    const bool open = m_dataset && m_dataset->isOpen();
    m_rows = open ? m_dataset->recordCount() : 0;
    // A column without a field still gets an entry, which keeps this list in step with m_columns.
    for (const GridColumn& c : m_columns)
        m_fieldIndexes << (open ? m_dataset->fieldIndex(c.field) : -1);
    endResetModel();
}

int DatasetTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int DatasetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[index.column()].alignment);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const int field = m_fieldIndexes.value(index.column(), -1);
    // The row is checked against the present count, since the dataset may have closed or shrunk
    // after the reset; such a cell stays empty.
    if (!m_dataset || !m_dataset->isOpen() || field < 0 || index.row() >= m_dataset->recordCount())
        return {};
    const QVariant v = m_dataset->valueAt(index.row(), field);
    // Whole numbers read without decimals, as everywhere in the program.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // 12.0 becomes "12", while 12.5 falls through to toString. The finite test and the bound
        // keep the cast within the range of qint64.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
    }
    return v.toString();
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}
