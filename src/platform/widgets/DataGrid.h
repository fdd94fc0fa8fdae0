#pragma once

#include "platform/widgets/GridColumn.h"

#include <QTableView>

class DataLink;
class DataSource;
class DatasetTableModel;

// A grid over the rows of a data source's dataset. Every row is painted from the view
// without moving the cursor. Choosing a row makes it the current record (a move, with all
// its handlers); a move of the cursor selects its row. Whole rows are selected, one at a
// time.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setColumns(const QList<GridColumn>& columns);
    QList<GridColumn> columns() const;
    void setRowHeight(int pixels);

    int selectedRow() const; // 0-based, -1 when none
    void refresh(); // reads the view again (count and rows) and selects the current record

private:
    void recordMoved();
    void rowChosen(const QModelIndex& current);
    void applyColumnWidths();
    void selectCurrentRecord();

    DatasetTableModel* m_model;
    DataLink* m_link;
    bool m_syncing = false; // our own selection change, not the reader's choice
    bool m_choosing = false; // the reader's choice of a row is moving the cursor
};
