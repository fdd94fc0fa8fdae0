/*
 * Shows the rows of Moqdemat.DAT as a tree of headings beside the text of the current row. The
 * constructor makes the table and its data source and opens the table at once, while the controls
 * are made later by buildInsideControls() and then bound to that same data source. From then on
 * the table's current row is the shared state: the tree and the text view are both fed through
 * DSMTree, and a scroll of the table rewrites the heading over the text. Steps that touch the
 * controls have to wait until they exist, which is what whenBuilt() is used for here.
 */
#include "intro/TFormMoqdemat.h"

#include "browser/BrowserLook.h"
#include "platform/richtext/CopyMenu.h"
#include "platform/richtext/DBRichView.h"
#include "platform/table/DataSource.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/widgets/CalmPanel.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/DBTreeView.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/GlowButton.h"
#include "platform/widgets/HintStyle.h"
#include "platform/widgets/Outline.h"
#include "search/FindInRichText.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"
#include "store/TAllData.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSplitter>

// The destructor sets this back to null, but only when it points at the window being destroyed, so
// a second window can go without disturbing it.
TFormMoqdemat* FormMoqdemat = nullptr;

using namespace BrowserLook;

namespace {

constexpr int treeWidth = 245;
constexpr int splitterWidth = 12;
constexpr int headingHeight = 40; // the current heading above the text, in the text's panel

QColor maroonColour() { return QColor(128, 0, 0); }

} // namespace

// The order matters: the data source needs the table, and the scroll signal is connected before
// FormCreate() opens the table, so a scroll signalled during the opening reaches the slot as well.
TFormMoqdemat::TFormMoqdemat(QWidget* parent)
    : TitlesAndTextWindow(parent)
{
    setObjectName(QStringLiteral("FormMoqdemat"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));

    TblMTree = new Table(this);
    TblMTree->setObjectName(QStringLiteral("TblMTree"));
    TblMTree->setFolder(ContentRoot::dataFolder());
    TblMTree->setTableName(QStringLiteral("Moqdemat.DAT"));
    TblMTree->setSchema(contentSchema(QStringLiteral("Moqdemat.DAT")));
    TblMTree->setIndexName(QStringLiteral("Code_loc"));
    DSMTree = new DataSource(TblMTree, this);
    DSMTree->setObjectName(QStringLiteral("DSMTree"));
    connect(TblMTree, &Dataset::afterScroll, this, &TFormMoqdemat::TblMTreeAfterScroll);

    // The tree, the text and their heading wait for the window's first showing; the table
    // opens now, so that a fault in it is told at start-up.
    setInside([this] { buildInsideControls(); });
    FormCreate();
}

// Handed to setInside() by the constructor. Until it has run, the label, tree, panel and text
// pointers are null.
void TFormMoqdemat::buildInsideControls()
{
    makeCopyMenu();
    RxLabel2 = new QLabel(QStringLiteral("المقدمــــــــــــــــــــــات"), this);
    RxLabel2->setObjectName(QStringLiteral("RxLabel2"));
    RxLabel2->setGeometry(280, 10, 240, 36);
    RxLabel2->setAlignment(Qt::AlignCenter);
    RxLabel2->setFont(arabicFont(QStringLiteral("Monotype Koufi"), 20, true));
    RxLabel2->setStyleSheet(
        QStringLiteral("color: rgb(255,240,160); background: rgb(128,0,0); border-radius: 14px;"));

    AdvGlassButton11 = makeButton<GlassButton>(this, "AdvGlassButton11", QStringLiteral("-"),
        QRect(722, 45, 30, 24));
    AdvGlassButton11->setToolTip(QStringLiteral("جميع بنود الشجرة"));
    AdvGlassButton10 = makeButton<GlassButton>(this, "AdvGlassButton10", QStringLiteral("="),
        QRect(756, 45, 30, 24));
    AdvGlassButton10->setToolTip(QStringLiteral("تقليص الشجرة"));
    connect(AdvGlassButton10, &QAbstractButton::clicked, this, &TFormMoqdemat::AdvGlassButton10Click);
    connect(AdvGlassButton11, &QAbstractButton::clicked, this, &TFormMoqdemat::AdvGlassButton11Click);

    auto* frame = new CalmPanel(this);
    frame->setObjectName(QStringLiteral("Panel2"));
    frame->setGeometry(8, 72, 784, 486);
    // The splitter is a sibling of the frame, not its child, so it is made after the frame to lie
    // above it. It leaves 6 pixels of the frame visible on each side: 14 - 8 = 6, and 772 is 784
    // less twice 6.
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setGeometry(14, 78, 772, 474);
    Splitter1->setHandleWidth(splitterWidth);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setStyleSheet(
        QStringLiteral("QSplitter::handle { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                       " stop:0 rgb(254,247,228), stop:0.5 rgb(214,190,140), stop:1 rgb(254,247,228)); }"));

    DBTreeView1 = new DBTreeView(Splitter1);
    DBTreeView1->setObjectName(QStringLiteral("DBTreeView1"));
    DBTreeView1->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16, true));
    DBTreeView1->setCursor(Qt::PointingHandCursor);
    DBTreeView1->setShowButtons(false);
    DBTreeView1->setIndentation(34);
    DBTreeView1->setIconSize(QSize(22, 22));
    DBTreeView1->setFrameShape(QFrame::NoFrame);
    // The image list: a closed book, a leaf of text, an open book, drawn as every tree of the
    // program draws them.
    DBTreeView1->setImages(
        { Outline::closedBranchPicture(), Outline::leafPicture(), Outline::openBranchPicture() });
    // The table is flat. A row finds its place in the tree by naming the code_loc of its parent in
    // code_parent, with -1 as the root key.
    DBTreeView1->setKeyField(QStringLiteral("code_loc"));
    DBTreeView1->setParentField(QStringLiteral("code_parent"));
    DBTreeView1->setTextField(QStringLiteral("Name_loc"));
    DBTreeView1->setImageField(QStringLiteral("ImageIndex"));
    DBTreeView1->setRootKey(-1);
    // A selected node gets a maroon background, so the maroon of an unselected leaf could not be
    // read there. That is why selected leaves turn white and selected branches yellow.
    DBTreeView1->setDrawHandler(
        [](QTreeWidgetItem*, const DBTreeView::NodeState& state, DBTreeView::NodeLook& look) {
            if (state.hasChildren)
                look.text = state.selected ? QColor(Qt::yellow) : QColor(Qt::black);
            else
                look.text = state.selected ? QColor(Qt::white) : maroonColour();
            if (state.selected)
                look.background = maroonColour();
        });
    // One function serves both the plain and the selected picture, so selecting a node does not
    // change its icon; only its children and its expansion count.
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
    // Keeps the view from opening a menu of its own. Presses are passed on by eventFilter()
    // instead.
    RxDBRichEdit25->setContextMenuPolicy(Qt::NoContextMenu);
    {
        QPalette pal = RxDBRichEdit25->palette();
        pal.setColor(QPalette::Base, pageColour());
        pal.setColor(QPalette::Text, Qt::black);
        pal.setColor(QPalette::Highlight, CalmStyle::selection());
        pal.setColor(QPalette::HighlightedText, maroon());
        RxDBRichEdit25->setPalette(pal);
    }
    // In a scroll area the mouse events go to the viewport, so a filter on the view itself would
    // not see the presses on the text.
    RxDBRichEdit25->viewport()->installEventFilter(this);
    // Both widgets already have the splitter as parent. Adding them in this order fixes the tree
    // as index 0 and the panel as index 1, which the stretch factors and the sizes below rely on.
    Splitter1->addWidget(DBTreeView1);
    Splitter1->addWidget(Panel1);
    // Extra width goes to the text, and the tree keeps its column.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // With the splitter 772 wide, the text gets 772 - 245 - 12 = 515 pixels.
    Splitter1->setSizes({ treeWidth, Splitter1->width() - treeWidth - splitterWidth });
    // The heading over the text and the text below it follow the panel's width as the
    // splitter moves.
    Panel1->installEventFilter(this);

    auto* find = new QLineEdit(this);
    find->setObjectName(QStringLiteral("Edit12"));
    find->setGeometry(100, 564, 420, 28);
    find->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    find->setPlaceholderText(QStringLiteral("بحث في نص المقدمة"));
    QAbstractButton* findButton = makeButton<GlowButton>(this, "AdvGlowButton4", QStringLiteral("بحث"),
        QRect(14, 564, 80, 28));
    findButton->setToolTip(QStringLiteral("بحث"));
    setReader(RxDBRichEdit25, find, findButton);

    calmScrollBars(DBTreeView1);
    calmScrollBars(RxDBRichEdit25);
}

TFormMoqdemat::~TFormMoqdemat()
{
    if (FormMoqdemat == this)
        FormMoqdemat = nullptr;
}

// The result is an index into the list given to setImages(), so the two must keep the same order.
// A node without children gives 1 whatever its expanded flag says.
int TFormMoqdemat::pictureOf(bool hasChildren, bool expanded)
{
    if (!hasChildren)
        return 1;
    return expanded ? 2 : 0;
}

// Sizes the window before levelling it with the main one, then opens the table. A StoreError is
// turned into text for openError() and does not stop the construction.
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
    // The constructor calls this before the tree and the text view exist, so the binding is queued
    // and not done here.
    whenBuilt(QStringLiteral("bindData"), [this] {
        DBTreeView1->setDataSource(DSMTree);
        RxDBRichEdit25->setDataSource(DSMTree);
    });
}

// Works on the tree directly, without whenBuilt(), so the controls must have been built before it
// is called. Each call asks for the first node again, so the reader's earlier place in the tree is
// not kept.
void TFormMoqdemat::FormActivate()
{
    TitlesAndTextWindow::FormActivate();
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

// Qt also sends this event when the window system shows the window again, so FormShow() can run
// many times and has to be harmless when repeated.
void TFormMoqdemat::showEvent(QShowEvent* event)
{
    FormShow();
    FramelessWindow::showEvent(event);
}

// The heading is read from the table when the step runs, not when the scroll happened. A step that
// had to wait therefore shows the row that is current by then.
void TFormMoqdemat::TblMTreeAfterScroll()
{
    whenBuilt(QStringLiteral("afterScroll"), [this] {
        RxLabel1->setText(TAllData::fieldText(TblMTree, QStringLiteral("Name_loc")));
        // Puts the caret at the start and scrolls to it, so a new text is read from its top and
        // not from where the last one was left.
        if (isVisible()) {
            RxDBRichEdit25->setSelStart(0);
            RxDBRichEdit25->ensureCursorVisible();
        }
    });
}

void TFormMoqdemat::AdvGlassButton10Click() { DBTreeView1->closeAll(); }

void TFormMoqdemat::AdvGlassButton11Click() { DBTreeView1->openAll(); }

// Turns a point of the text view into one on the screen by adding up the offsets. With the window
// at (200, 100), the panel 78 below the window's top and a press at (100, 50), the menu opens at x
// = 100 + 200 + 5 = 305 and y = 50 + 100 + 78 + 40 = 268.
QPoint TFormMoqdemat::copyMenuPosition(const QPoint& pressInView) const
{
    // The panel sits inside the splitter: its top counts from the window.
    const int panelTop = Panel1->mapTo(this, QPoint(0, 0)).y();
    return { pressInView.x() + x() + 5, pressInView.y() + y() + panelTop + headingHeight };
}

void TFormMoqdemat::RxDBRichEdit25MouseDown(Qt::MouseButton button, const QPoint& pressInView)
{
    textPressed(button, pressInView);
}

// Only looks at the events: the base class still decides whether each one is consumed, so the text
// view goes on receiving its presses.
bool TFormMoqdemat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RxDBRichEdit25->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        RxDBRichEdit25MouseDown(press->button(), press->position().toPoint());
    } else if (watched == Panel1 && event->type() == QEvent::Resize) {
        // The heading ends 4 pixels above the text. In a panel 474 high it takes 36 pixels, and
        // the text starts at 40 and gets the remaining 434.
        RxLabel1->setGeometry(0, 0, Panel1->width(), headingHeight - 4);
        RxDBRichEdit25->setGeometry(0, headingHeight, Panel1->width(), Panel1->height() - headingHeight);
    }
    return FramelessWindow::eventFilter(watched, event);
}
