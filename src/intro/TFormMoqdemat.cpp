#include "intro/TFormMoqdemat.h"

#include "browser/BrowserLook.h"
#include "platform/richtext/CopyMenu.h"
#include "platform/richtext/DBRichView.h"
#include "platform/table/DataSource.h"
#include "platform/table/StoreError.h"
#include "platform/widgets/Dialogs.h"
#include "platform/table/Table.h"
#include "platform/widgets/CalmPanel.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/DBTreeView.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/GlowButton.h"
#include "platform/widgets/HintStyle.h"
#include "search/FindInRichText.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"
#include "store/TAllData.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSplitter>

TFormMoqdemat* FormMoqdemat = nullptr;

using namespace BrowserLook;

namespace {

constexpr int treeWidth = 245;
constexpr int splitterWidth = 12;
constexpr int headingHeight = 40; // the current heading above the text, in the text's panel

// The window's image list: a closed book, a leaf of text, an open book.
QIcon closedBook()
{
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 20, 10), 1.2));
    p.setBrush(QColor(128, 0, 0));
    p.drawRoundedRect(QRectF(4.5, 3.5, 14, 16), 2, 2);
    p.setBrush(QColor(250, 240, 210));
    p.drawRect(QRectF(6.5, 16.5, 12, 2));
    p.setPen(QPen(QColor(212, 175, 55), 1.4));
    p.drawLine(QPointF(8, 7), QPointF(15, 7));
    CalmStyle::paintStar(p, QPointF(11.5, 11.5), 2.6, QColor(212, 175, 55));
    return QIcon(pm);
}

QIcon leafPage()
{
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath page;
    page.moveTo(5.5, 3.5);
    page.lineTo(13.5, 3.5);
    page.lineTo(17.5, 7.5);
    page.lineTo(17.5, 19.5);
    page.lineTo(5.5, 19.5);
    page.closeSubpath();
    p.setPen(QPen(QColor(128, 0, 0), 1.2));
    p.setBrush(QColor(255, 251, 238));
    p.drawPath(page);
    p.setPen(QPen(QColor(176, 141, 87), 1.1));
    for (int y = 9; y <= 17; y += 3)
        p.drawLine(QPointF(7.5, y), QPointF(15.5, y));
    return QIcon(pm);
}

QIcon openBook()
{
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 0, 0), 1.2));
    p.setBrush(QColor(255, 251, 238));
    QPainterPath left, right;
    left.moveTo(11, 6);
    left.cubicTo(8, 4, 4, 4, 1.5, 5.5);
    left.lineTo(1.5, 18);
    left.cubicTo(4, 16.5, 8, 16.5, 11, 18.5);
    left.closeSubpath();
    right.moveTo(11, 6);
    right.cubicTo(14, 4, 18, 4, 20.5, 5.5);
    right.lineTo(20.5, 18);
    right.cubicTo(18, 16.5, 14, 16.5, 11, 18.5);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(176, 141, 87), 1));
    for (int y = 9; y <= 15; y += 3) {
        p.drawLine(QPointF(3.5, y), QPointF(9, y + 0.5));
        p.drawLine(QPointF(13, y + 0.5), QPointF(18.5, y));
    }
    return QIcon(pm);
}

QColor maroonColour() { return QColor(128, 0, 0); }

} // namespace

TFormMoqdemat::TFormMoqdemat(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("FormMoqdemat"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));
    CloseButton = closeButton();
    MinimizeButton = minimizeButton();
    connect(CloseButton, &QAbstractButton::clicked, this, &TFormMoqdemat::CloseButtonClick);
    connect(MinimizeButton, &QAbstractButton::clicked, this, &TFormMoqdemat::MinimizeButtonClick);

    TblMTree = new Table(this);
    TblMTree->setObjectName(QStringLiteral("TblMTree"));
    TblMTree->setFolder(ContentRoot::dataFolder());
    TblMTree->setTableName(QStringLiteral("Moqdemat.DAT"));
    TblMTree->setSchema(contentSchema(QStringLiteral("Moqdemat.DAT")));
    TblMTree->setIndexName(QStringLiteral("Code_loc"));
    DSMTree = new DataSource(TblMTree, this);
    DSMTree->setObjectName(QStringLiteral("DSMTree"));
    connect(TblMTree, &Dataset::afterScroll, this, &TFormMoqdemat::TblMTreeAfterScroll);

    RxLabel2 = new QLabel(QStringLiteral("المقدمــــــــــــــــــــــات"), this);
    RxLabel2->setObjectName(QStringLiteral("RxLabel2"));
    RxLabel2->setGeometry(280, 10, 240, 36);
    RxLabel2->setAlignment(Qt::AlignCenter);
    RxLabel2->setFont(arabicFont(QStringLiteral("Monotype Koufi"), 20, true));
    RxLabel2->setStyleSheet(QStringLiteral(
        "color: rgb(255,240,160); background: rgb(128,0,0); border-radius: 14px;"));

    AdvGlassButton11 = makeButton<GlassButton>(this, "AdvGlassButton11", QStringLiteral("-"), QRect(722, 45, 30, 24));
    AdvGlassButton11->setToolTip(QStringLiteral("جميع بنود الشجرة"));
    AdvGlassButton10 = makeButton<GlassButton>(this, "AdvGlassButton10", QStringLiteral("="), QRect(756, 45, 30, 24));
    AdvGlassButton10->setToolTip(QStringLiteral("تقليص الشجرة"));
    connect(AdvGlassButton10, &QAbstractButton::clicked, this, &TFormMoqdemat::AdvGlassButton10Click);
    connect(AdvGlassButton11, &QAbstractButton::clicked, this, &TFormMoqdemat::AdvGlassButton11Click);

    auto* frame = new CalmPanel(this);
    frame->setObjectName(QStringLiteral("Panel2"));
    frame->setGeometry(8, 72, 784, 486);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setGeometry(14, 78, 772, 474);
    Splitter1->setHandleWidth(splitterWidth);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setStyleSheet(QStringLiteral(
        "QSplitter::handle { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 rgb(254,247,228), stop:0.5 rgb(214,190,140), stop:1 rgb(254,247,228)); }"));

    DBTreeView1 = new DBTreeView(Splitter1);
    DBTreeView1->setObjectName(QStringLiteral("DBTreeView1"));
    DBTreeView1->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16, true));
    DBTreeView1->setCursor(Qt::PointingHandCursor);
    DBTreeView1->setShowButtons(false);
    DBTreeView1->setIndentation(34);
    DBTreeView1->setIconSize(QSize(22, 22));
    DBTreeView1->setFrameShape(QFrame::NoFrame);
    DBTreeView1->setImages({ closedBook(), leafPage(), openBook() });
    DBTreeView1->setKeyField(QStringLiteral("code_loc"));
    DBTreeView1->setParentField(QStringLiteral("code_parent"));
    DBTreeView1->setTextField(QStringLiteral("Name_loc"));
    DBTreeView1->setImageField(QStringLiteral("ImageIndex"));
    DBTreeView1->setRootKey(-1);
    DBTreeView1->setDrawHandler([](QTreeWidgetItem*, const DBTreeView::NodeState& state, DBTreeView::NodeLook& look) {
        if (state.hasChildren)
            look.text = state.selected ? QColor(Qt::yellow) : QColor(Qt::black);
        else
            look.text = state.selected ? QColor(Qt::white) : maroonColour();
        if (state.selected)
            look.background = maroonColour();
    });
    const auto picture = [](QTreeWidgetItem*, const DBTreeView::NodeState& state) {
        return pictureOf(state.hasChildren, state.expanded);
    };
    DBTreeView1->setImageHandler(picture);
    DBTreeView1->setSelectedImageHandler(picture);

    Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    RxLabel1 = new QLabel(QStringLiteral("المقدمات"), Panel1);
    RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
    RxLabel1->setAlignment(Qt::AlignCenter);
    RxLabel1->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 24, true));
    setTextColour(RxLabel1, maroon());
    RxDBRichEdit25 = new DBRichView(Panel1);
    RxDBRichEdit25->setObjectName(QStringLiteral("RxDBRichEdit25"));
    RxDBRichEdit25->setDataField(QStringLiteral("MainDoc"));
    RxDBRichEdit25->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 24));
    RxDBRichEdit25->setFrameShape(QFrame::NoFrame);
    RxDBRichEdit25->setContextMenuPolicy(Qt::NoContextMenu);
    {
        QPalette pal = RxDBRichEdit25->palette();
        pal.setColor(QPalette::Base, pageColour());
        pal.setColor(QPalette::Text, Qt::black);
        pal.setColor(QPalette::Highlight, CalmStyle::selection());
        pal.setColor(QPalette::HighlightedText, maroon());
        RxDBRichEdit25->setPalette(pal);
    }
    RxDBRichEdit25->viewport()->installEventFilter(this);
    Splitter1->addWidget(DBTreeView1);
    Splitter1->addWidget(Panel1);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({ treeWidth, Splitter1->width() - treeWidth - splitterWidth });
    // The heading over the text and the text below it follow the panel's width as the
    // splitter moves.
    Panel1->installEventFilter(this);

    PopupMenu1 = new CopyMenu(QStringLiteral("N1"), QStringLiteral("N2"), this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    calmMenu(PopupMenu1);
    N1 = PopupMenu1->copyAllAction();
    N2 = PopupMenu1->copySelectionAction();

    Edit12 = new QLineEdit(this);
    Edit12->setObjectName(QStringLiteral("Edit12"));
    Edit12->setGeometry(100, 564, 420, 28);
    Edit12->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    Edit12->setPlaceholderText(QStringLiteral("بحث في نص المقدمة"));
    connect(Edit12, &QLineEdit::textChanged, this, &TFormMoqdemat::Edit12Change);
    connect(Edit12, &QLineEdit::returnPressed, this, &TFormMoqdemat::AdvGlowButton4Click);
    AdvGlowButton4 = makeButton<GlowButton>(this, "AdvGlowButton4", QStringLiteral("بحث"), QRect(14, 564, 80, 28));
    AdvGlowButton4->setToolTip(QStringLiteral("بحث"));
    connect(AdvGlowButton4, &QAbstractButton::clicked, this, &TFormMoqdemat::AdvGlowButton4Click);

    calmScrollBars(DBTreeView1);
    calmScrollBars(RxDBRichEdit25);

    FormCreate();
}

TFormMoqdemat::~TFormMoqdemat()
{
    if (FormMoqdemat == this)
        FormMoqdemat = nullptr;
}

int TFormMoqdemat::pictureOf(bool hasChildren, bool expanded)
{
    if (!hasChildren)
        return 1;
    return expanded ? 2 : 0;
}

void TFormMoqdemat::FormCreate()
{
    resize(windowWidth, windowHeight);
    levelWithMainWindow();
    try {
        TblMTree->open();
    } catch (const StoreError& error) {
        // Reported with the other tables that could not be opened; the window stays empty.
        m_openError = Dialogs::storeErrorText(error, true);
    }
    DBTreeView1->setDataSource(DSMTree);
    RxDBRichEdit25->setDataSource(DSMTree);
}

void TFormMoqdemat::FormActivate()
{
    levelWithMainWindow();
    // The window is laid out from the right; the tree reads from the right too, its
    // headings aligned to its right edge.
    DBTreeView1->setLayoutDirection(Qt::RightToLeft);
    DBTreeView1->viewport()->update();
    DBTreeView1->selectFirstNode();
}

void TFormMoqdemat::FormShow()
{
    if (HintStyle::isActive())
        HintStyle::setActive(false);
}

bool TFormMoqdemat::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return FramelessWindow::event(event);
}

void TFormMoqdemat::showEvent(QShowEvent* event)
{
    FormShow();
    FramelessWindow::showEvent(event);
}

void TFormMoqdemat::TblMTreeAfterScroll()
{
    RxLabel1->setText(TAllData::fieldText(TblMTree, QStringLiteral("Name_loc")));
    if (isVisible()) {
        RxDBRichEdit25->setSelStart(0);
        RxDBRichEdit25->ensureCursorVisible();
    }
}

void TFormMoqdemat::AdvGlassButton10Click() { DBTreeView1->closeAll(); }

void TFormMoqdemat::AdvGlassButton11Click() { DBTreeView1->openAll(); }

void TFormMoqdemat::AdvGlowButton4Click()
{
    Edit12->setFocus();
    if (!Edit12->text().trimmed().isEmpty())
        FindInRichText(RxDBRichEdit25, Edit12->text());
}

void TFormMoqdemat::Edit12Change() { resetFindPosition(); }

QPoint TFormMoqdemat::copyMenuPosition(const QPoint& pressInView) const
{
    // The panel sits inside the splitter: its top counts from the window.
    const int panelTop = Panel1->mapTo(this, QPoint(0, 0)).y();
    return { pressInView.x() + x() + 5, pressInView.y() + y() + panelTop + headingHeight };
}

void TFormMoqdemat::RxDBRichEdit25MouseDown(Qt::MouseButton button, const QPoint& pressInView)
{
    if (button != Qt::RightButton)
        return;
    PopupMenu1->prepare(RxDBRichEdit25);
    PopupMenu1->popup(copyMenuPosition(pressInView));
}

void TFormMoqdemat::N1Click() { CopyMenu::copyAll(RxDBRichEdit25); }

void TFormMoqdemat::N2Click() { CopyMenu::copySelection(RxDBRichEdit25); }

bool TFormMoqdemat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RxDBRichEdit25->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        RxDBRichEdit25MouseDown(press->button(), press->position().toPoint());
    } else if (watched == Panel1 && event->type() == QEvent::Resize) {
        RxLabel1->setGeometry(0, 0, Panel1->width(), headingHeight - 4);
        RxDBRichEdit25->setGeometry(0, headingHeight, Panel1->width(), Panel1->height() - headingHeight);
    }
    return FramelessWindow::eventFilter(watched, event);
}

void TFormMoqdemat::CloseButtonClick() { hide(); }

// The whole application goes to the task bar at once, through the main window.
void TFormMoqdemat::MinimizeButtonClick()
{
    minimizeThroughMainWindow();
}
