#pragma once

#include "platform/table/Dataset.h"
#include "platform/widgets/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

// The rows of a dataset's view as a table model, read with valueAt so that painting the
// grid never moves the cursor. The row count is taken at reset time: the view may grow
// while controls are suspended, and the model shows the new rows at the next reset.
class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetTableModel(QObject* parent = nullptr);

    void setDataset(Dataset* dataset); // resets
    Dataset* dataset() const { return m_dataset; }
    void setColumns(const QList<GridColumn>& columns); // resets
    const QList<GridColumn>& columns() const { return m_columns; }

    void reset(); // the view changed: count and field positions read again

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QPointer<Dataset> m_dataset;
    QList<GridColumn> m_columns;
    QList<int> m_fieldIndexes; // per column, -1 when the dataset lacks the field
    int m_rows = 0;
};
