/*
 * Turns indented text into a right-to-left tree whose items are addressed by number, with a
 * selection that moves up when its row is hidden. loadFromText builds the items and fills m_items,
 * through which itemFor turns a number into a tree item; numberOf goes the other way by the number
 * stored under Qt::UserRole. Changes of the current row, from code or the reader, arrive in
 * currentChanged, which updates m_selected and raises itemChosen. The tree owns the items, so
 * m_items has to be emptied together with it.
 */
#include "platform/widgets/Outline.h"

#include "platform/widgets/CalmStyle.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <stdexcept>

namespace {
[[noreturn]] void refuse(const QString& message) { throw std::runtime_error(message.toStdString()); }

// The item pictures, drawn once at two scales so they stay crisp on dense screens.
QPixmap drawPicture(int which, qreal scale)
{
    const int side = 20;
    // At scale 2 this is 40 by 40 real pixels, while the device pixel ratio keeps the painter's
    // coordinates at 20 by 20, so one set of numbers serves both scales.
    QPixmap pm(QSize(side, side) * scale);
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cover(46, 104, 78); // a deep green binding
    const QColor gold = CalmStyle::ornament();
    const QColor paper = CalmStyle::parchmentLight();
    const QColor edge = CalmStyle::ornamentDark();
    if (which == 0) { // a written page
        p.setPen(QPen(edge, 1));
        p.setBrush(paper);
        QPainterPath page;
        page.moveTo(4.5, 2.5);
        page.lineTo(12.5, 2.5);
        page.lineTo(16.5, 6.5);
        page.lineTo(16.5, 17.5);
        page.lineTo(4.5, 17.5);
        page.closeSubpath();
        p.drawPath(page);
        p.drawLine(QPointF(12.5, 2.5), QPointF(12.5, 6.5));
        p.drawLine(QPointF(12.5, 6.5), QPointF(16.5, 6.5));
        p.setPen(QPen(cover.lighter(130), 1.2));
        for (qreal y : { 9.0, 11.5, 14.0 })
            p.drawLine(QPointF(7, y), QPointF(14, y));
    } else if (which == 1) { // an open book
        p.setPen(QPen(edge, 1));
        p.setBrush(cover);
        p.drawRoundedRect(QRectF(1.5, 5, 17, 12.5), 1.5, 1.5);
        p.setBrush(paper);
        QPainterPath left, right;
        left.moveTo(10, 6);
        left.cubicTo(7, 4, 4.5, 4.5, 2.5, 5.5);
        left.lineTo(2.5, 15.5);
        left.cubicTo(4.5, 14.5, 7, 14.5, 10, 16);
        left.closeSubpath();
        right.moveTo(10, 6);
        right.cubicTo(13, 4, 15.5, 4.5, 17.5, 5.5);
        right.lineTo(17.5, 15.5);
        right.cubicTo(15.5, 14.5, 13, 14.5, 10, 16);
        right.closeSubpath();
        p.drawPath(left);
        p.drawPath(right);
        p.setPen(QPen(gold, 1));
        for (qreal y : { 8.5, 11.0 }) {
            p.drawLine(QPointF(4, y), QPointF(8.5, y + 0.5));
            p.drawLine(QPointF(11.5, y + 0.5), QPointF(16, y));
        }
    } else { // a closed book
        p.setPen(QPen(edge, 1));
        p.setBrush(paper);
        p.drawRoundedRect(QRectF(5.5, 3.5, 11, 14), 1.5, 1.5);
        p.setBrush(cover);
        p.drawRoundedRect(QRectF(3.5, 2.5, 11, 14), 1.5, 1.5);
        p.setPen(QPen(gold, 1.2));
        p.drawLine(QPointF(5.5, 3), QPointF(5.5, 16));
        CalmStyle::paintStar(p, QPointF(10, 9.5), 3, gold);
    }
    p.end();
    return pm;
}

QIcon picture(int which)
{
    QIcon icon;
    icon.addPixmap(drawPicture(which, 1));
    icon.addPixmap(drawPicture(which, 2));
    return icon;
}
} // namespace

QIcon Outline::leafPicture()
{
    // Drawn on the first call and kept, since a QPixmap needs a running QGuiApplication. The
    // colours CalmStyle gives at that moment stay in the icon.
    static const QIcon icon = picture(0);
    return icon;
}

QIcon Outline::openBranchPicture()
{
    static const QIcon icon = picture(1);
    return icon;
}

QIcon Outline::closedBranchPicture()
{
    static const QIcon icon = picture(2);
    return icon;
}

Outline::Outline(QWidget* parent)
    : QTreeWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setIconSize(QSize(20, 20));
    setAllColumnsShowFocus(true);

    // The selection stays plain to see when the reader is busy in the text beside it.
    setPalette(CalmStyle::listPalette(palette()));

    connect(this, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* current) { currentChanged(current); });
    connect(this, &QTreeWidget::itemExpanded, this, &Outline::updatePicture);
    connect(this, &QTreeWidget::itemCollapsed, this, &Outline::branchClosed);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { clickedRow(item); });
}

Outline::~Outline() = default;

void Outline::clearItems()
{
    {
        // The items go away under the change signals; nothing may look at them meanwhile.
        const QSignalBlocker quiet(this);
        clear();
    }
    m_items.clear();
    // currentChanged did not hear of the removal, so the selection is reset by hand.
    m_selected = 0;
}

// Depth comes from the count of leading tabs and blanks, each counting as one. The items are
// linked to each other first and put into the tree in one go at the end. An empty line inside the
// text still becomes an item, with empty text and a number of its own.
void Outline::loadFromText(const QString& text)
{
    clearItems();
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // a closing line break starts no item

    QList<QTreeWidgetItem*> tops;
    QTreeWidgetItem* before = nullptr;
    int beforeLevel = 0;
    int failedLine = 0;
    for (int k = 0; k < lines.size(); ++k) {
        QString line = lines.at(k);
        if (line.endsWith(u'\r'))
            line.chop(1);
        int t = 0;
        while (t < line.size() && (line.at(t) == u'\t' || line.at(t) == u' '))
            ++t;

        QTreeWidgetItem* parent = nullptr;
        int itemLevel = 1;
        if (!before) {
            if (t > 1) {
                failedLine = k + 1;
                break;
            }
        } else if (t == beforeLevel || t == beforeLevel + 1) {
            // With the item before at level 2, a line with two or three leading blanks becomes its
            // child at level 3.
            parent = before;
            itemLevel = beforeLevel + 1;
        } else if (t < beforeLevel) {
            parent = before;
            // From level 3 to a line with one blank, this climbs two steps to the level 1
            // ancestor, and the new item gets level 2. With no blank it climbs three steps to
            // null, which marks a top-level item.
            for (int up = 0; up < beforeLevel - t && parent; ++up)
                parent = parent->parent();
            itemLevel = t + 1;
        } else {
            failedLine = k + 1;
            break;
        }

        auto* item = new QTreeWidgetItem;
        item->setText(0, line.mid(t));
        item->setData(0, Qt::UserRole, k + 1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setSizeHint(0, QSize(1, m_rowHeight)); // a valid hint, or the font would decide
        item->setTextAlignment(0, Qt::AlignLeading | Qt::AlignVCenter);
        if (parent)
            parent->addChild(item);
        else
            tops.append(item);
        m_items.append(item);
        before = item;
        // Keeps the level, not the blank count, since the next line is compared with the level
        // given.
        beforeLevel = itemLevel;
    }

    // Selection changes while the items go in are still noted in m_selected but raise no
    // itemChosen.
    m_loading = true;
    addTopLevelItems(tops);
    // Pictures wait until here because an item is known to be a branch only once the lines after
    // it are read.
    for (QTreeWidgetItem* item : std::as_const(m_items))
        updatePicture(item);
    m_loading = false;

    // Thrown last, when the items read so far are in the tree and m_loading is off again.
    if (failedLine > 0)
        refuse(
            QStringLiteral("لا يمكن قراءة الشجرة: السطر %1 أعمق من الذي قبله بأكثر من درجة").arg(failedLine));
}

QTreeWidgetItem* Outline::itemFor(int item) const
{
    return item >= 1 && item <= m_items.size() ? m_items.at(item - 1) : nullptr;
}

// A null item gives 0, which is how parentItem reports a top-level item and how currentChanged
// learns that nothing is current.
int Outline::numberOf(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

QString Outline::itemText(int item) const
{
    const QTreeWidgetItem* it = itemFor(item);
    return it ? it->text(0) : QString();
}

int Outline::level(int item) const
{
    const QTreeWidgetItem* it = itemFor(item);
    int n = 0;
    for (; it; it = it->parent())
        ++n;
    return n;
}

int Outline::parentItem(int item) const
{
    const QTreeWidgetItem* it = itemFor(item);
    return it ? numberOf(it->parent()) : 0;
}

bool Outline::hasChildren(int item) const
{
    const QTreeWidgetItem* it = itemFor(item);
    return it && it->childCount() > 0;
}

bool Outline::isOpen(int item) const
{
    const QTreeWidgetItem* it = itemFor(item);
    return it && it->childCount() > 0 && it->isExpanded();
}

bool Outline::isShown(int item) const
{
    const QTreeWidgetItem* it = itemFor(item);
    if (!it)
        return false;
    for (const QTreeWidgetItem* up = it->parent(); up; up = up->parent())
        if (!up->isExpanded())
            return false;
    return true;
}

void Outline::openBranch(int item)
{
    if (item == 0)
        return;
    QTreeWidgetItem* it = itemFor(item);
    if (!it)
        refuse(QStringLiteral("رقم البند %1 خارج حدود الشجرة").arg(item));
    // Checked before the child count, so a leaf under a closed branch is refused too.
    if (!isShown(item))
        refuse(QStringLiteral("لا يمكن فتح البند %1 لأن بندًا فوقه مغلق").arg(item));
    if (it->childCount() > 0)
        it->setExpanded(true);
}

// Unlike in openBranch, unknown numbers are ignored. Closing an open branch raises itemCollapsed,
// so branchClosed changes the picture and moves a selection that was inside.
void Outline::closeBranch(int item)
{
    if (QTreeWidgetItem* it = itemFor(item))
        it->setExpanded(false);
}

void Outline::openAncestors(int item)
{
    QTreeWidgetItem* it = itemFor(item);
    if (!it)
        return;
    QList<QTreeWidgetItem*> above;
    for (QTreeWidgetItem* up = it->parent(); up; up = up->parent())
        above.prepend(up);
    for (QTreeWidgetItem* branch : std::as_const(above))
        branch->setExpanded(true);
}

void Outline::openAll()
{
    expandAll();
    for (QTreeWidgetItem* item : std::as_const(m_items))
        updatePicture(item);
}

// Does for the whole tree what branchClosed does for one branch: pictures first, then the
// selection.
void Outline::closeAll()
{
    collapseAll();
    for (QTreeWidgetItem* item : std::as_const(m_items))
        updatePicture(item);
    keepSelectionShown();
}

void Outline::setSelectedItem(int item)
{
    if (m_items.isEmpty())
        return;
    // Brings 0 and negative numbers to 1 and numbers past the end to the last item, so itemFor
    // cannot return null here.
    QTreeWidgetItem* it = itemFor(qBound(1, item, int(m_items.size())));
    while (it->parent() && !isShown(numberOf(it)))
        it = it->parent();
    setCurrentItem(it);
    scrollToItem(it);
}

void Outline::setRowHeight(int pixels)
{
    m_rowHeight = qMax(8, pixels);
    for (QTreeWidgetItem* item : std::as_const(m_items))
        item->setSizeHint(0, QSize(1, m_rowHeight)); // a valid hint, or the font would decide
}

void Outline::mousePressEvent(QMouseEvent* event)
{
    // Noted before the base class moves the current row, so clickedRow can tell a click on the
    // selected row from a move. Other buttons leave -1, which matches no selection.
    m_selectedAtPress = event->button() == Qt::LeftButton ? m_selected : -1;
    QTreeWidget::mousePressEvent(event);
}

void Outline::focusInEvent(QFocusEvent* event)
{
    // An item view makes its first row current when it gains focus with none; here that
    // would choose item 1 behind the reader's back, so the outline waits for a real choice.
    if (!currentItem()) {
        QAbstractScrollArea::focusInEvent(event);
        viewport()->update();
        return;
    }
    QTreeWidget::focusInEvent(event);
}

void Outline::currentChanged(QTreeWidgetItem* current)
{
    const int n = numberOf(current);
    if (n == m_selected)
        return;
    // Stored before the signal, so a receiver that asks selectedItem() gets the new number.
    m_selected = n;
    if (!m_loading && n > 0)
        emit itemChosen(n);
}

// With item 5 selected, a click on 7 has 5 at the press and 7 now, so nothing more is raised; a
// later single click on 7 finds 7 in all three places and raises itemChosen again.
void Outline::clickedRow(QTreeWidgetItem* item)
{
    // A click that moved the selection has raised the event already.
    const bool sameRow = m_selectedAtPress == m_selected && numberOf(item) == m_selected;
    m_selectedAtPress = -1;
    if (sameRow && m_selected > 0)
        emit itemChosen(m_selected);
}

void Outline::branchClosed(QTreeWidgetItem* branch)
{
    updatePicture(branch);
    keepSelectionShown();
}

void Outline::updatePicture(QTreeWidgetItem* item)
{
    if (item->childCount() == 0)
        item->setIcon(0, leafPicture());
    else
        item->setIcon(0, item->isExpanded() ? openBranchPicture() : closedBranchPicture());
}

// With 3 inside 2 inside 1 and 3 selected, closing 1 moves the selection to 1 and raises
// itemChosen(1).
void Outline::keepSelectionShown()
{
    if (m_selected > 0 && !isShown(m_selected))
        setSelectedItem(m_selected);
}
