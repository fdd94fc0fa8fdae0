/*
 * Builds a tree from the flat rows of a dataset and keeps the chosen node and the current record
 * in step. rebuild() resolves parents, breaks loops and creates the nodes; each node stores its
 * row number, which ties it to its record. A choice in the tree reaches the dataset through
 * nodeChanged(), a move of the dataset reaches the tree through followDataset(), and m_syncing
 * keeps the second from setting off the first. Pictures are stored on the nodes when their state
 * changes, while colours are asked for at each painting.
 */
#include "platform/widgets/DBTreeView.h"

#include "platform/table/DataLink.h"
#include "platform/table/DataSource.h"
#include "platform/table/Dataset.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/NightLook.h"

#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <vector>

namespace {
// The row sits in Qt::UserRole and the key text in this role, so rebuild() can read the keys of
// the old nodes without the dataset, which may be closed by then.
constexpr int KeyRole = Qt::UserRole + 1;

// Keys are compared by their text, so 5, 5.0 and "5" name the same record.
QString keyText(const QVariant& value)
{
    return value.isNull() || !value.isValid() ? QString() : value.toString();
}
} // namespace

DBTreeView::DBTreeView(QWidget* parent)
    : QTreeWidget(parent)
    , m_link(new DataLink(this))
{
    setLayoutDirection(Qt::RightToLeft);
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setIndentation(34);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);

    // The chosen heading stays marked while the reader works in the text beside the tree.
    setPalette(CalmStyle::listPalette(palette()));

    connect(this, &QTreeWidget::currentItemChanged, this, &DBTreeView::nodeChanged);
    connect(this, &QTreeWidget::itemExpanded, this, &DBTreeView::updatePicture);
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        updatePicture(node);
        // A selection hidden by the closing moves to the branch, and the record with it.
        QTreeWidgetItem* current = currentItem();
        for (QTreeWidgetItem* up = current ? current->parent() : nullptr; up; up = up->parent())
            if (up == node) {
                setCurrentItem(node);
                break;
            }
    });
    connect(m_link, &DataLink::dataChanged, this, &DBTreeView::rebuild);
    connect(m_link, &DataLink::recordChanged, this, &DBTreeView::followDataset);
}

DBTreeView::~DBTreeView() = default;

void DBTreeView::setDataSource(DataSource* source)
{
    m_link->setDataSource(source);
    rebuild();
}

DataSource* DBTreeView::dataSource() const { return m_link->dataSource(); }

Dataset* DBTreeView::dataset() const { return m_link->dataset(); }

void DBTreeView::setKeyField(const QString& name)
{
    m_keyField = name;
    rebuild();
}

void DBTreeView::setParentField(const QString& name)
{
    m_parentField = name;
    rebuild();
}

void DBTreeView::setTextField(const QString& name)
{
    m_textField = name;
    rebuild();
}

void DBTreeView::setRootKey(qint64 key)
{
    m_rootKey = key;
    rebuild();
}

QTreeWidgetItem* DBTreeView::nodeForKey(const QVariant& key) const { return m_nodeByKey.value(keyText(key)); }

QTreeWidgetItem* DBTreeView::nodeForRow(int row) const
{
    return row >= 0 && row < m_nodeByRow.size() ? m_nodeByRow.at(row) : nullptr;
}

int DBTreeView::rowOf(const QTreeWidgetItem* node) const
{
    if (!node)
        return -1;
    // The stored row alone proves nothing: an item without row data reads as 0 and would pass for
    // the first record. Looking the row up and comparing the pointers rules that out.
    const int row = node->data(0, Qt::UserRole).toInt();
    return nodeForRow(row) == node ? row : -1;
}

QVariant DBTreeView::keyOf(const QTreeWidgetItem* node) const
{
    const int row = rowOf(node);
    Dataset* ds = dataset();
    if (row < 0 || !ds || !ds->isOpen())
        return {};
    return ds->valueAt(row, m_keyField);
}

void DBTreeView::selectFirstNode()
{
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
}

void DBTreeView::openAll()
{
    expandAll();
    updatePictures();
}

void DBTreeView::closeAll()
{
    QTreeWidgetItem* current = currentItem();
    collapseAll();
    updatePictures();
    if (current) {
        // With all branches closed only top nodes are visible, so a selection three levels down
        // must climb to its outermost ancestor, not just to its direct parent.
        while (current->parent())
            current = current->parent();
        setCurrentItem(current);
    }
}

void DBTreeView::setShowButtons(bool on)
{
    m_showButtons = on;
    setRootIsDecorated(on);
    viewport()->update();
}

void DBTreeView::setImages(const QList<QIcon>& images)
{
    m_images = images;
    updatePictures();
}

void DBTreeView::setDrawHandler(DrawHandler handler)
{
    m_drawHandler = std::move(handler);
    viewport()->update();
}

void DBTreeView::setImageHandler(ImageHandler handler)
{
    m_imageHandler = std::move(handler);
    updatePictures();
}

void DBTreeView::setSelectedImageHandler(ImageHandler handler)
{
    m_selectedImageHandler = std::move(handler);
    updatePictures();
}

void DBTreeView::rebuild()
{
    // Branches the reader opened stay open when the same records come back, also after the
    // dataset was closed for a while.
    if (!m_nodeByRow.isEmpty()) {
        // The remembered keys are replaced only when there were nodes. A second rebuild on a
        // closed dataset finds none and must leave the keys of the first one alone.
        m_openKeys.clear();
        for (QTreeWidgetItem* node : std::as_const(m_nodeByRow))
            if (node->isExpanded())
                m_openKeys.insert(node->data(0, KeyRole).toString());
    }

    {
        // The nodes go away under the change signals; nothing may look at them meanwhile.
        const QSignalBlocker quiet(this);
        clear();
    }
    m_nodeByRow.clear();
    m_nodeByKey.clear();

    Dataset* ds = dataset();
    if (!ds || !ds->isOpen() || ds->isEmpty())
        return;
    const int keyIndex = ds->fieldIndex(m_keyField);
    const int parentIndex = ds->fieldIndex(m_parentField);
    const int textIndex = ds->fieldIndex(m_textField);
    if (keyIndex < 0 || parentIndex < 0 || textIndex < 0)
        return;

    const int rows = ds->recordCount();
    QVector<QString> keys(rows);
    QHash<QString, int> rowByKey;
    for (int row = 0; row < rows; ++row) {
        keys[row] = keyText(ds->valueAt(row, keyIndex));
        // The first row in view order wins a duplicate key: if rows 0 and 1 both have key 7, the
        // children of 7 hang under row 0, and row 1 still gets a node of its own.
        if (!keys[row].isEmpty() && !rowByKey.contains(keys[row]))
            rowByKey.insert(keys[row], row);
    }

    QVector<int> parentRow(rows, -1);
    for (int row = 0; row < rows; ++row) {
        const QVariant parent = ds->valueAt(row, parentIndex);
        bool numeric = false;
        const qint64 number = parent.toLongLong(&numeric);
        // With the root key at -1, a parent of -1 or -5 makes a top node, while 0 is looked up as
        // a key. A parent that is not a number skips the root test and is looked up as text.
        if (keyText(parent).isEmpty() || (numeric && number <= m_rootKey))
            continue;
        const int p = rowByKey.value(keyText(parent), -1);
        // A record that names itself stays a top node; an unknown parent gives -1, which means the
        // same.
        if (p != row)
            parentRow[row] = p;
    }

    QVector<QVector<int>> children(rows);
    for (int row = 0; row < rows; ++row)
        if (parentRow[row] >= 0)
            children[parentRow[row]].append(row);

    // Walks down from the top nodes; whatever is not reached hangs in a loop of parents, and
    // its first record in view order becomes a top node so that nothing is lost.
    std::vector<char> reached(size_t(rows), 0);
    auto reach = [&](int from) {
        QVector<int> stack { from };
        reached[from] = true;
        while (!stack.isEmpty()) {
            const int row = stack.takeLast();
            for (int child : std::as_const(children[row]))
                if (!reached[child]) {
                    reached[child] = true;
                    stack.append(child);
                }
        }
    };
    for (int row = 0; row < rows; ++row)
        if (parentRow[row] < 0)
            reach(row);
    for (int row = 0; row < rows; ++row)
        if (!reached[row]) {
            // Say row 0 has parent row 1 and row 1 has parent row 0, so neither was reached. Row 0
            // is taken out of row 1's children and becomes a top node; reach(0) then marks row 1,
            // which therefore stays below it.
            children[parentRow[row]].removeOne(row);
            parentRow[row] = -1;
            reach(row);
        }

    m_nodeByRow.fill(nullptr, rows);
    auto makeNode = [&](int row) {
        auto* node = new QTreeWidgetItem;
        node->setText(0, ds->valueAt(row, textIndex).toString());
        node->setData(0, Qt::UserRole, row);
        node->setData(0, KeyRole, keys[row]);
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        node->setTextAlignment(0, Qt::AlignLeading | Qt::AlignVCenter);
        m_nodeByRow[row] = node;
        if (!keys[row].isEmpty() && !m_nodeByKey.contains(keys[row]))
            m_nodeByKey.insert(keys[row], node);
        return node;
    };
    QList<QTreeWidgetItem*> tops;
    QVector<int> queue;
    for (int row = 0; row < rows; ++row)
        if (parentRow[row] < 0) {
            tops.append(makeNode(row));
            queue.append(row);
        }
    // The queue grows while it is walked. A node is made before its children are, so
    // m_nodeByRow[row] is already set when addChild() needs it.
    for (int i = 0; i < queue.size(); ++i) {
        const int row = queue.at(i);
        for (int child : std::as_const(children[row])) {
            m_nodeByRow[row]->addChild(makeNode(child));
            queue.append(child);
        }
    }

    // A change of the current item while the nodes go in must not move the dataset; nodeChanged()
    // checks this flag.
    m_syncing = true;
    addTopLevelItems(tops);
    // Expansion belongs to the view, so setExpanded() has an effect only once the node is in the
    // tree; this loop must follow addTopLevelItems().
    for (QTreeWidgetItem* node : std::as_const(m_nodeByRow))
        if (node->childCount() > 0 && m_openKeys.contains(node->data(0, KeyRole).toString()))
            node->setExpanded(true);
    m_syncing = false;
    updatePictures();
    followDataset();
}

void DBTreeView::followDataset()
{
    if (m_syncing)
        return;
    Dataset* ds = dataset();
    // recNo() counts from 1 and rows from 0: record 5 is row 4. A recNo() of 0 would give row -1,
    // for which nodeForRow() returns null.
    QTreeWidgetItem* node = ds && ds->isOpen() ? nodeForRow(ds->recNo() - 1) : nullptr;
    m_syncing = true;
    if (node) {
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            up->setExpanded(true);
        setCurrentItem(node);
        scrollToItem(node);
    } else {
        setCurrentItem(nullptr);
    }
    m_syncing = false;
}

void DBTreeView::nodeChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (previous && rowOf(previous) >= 0)
        updatePicture(previous);
    if (current)
        updatePicture(current);
    // The pictures above are refreshed whoever caused the change; only the move of the dataset is
    // held back when the tree is following it.
    if (m_syncing || !current)
        return;
    Dataset* ds = dataset();
    const int row = rowOf(current);
    // When this move comes back through recordChanged, followDataset() picks the node that is
    // already current, which raises no further signal, so the round ends there.
    if (ds && ds->isOpen() && row >= 0)
        ds->setRecNo(row + 1); // a move with its handlers; the record's node is this one
}

DBTreeView::NodeState DBTreeView::stateOf(const QTreeWidgetItem* node) const
{
    NodeState state;
    state.selected = node && node == currentItem();
    state.hasChildren = node && node->childCount() > 0;
    state.expanded = node && node->isExpanded();
    return state;
}

QIcon DBTreeView::pictureAt(int index) const
{
    return index >= 0 && index < m_images.size() ? m_images.at(index) : QIcon();
}

void DBTreeView::updatePicture(QTreeWidgetItem* node)
{
    const NodeState state = stateOf(node);
    // A selected node uses m_imageHandler when no handler for selected nodes is set. With neither,
    // the icon is cleared, as it is for an index out of range.
    const ImageHandler& handler = state.selected && m_selectedImageHandler ? m_selectedImageHandler
                                                                           : m_imageHandler;
    node->setIcon(0, handler ? pictureAt(handler(node, state)) : QIcon());
}

void DBTreeView::updatePictures()
{
    for (QTreeWidgetItem* node : std::as_const(m_nodeByRow))
        updatePicture(node);
}

void DBTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
    const QModelIndex& index) const
{
    QTreeWidgetItem* node = itemFromIndex(index);
    const NodeState state = stateOf(node);
    NodeLook look;
    if (m_drawHandler && node)
        m_drawHandler(node, state, look);

    QStyleOptionViewItem opt = option;
    const QRect row(0, option.rect.top(), viewport()->width(), option.rect.height());
    // The handlers speak in day colours: at night the ground turns and the text stands out on it.
    if (NightLook::isOn()) {
        if (look.background.isValid())
            look.background = NightLook::ground(look.background);
        const QColor shown = look.background.isValid()
            ? look.background
            : palette().color(state.selected ? QPalette::Highlight : QPalette::Base);
        if (look.text.isValid())
            look.text = NightLook::ink(look.text, shown);
    }
    // The style paints a selected row's ground with the Highlight colour, which would cover a
    // fillRect() done here, so the handler's colour goes into the palette. Setting both groups
    // keeps the row alike with and without focus.
    if (state.selected) {
        if (look.background.isValid())
            for (auto group : { QPalette::Active, QPalette::Inactive })
                opt.palette.setColor(group, QPalette::Highlight, look.background);
    } else if (look.background.isValid()) {
        painter->fillRect(row, look.background);
    } else if (indexAt(viewport()->mapFromGlobal(QCursor::pos())) == index && underMouse()) {
        // The row under the mouse is lit softly, so the reader sees what a click would choose.
        QColor hot = CalmStyle::selection();
        hot.setAlpha(70);
        painter->fillRect(row, hot);
    }
    if (look.text.isValid())
        for (auto group : { QPalette::Active, QPalette::Inactive }) {
            // Both roles are set because the style takes Text for ordinary rows and
            // HighlightedText for the selected one.
            opt.palette.setColor(group, QPalette::Text, look.text);
            opt.palette.setColor(group, QPalette::HighlightedText, look.text);
        }
    QTreeWidget::drawRow(painter, opt, index);
}

// setRootIsDecorated() governs only the top level, so the marks of deeper branches have to be held
// back here.
void DBTreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (m_showButtons)
        QTreeWidget::drawBranches(painter, rect, index);
}

// Setting the current item runs nodeChanged(), so the dataset is moved to the clicked record
// before the base class handles the press.
void DBTreeView::mousePressEvent(QMouseEvent* event)
{
    // A right press chooses the node too, so a menu opened there acts on what is marked.
    if (event->button() == Qt::RightButton)
        if (QTreeWidgetItem* node = itemAt(event->position().toPoint()))
            setCurrentItem(node);
    QTreeWidget::mousePressEvent(event);
}
