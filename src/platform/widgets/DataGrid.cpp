/*
 * Keeps a table view and the cursor of a dataset in step, in both directions. A row made current
 * in the view goes through rowChosen to the dataset's setRecNo; the link's signals come back
 * through recordMoved or refresh and end in selectCurrentRecord. The flags m_syncing and
 * m_choosing tell the two directions apart, so that one does not answer the other. Wherever the
 * model is reset, the column widths are applied next and the selection last, because a reset loses
 * both.
 */
#include "platform/widgets/DataGrid.h"

#include "platform/table/DataLink.h"
#include "platform/table/DataSource.h"
#include "platform/table/Dataset.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/DatasetTableModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopedValueRollback>

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new DatasetTableModel(this))
    , m_link(new DataLink(this))
{
    setLayoutDirection(Qt::RightToLeft);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, CalmStyle::parchmentLight());
    pal.setColor(QPalette::AlternateBase, CalmStyle::parchment());
    pal.setColor(QPalette::Highlight, CalmStyle::selection());
    pal.setColor(QPalette::HighlightedText, QColor(90, 0, 0));
    pal.setColor(QPalette::Text, CalmStyle::ink());
    setPalette(pal);
    setAlternatingRowColors(true);
    setGridStyle(Qt::DotLine);
    // The selection model comes into being with setModel, so this connection has to follow it.
    // Another call to setModel would bring a new selection model, and this connection would stay
    // with the old one.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) { rowChosen(current); });
    connect(m_link, &DataLink::recordChanged, this, &DataGrid::recordMoved);
    connect(m_link, &DataLink::dataChanged, this, &DataGrid::refresh);
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSource(DataSource* source)
{
    // The link takes the source first, because the model is given the dataset that the link then
    // reports.
    m_link->setDataSource(source);
    m_model->setDataset(m_link->dataset());
    // A reset of the model gives the header its default widths back.
    applyColumnWidths();
    selectCurrentRecord();
}

DataSource* DataGrid::dataSource() const { return m_link->dataSource(); }

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    m_model->setColumns(columns);
    applyColumnWidths();
    selectCurrentRecord();
}

QList<GridColumn> DataGrid::columns() const { return m_model->columns(); }

void DataGrid::setRowHeight(int pixels)
{
    verticalHeader()->setDefaultSectionSize(pixels);
    // The minimum is lowered when needed but not raised: with a minimum of 20, a height of 16
    // brings it to 16 and a height of 30 leaves it at 20.
    verticalHeader()->setMinimumSectionSize(qMin(pixels, verticalHeader()->minimumSectionSize()));
}

int DataGrid::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void DataGrid::refresh()
{
    // setDataset resets the model itself, so either branch resets it exactly once.
    if (m_model->dataset() != m_link->dataset())
        m_model->setDataset(m_link->dataset());
    else
        m_model->reset();
    applyColumnWidths();
    selectCurrentRecord();
}

void DataGrid::recordMoved()
{
    // Rows added to the view (an appended result) arrive as moves: read the count again.
    Dataset* ds = m_link->dataset();
    // The model's count dates from its last reset. If it holds 10 rows and the dataset now reports
    // 12, the whole view is read again; with equal counts, moving the selection is enough.
    if (ds && ds->isOpen() && ds->recordCount() != m_model->rowCount())
        refresh();
    else
        selectCurrentRecord();
}

void DataGrid::rowChosen(const QModelIndex& current)
{
    // A change made by selectCurrentRecord arrives here too, and must not be written back to the
    // dataset as a choice.
    if (m_syncing || !current.isValid())
        return;
    Dataset* ds = m_link->dataset();
    if (!ds || !ds->isOpen())
        return;
    // The row the reader chose stays where it is under the mouse: scrolling it now would put
    // another row under the release, and the click would be lost.
    QScopedValueRollback choosing(m_choosing, true);
    // Record numbers start at 1 and rows at 0, so row 4 is record 5. When the cursor is there
    // already, no second move is made and its handlers do not run again.
    if (ds->recNo() != current.row() + 1)
        ds->setRecNo(current.row() + 1);
}

void DataGrid::applyColumnWidths()
{
    const QList<GridColumn>& cols = m_model->columns();
    // The header's own minimum grows with its font; a narrow column asked for is kept narrow.
    for (const GridColumn& col : cols) {
        // With a header minimum of 30, a column of 12 lowers it to 12, while a column of 5 lowers
        // it to 8 at the least.
        if (col.width < horizontalHeader()->minimumSectionSize())
            horizontalHeader()->setMinimumSectionSize(qMax(8, col.width));
    }
    for (int i = 0; i < cols.size(); ++i)
        setColumnWidth(i, cols[i].width);
}

void DataGrid::selectCurrentRecord()
{
    // The guard puts the old value back on each way out, the early return included.
    QScopedValueRollback guard(m_syncing, true);
    Dataset* ds = m_link->dataset();
    // Record 5 gives row 4. A missing or closed dataset gives -1, which clears the selection
    // below.
    const int row = ds && ds->isOpen() ? ds->recNo() - 1 : -1;
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!m_choosing)
        scrollTo(index);
}
