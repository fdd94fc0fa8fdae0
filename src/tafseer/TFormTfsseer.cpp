/*
 * Shows the collected text beside a column of 22 foldable bands, one for each work, with a strip
 * of buttons above and a find box below. The controls are built in one deferred step, so data that
 * arrives from the two modules is passed through whenBuilt or dropped while there is no view to
 * show it. Expanding a band opens its work and makes it current. CurrentBand then decides which
 * band the height slider and the move buttons act on, and which view the copy menu and the find
 * use. The event filter brings focus, mouse and key events of the child widgets to the handlers
 * here.
 */
#include "tafseer/TFormTfsseer.h"

#include "browser/BrowserLook.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/CopyMenu.h"
#include "platform/richtext/DBRichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/Band.h"
#include "platform/widgets/BandContainer.h"
#include "platform/widgets/CalmPanel.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/GlowButton.h"
#include "search/FindInRichText.h"
#include "store/TAllData.h"
#include "tafseer/TDM.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QVBoxLayout>
#include <stdexcept>

using namespace BrowserLook;

TFormTfsseer* FormTfsseer = nullptr;

namespace {

// Entry n - 1 is the title of work n. The order must match the numbering of the cursors in TDM, or
// a band would show another work's text under its title.
const char* const captions[TFormTfsseer::workCount] = {
    "( تفسير القرآن العظيم ( ابن كثير ",
    "( تفسير الطبري ( ابن جرير الطبري ",
    "( تفسير القرطبي ( القرطبي",
    "( تفسير البغوي ( البغوي",
    "( تفسير أبي السعود ( أبو السعود",
    "( تفسير روح المعاني ( الألوسي",
    "( تفسير زاد المسير ( ابن الجوزي ",
    "( تفسير البيضاوي ( البيضاوي ",
    "( تفسير السعدي ( السعدي ",
    " ( تفسير النسفي ( النسفي",
    "( تفسير الجلالين ( السيوطي -المحلي",
    "( تفسير فتح القدير ( الشوكاني",
    "( تفسير الثعالبي ( الثعالبي",
    "مختصر تفسير ابن كثير",
    "( تفسير البحر المحيط  ( أبو حيان ",
    "( تفسير الرازي  ( فخر الدين الرازي ",
    "( تفسير الكشاف  ( الزمخشري ",
    "( تفسير أضواء البيان ( الشنقيطي",
    "( تفسير النكت والعيون ( الماوردي",
    "( تفسير غرائب القرآن و رغائب الفرقان ( النيسابوري",
    "( تفسير تيسير الكريم الرحمن ( السعدي",
    "( تفسير التحرير والتنوير ( ابن عاشور",
};

QColor bandRed() { return QColor(0xC0, 0x10, 0x10); }
QColor bandMaroon() { return QColor(0x80, 0x00, 0x00); }
QColor headerGreen() { return QColor(0x00, 0x70, 0x20); }

QFont timesFont(int pixels) { return arabicFont(QStringLiteral("Times New Roman"), pixels, true); }

// Changes only the two colour roles in a copy of the view's own palette, so its other colours stay
// as they were.
void setPaper(QWidget* view)
{
    QPalette pal = view->palette();
    pal.setColor(QPalette::Base, pageColour());
    pal.setColor(QPalette::Text, Qt::black);
    view->setPalette(pal);
}

// The text from the 1-based position to the end, as the header is read back: a position
// before the start counts from the start.
QString fromPosition(const QString& text, int position) { return text.mid(qMax(0, position - 1)); }

// 1-based position of the first occurrence, 0 when there is none.
int positionOf(const QString& needle, const QString& text) { return int(text.indexOf(needle)) + 1; }

// The part before the first occurrence of the mark; nothing when the mark is absent.
QString before(const QString& text, const QString& mark)
{
    return text.left(qMax(0, positionOf(mark, text) - 1));
}

// The enter handlers of the work views, work 1 first.
using EnterHandler = void (TFormTfsseer::*)();
const EnterHandler enterHandlers[TFormTfsseer::workCount] = { &TFormTfsseer::RxDBRichEdit9Enter,
    &TFormTfsseer::RxDBRichEdit10Enter, &TFormTfsseer::RxDBRichEdit11Enter,
    &TFormTfsseer::RxDBRichEdit12Enter, &TFormTfsseer::RxDBRichEdit13Enter,
    &TFormTfsseer::RxDBRichEdit14Enter, &TFormTfsseer::RxDBRichEdit15Enter,
    &TFormTfsseer::RxDBRichEdit16Enter, &TFormTfsseer::RxDBRichEdit17Enter,
    &TFormTfsseer::RxDBRichEdit18Enter, &TFormTfsseer::RxDBRichEdit19Enter,
    &TFormTfsseer::RxDBRichEdit20Enter, &TFormTfsseer::RxDBRichEdit21Enter,
    &TFormTfsseer::RxDBRichEdit22Enter, &TFormTfsseer::RxDBRichEdit26Enter,
    &TFormTfsseer::RxDBRichEdit27Enter, &TFormTfsseer::RxDBRichEdit28Enter,
    &TFormTfsseer::RxDBRichEdit29Enter, &TFormTfsseer::RxDBRichEdit30Enter,
    &TFormTfsseer::RxDBRichEdit31Enter, &TFormTfsseer::RxDBRichEdit32Enter,
    &TFormTfsseer::RxDBRichEdit33Enter };

class Panel : public QWidget {
public:
    using QWidget::QWidget;
};

} // namespace

TFormTfsseer::TFormTfsseer(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("FormTfsseer"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));
    CloseButton = closeButton();
    MinimizeButton = minimizeButton();
    // The strip, the collected view and the 22 bands wait for the window's first showing.
    setInside([this] {
        // buildPanel must run before buildBands, which adds its bands to the RAScrollMax1 made
        // there.
        buildTopStrip();
        buildPanel();
        buildBands();
        buildFind();
    });
    // These two buttons come from the base class and exist already, so they are connected now and
    // not in the deferred build.
    connect(CloseButton, &QAbstractButton::clicked, this, &TFormTfsseer::CloseButtonClick);
    connect(MinimizeButton, &QAbstractButton::clicked, this, &TFormTfsseer::MinimizeButtonClick);
    FormCreate();
}

TFormTfsseer::~TFormTfsseer()
{
    // Clears the global only when it still points to this window, so that another instance
    // registered there is left alone.
    if (FormTfsseer == this)
        FormTfsseer = nullptr;
}

// Gives an empty string outside 1 to 22 instead of reading past the table.
QString TFormTfsseer::workCaption(int n)
{
    return n >= 1 && n <= workCount ? QString::fromUtf8(captions[n - 1]) : QString();
}

// Work 1 and works 15 to 22 start at 200 pixels, works 2 to 14 at 165. Both values lie inside the
// slider's range of 55 to 485.
int TFormTfsseer::initialBandHeight(int n) { return n == 1 || n >= 15 ? 200 : 165; }

void TFormTfsseer::buildTopStrip()
{
    RxLabel1 = new QLabel(QStringLiteral("جامع التفسير"), this);
    RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
    RxLabel1->setGeometry(540, 12, 160, 30); // clear of the "-" and "X" at its right
    RxLabel1->setAlignment(Qt::AlignCenter);
    RxLabel1->setFont(arabicFont(QStringLiteral("Monotype Koufi"), 20, true));
    setTextColour(RxLabel1, maroon());

    Label48 = new QLabel(QStringLiteral("سورة"), this);
    Label48->setObjectName(QStringLiteral("Label48"));
    Label48->setGeometry(170, 12, 380, 30);
    Label48->setAlignment(Qt::AlignCenter);
    Label48->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 22, true));
    setTextColour(Label48, headerGreen());

    // From the right: the aya steps, the way back to the collected tafseer's aya, the bands.
    PriorBtn = makeButton<GlassButton>(this, "PriorBtn", QStringLiteral("السابق"), QRect(700, 48, 86, 30));
    // Places here are fixed pixels, so a change of one width means moving its neighbours. This
    // button ends at 608 + 86 = 694, six pixels before PriorBtn at 700; the wider buttons to the
    // left keep gaps of eight.
    NxtBtn = makeButton<GlassButton>(this, "NxtBtn", QStringLiteral("التالي"), QRect(608, 48, 86, 30));
    AdvGlowButton6 = makeButton<GlowButton>(this, "AdvGlowButton6", QStringLiteral("عودة إلى الموضع"),
        QRect(460, 48, 140, 30));
    AdvGlowButton6->setToolTip(QStringLiteral("عودة إلى موضع مجمع التفسير"));
    AdvGlowButton2 = makeButton<GlowButton>(this, "AdvGlowButton2", QStringLiteral("فتح نوافذ الكتب"),
        QRect(312, 48, 140, 30));
    AdvGlowButton2->setToolTip(QStringLiteral("فتح نوافذ الكتب"));
    AdvGlowButton1 = makeButton<GlowButton>(this, "AdvGlowButton1", QStringLiteral("إغلاق نوافذ الكتب"),
        QRect(164, 48, 140, 30));
    AdvGlowButton1->setToolTip(QStringLiteral("إغلاق نوافذ الكتب"));
    PriorBtn->setToolTip(QStringLiteral("السابق"));
    NxtBtn->setToolTip(QStringLiteral("التالي"));
    connect(PriorBtn, &QAbstractButton::clicked, this, &TFormTfsseer::PriorBtnClick);
    connect(NxtBtn, &QAbstractButton::clicked, this, &TFormTfsseer::NxtBtnClick);
    connect(AdvGlowButton6, &QAbstractButton::clicked, this, &TFormTfsseer::AdvGlowButton6Click);
    connect(AdvGlowButton2, &QAbstractButton::clicked, this, &TFormTfsseer::AdvGlowButton2Click);
    connect(AdvGlowButton1, &QAbstractButton::clicked, this, &TFormTfsseer::AdvGlowButton1Click);
}

void TFormTfsseer::buildPanel()
{
    PnlTfsseer = new CalmPanel(this);
    PnlTfsseer->setObjectName(QStringLiteral("PnlTfsseer"));
    PnlTfsseer->setGeometry(10, 86, 780, 460);

    // The splitter fills the panel, so its panes stand where they would in the panel itself.
    JvNetscapeSplitter6 = new QSplitter(Qt::Horizontal, PnlTfsseer);
    JvNetscapeSplitter6->setObjectName(QStringLiteral("JvNetscapeSplitter6"));
    // Leaves a margin of 4 pixels on each side of the 780 by 460 panel: 780 - 8 = 772 and 460 - 8
    // = 452.
    JvNetscapeSplitter6->setGeometry(4, 4, 772, 452);
    JvNetscapeSplitter6->setHandleWidth(7);
    JvNetscapeSplitter6->setChildrenCollapsible(false);

    // Right to left: the first pane is the right one.
    Panel29 = new Panel;
    Panel29->setObjectName(QStringLiteral("Panel29"));
    auto* row = new QHBoxLayout(Panel29);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);

    Panel45 = new Panel;
    Panel45->setObjectName(QStringLiteral("Panel45"));
    Panel45->setFixedWidth(28);
    auto* strip = new QVBoxLayout(Panel45);
    strip->setContentsMargins(2, 2, 2, 2);
    strip->setSpacing(8);
    UpDown1 = new UpDown(Panel45);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setToolTip(QStringLiteral("نقل نافذة التفسير"));
    // UpDown1ChangingEx looks only at the direction of a step, so the number counted here has no
    // bearing on a band's place.
    UpDown1->setRange(0, 9000);
    UpDown1->setPosition(1000);
    UpDown1->setFixedSize(22, 46);
    TrackBar2 = new QSlider(Qt::Vertical, Panel45);
    TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
    TrackBar2->setToolTip(QStringLiteral("تكبير/تصغير نافذة التفسير"));
    // These limits are also the limits of a band height set through the slider, since
    // TrackBar2Change passes the value on unchanged.
    TrackBar2->setRange(55, 485);
    TrackBar2->setValue(200);
    TrackBar2->setTickInterval(50);
    TrackBar2->setTickPosition(QSlider::TicksBothSides);
    TrackBar2->setPageStep(50);
    TrackBar2->setInvertedAppearance(true); // the small heights at the top
    TrackBar2->setCursor(Qt::PointingHandCursor);
    strip->addWidget(UpDown1, 0, Qt::AlignHCenter);
    strip->addWidget(TrackBar2, 1, Qt::AlignHCenter);

    RAScrollMax1 = new BandContainer;
    RAScrollMax1->setObjectName(QStringLiteral("RAScrollMax1"));
    row->addWidget(Panel45);
    row->addWidget(RAScrollMax1, 1);

    RxRichEdit1 = new RichView;
    RxRichEdit1->setObjectName(QStringLiteral("RxRichEdit1"));
    RxRichEdit1->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 27));
    // The view's own menu is switched off because RxRichEdit1MouseDown opens PopupMenu1 on a right
    // press.
    RxRichEdit1->setContextMenuPolicy(Qt::NoContextMenu);
    // Always in sight, but a view whose layout may be held lays each new text out once, after
    // it is stored, rather than once for each step of storing it.
    RxRichEdit1->setLayoutHeld(false);
    setPaper(RxRichEdit1);
    // Mouse presses reach the viewport of a scrolling view and not the view itself, so the filter
    // has to sit there.
    RxRichEdit1->viewport()->installEventFilter(this);

    JvNetscapeSplitter6->addWidget(Panel29);
    JvNetscapeSplitter6->addWidget(RxRichEdit1);
    JvNetscapeSplitter6->setStretchFactor(0, 1);
    JvNetscapeSplitter6->setStretchFactor(1, 1);
    // The two panes and the 7 pixel handle fill the splitter exactly: 430 + 335 + 7 = 772.
    JvNetscapeSplitter6->setSizes({ 430, 335 });

    // Connected after the starting values are set, so that setting them does not run the handlers.
    connect(UpDown1, &UpDown::changingEx, this, &TFormTfsseer::UpDown1ChangingEx);
    connect(TrackBar2, &QSlider::valueChanged, this, &TFormTfsseer::TrackBar2Change);
    connect(JvNetscapeSplitter6, &QSplitter::splitterMoved, this, &TFormTfsseer::JvNetscapeSplitter6Moved);

    PopupMenu1 = new CopyMenu(QStringLiteral("N1"), QStringLiteral("N2"), this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    N1 = PopupMenu1->copyAllAction();
    N2 = PopupMenu1->copySelectionAction();
    PopupMenu2 = new CopyMenu(QStringLiteral("MenuItem1"), QStringLiteral("MenuItem2"), this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
    MenuItem1 = PopupMenu2->copyAllAction();
    MenuItem2 = PopupMenu2->copySelectionAction();
}

void TFormTfsseer::buildBands()
{
    // The arrays hold the addresses of the named members in work order, so that one loop can fill
    // them. Position n - 1 must mean work n in each array, as it does in the vectors filled at the
    // end of the loop.
    Band** bands[workCount] = { &RAScrollMaxBand1, &RAScrollMaxBand2, &RAScrollMaxBand3, &RAScrollMaxBand4,
        &RAScrollMaxBand5, &RAScrollMaxBand6, &RAScrollMaxBand7, &RAScrollMaxBand8, &RAScrollMaxBand9,
        &RAScrollMaxBand10, &RAScrollMaxBand11, &RAScrollMaxBand12, &RAScrollMaxBand13, &RAScrollMaxBand14,
        &RAScrollMaxBand15, &RAScrollMaxBand16, &RAScrollMaxBand17, &RAScrollMaxBand18, &RAScrollMaxBand19,
        &RAScrollMaxBand20, &RAScrollMaxBand21, &RAScrollMaxBand22 };
    QLabel** labels[workCount] = { &Label28, &Label29, &Label30, &Label31, &Label32, &Label33, &Label34,
        &Label35, &Label36, &Label37, &Label38, &Label39, &Label40, &Label41, &Label59, &Label60, &Label61,
        &Label62, &Label63, &Label64, &Label65, &Label66 };
    DBRichView** views[workCount] = { &RxDBRichEdit9, &RxDBRichEdit10, &RxDBRichEdit11, &RxDBRichEdit12,
        &RxDBRichEdit13, &RxDBRichEdit14, &RxDBRichEdit15, &RxDBRichEdit16, &RxDBRichEdit17, &RxDBRichEdit18,
        &RxDBRichEdit19, &RxDBRichEdit20, &RxDBRichEdit21, &RxDBRichEdit22, &RxDBRichEdit26, &RxDBRichEdit27,
        &RxDBRichEdit28, &RxDBRichEdit29, &RxDBRichEdit30, &RxDBRichEdit31, &RxDBRichEdit32,
        &RxDBRichEdit33 };
    DBNavigator** navigators[workCount] = { &DBNavigator1, &DBNavigator2, &DBNavigator3, &DBNavigator4,
        &DBNavigator5, &DBNavigator6, &DBNavigator7, &DBNavigator8, &DBNavigator9, &DBNavigator10,
        &DBNavigator11, &DBNavigator12, &DBNavigator13, &DBNavigator14, &DBNavigator15, &DBNavigator16,
        &DBNavigator17, &DBNavigator18, &DBNavigator19, &DBNavigator20, &DBNavigator21, &DBNavigator22 };
    using Slot = void (TFormTfsseer::*)();
    const Slot expands[workCount] = { &TFormTfsseer::RAScrollMaxBand1Expand,
        &TFormTfsseer::RAScrollMaxBand2Expand, &TFormTfsseer::RAScrollMaxBand3Expand,
        &TFormTfsseer::RAScrollMaxBand4Expand, &TFormTfsseer::RAScrollMaxBand5Expand,
        &TFormTfsseer::RAScrollMaxBand6Expand, &TFormTfsseer::RAScrollMaxBand7Expand,
        &TFormTfsseer::RAScrollMaxBand8Expand, &TFormTfsseer::RAScrollMaxBand9Expand,
        &TFormTfsseer::RAScrollMaxBand10Expand, &TFormTfsseer::RAScrollMaxBand11Expand,
        &TFormTfsseer::RAScrollMaxBand12Expand, &TFormTfsseer::RAScrollMaxBand13Expand,
        &TFormTfsseer::RAScrollMaxBand14Expand, &TFormTfsseer::RAScrollMaxBand15Expand,
        &TFormTfsseer::RAScrollMaxBand16Expand, &TFormTfsseer::RAScrollMaxBand17Expand,
        &TFormTfsseer::RAScrollMaxBand18Expand, &TFormTfsseer::RAScrollMaxBand19Expand,
        &TFormTfsseer::RAScrollMaxBand20Expand, &TFormTfsseer::RAScrollMaxBand21Expand,
        &TFormTfsseer::RAScrollMaxBand22Expand };
    const QFont viewFont = arabicFont(QStringLiteral("Traditional Arabic"), 24);
    for (int n = 1; n <= workCount; ++n) {
        auto* band = new Band(workCaption(n));
        band->setObjectName(QStringLiteral("RAScrollMaxBand%1").arg(n));
        band->setCaptionFont(timesFont(16));
        // Odd works get the red title and even works the maroon one, which keeps neighbouring
        // bands apart in the starting order.
        band->setCaptionColor(n % 2 ? bandRed() : bandMaroon());
        // The titles are written for left-to-right display: "( title ( author " reads as
        // "title (author)" only in that order.
        band->setCaptionTextDirection(Qt::LeftToRight);
        band->setExpandedHeight(initialBandHeight(n));

        auto* contents = new QWidget;
        auto* column = new QVBoxLayout(contents);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        auto* header = new QHBoxLayout;
        header->setContentsMargins(4, 0, 4, 0);
        auto* label = new QLabel(QStringLiteral("سورة"));
        // The label numbers have a gap after work 14: work 14 gives 27 + 14 = 41 and work 15 gives
        // 44 + 15 = 59. The result must agree with the member at the same position in the labels
        // array.
        label->setObjectName(QStringLiteral("Label%1").arg(n <= 14 ? 27 + n : 44 + n));
        label->setFont(timesFont(15));
        setTextColour(label, headerGreen());
        label->setCursor(Qt::PointingHandCursor);
        // A plain QLabel has no double-click signal, so the filter catches the double click that
        // leads to LocatePosition.
        label->installEventFilter(this);
        auto* navigator = new DBNavigator;
        navigator->setObjectName(QStringLiteral("DBNavigator%1").arg(n));
        header->addWidget(label, 1);
        header->addWidget(navigator);
        column->addLayout(header);

        auto* view = new DBRichView;
        // The view numbers jump as well: work 14 gives 8 + 14 = 22, work 15 gives 11 + 15 = 26,
        // and work 22 ends at 33.
        view->setObjectName(QStringLiteral("RxDBRichEdit%1").arg(n <= 14 ? 8 + n : 11 + n));
        view->setDataField(QStringLiteral("Tfsseer"));
        view->setShowsPlainText(true);
        view->setFont(viewFont);
        view->setContextMenuPolicy(Qt::NoContextMenu);
        setPaper(view);
        // Both filters are needed: focus changes arrive at the view itself, mouse presses at its
        // viewport.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        column->addWidget(view, 1);
        band->setWidget(contents);
        // A passage out of sight is stored but laid out only when its band comes into view:
        // bringing every open work to a new aya then costs the bands one can see.
        view->setLayoutHeld(!band->isInSight());
        // The view is the context of the connection, so Qt drops the connection when the view is
        // destroyed and the lambda cannot run on a dead pointer.
        connect(band, &Band::sightChanged, view, [view](bool inSight) { view->setLayoutHeld(!inSight); });
        RAScrollMax1->addBand(band);
        connect(band, &Band::expanded, this, expands[n - 1]);

        *bands[n - 1] = band;
        *labels[n - 1] = label;
        *views[n - 1] = view;
        *navigators[n - 1] = navigator;
        // Appended in the order of the loop, so index n - 1 holds the part of work n.
        m_bands << band;
        m_labels << label;
        m_views << view;
        m_navigators << navigator;
    }
}

void TFormTfsseer::buildFind()
{
    Edit12 = new QLineEdit(this);
    Edit12->setObjectName(QStringLiteral("Edit12"));
    Edit12->setGeometry(566, 556, 220, 30);
    Edit12->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16, true));
    // The filter turns Return and Enter in this box into a click on the find button.
    Edit12->installEventFilter(this);
    AdvGlowButton8 = makeButton<GlowButton>(this, "AdvGlowButton8", QStringLiteral("بحث"),
        QRect(484, 556, 76, 30));
    AdvGlowButton8->setToolTip(QStringLiteral("بحث"));
    AdvOfficeRadioButton1 = new QRadioButton(QStringLiteral("بحث بمجمع التفســير"), this);
    AdvOfficeRadioButton1->setObjectName(QStringLiteral("AdvOfficeRadioButton1"));
    AdvOfficeRadioButton1->setGeometry(300, 556, 176, 30);
    AdvOfficeRadioButton2 = new QRadioButton(QStringLiteral("بحث بالتفسير الحالي"), this);
    AdvOfficeRadioButton2->setObjectName(QStringLiteral("AdvOfficeRadioButton2"));
    AdvOfficeRadioButton2->setGeometry(120, 556, 176, 30);
    for (QRadioButton* choice : { AdvOfficeRadioButton1, AdvOfficeRadioButton2 }) {
        choice->setFont(buttonFont());
        choice->setCursor(Qt::PointingHandCursor);
        setTextColour(choice, maroon());
    }
    // Radio buttons with the same parent exclude each other, so one choice is checked from the
    // start and checking the other clears it.
    AdvOfficeRadioButton1->setChecked(true);
    connect(AdvGlowButton8, &QAbstractButton::clicked, this, &TFormTfsseer::AdvGlowButton8Click);
    connect(Edit12, &QLineEdit::textChanged, this, &TFormTfsseer::Edit12Change);
}

// --- size, place and the frame's buttons

void TFormTfsseer::FormCreate()
{
    resize(windowWidth, windowHeight);
    // Without a primary screen the window keeps its default position. The available geometry
    // leaves out the task bar, so the window is centred in the space that is really free.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect centred(QPoint(), size());
        centred.moveCenter(screen->availableGeometry().center());
        move(centred.topLeft());
    }
}

// Runs on each activation of the window, so a changed size is put back every time. Setting the
// folders again is harmless to open works as long as the folder is the same.
void TFormTfsseer::FormActivate()
{
    resize(windowWidth, windowHeight);
    levelWithMainWindow();
    module()->SetTafseerFolders();
}

void TFormTfsseer::bindData(TDM* module)
{
    // The data module is made after the window; the views meet their works once both exist.
    if (!module || m_bound)
        return;
    // Set before the views are really bound, so a second call is ignored even while the first one
    // still waits for the build.
    m_bound = true;
    // The views and navigators are made by buildBands, so the binding has to wait for it. The
    // lambda keeps only the pointer, so the module must still exist when it runs.
    whenBuilt(QStringLiteral("bindData"), [this, module] {
        for (int n = 1; n <= workCount; ++n) {
            textView(n)->setDataSource(module->workSource(n));
            navigator(n)->setDataSource(module->workSource(n));
        }
    });
}

void TFormTfsseer::listenTo(TAllData* data)
{
    connect(data, &TAllData::ayaMoved, this, [this](const AyaContext& aya) {
        // The heading is put together at once and captured as a string, because aya is a reference
        // that may no longer be valid when a deferred step runs.
        const QString heading = QStringLiteral("سورة ") + aya.suraName + QStringLiteral(" ... الآية ")
            + QString::number(aya.aya);
        whenBuilt(QStringLiteral("ayaMoved"), [this, heading] { Label48->setText(heading); });
    });
}

TFrmBrowser* TFormTfsseer::browser() const
{
    Q_ASSERT_X(m_browser, "TFormTfsseer", "the browser is handed over at start-up");
    return m_browser;
}

// Precondition: listenTo(TDM*) has been called. Activating the window and expanding a band both
// come through here.
TDM* TFormTfsseer::module() const
{
    Q_ASSERT_X(m_module, "TFormTfsseer", "the tafseer data module is handed over at start-up");
    return m_module;
}

void TFormTfsseer::listenTo(TDM* module)
{
    // Kept for module(), so this call must precede the first activation of the window.
    m_module = module;
    connect(module, &TDM::passageMoved, this, [this](int work, const QString& header) {
        // The key contains the work number, so the headers of two works do not share one key. The
        // work number and the header are captured by value and remain valid if the step runs
        // later.
        whenBuilt(QStringLiteral("passage %1").arg(work), [this, work, header] {
            if (QLabel* label = headerLabel(work))
                label->setText(header);
        });
    });
    connect(module, &TDM::collectedMoved, this, &TFormTfsseer::showCollected);
}

// Fills the view only while the window is visible. A move that arrives while it is hidden empties
// the view once; further moves find a length of 0 and do nothing, so stepping through ayas costs
// no layout here.
void TFormTfsseer::showCollected(const QString& text)
{
    if (!insideBuilt())
        return; // a view not yet made is empty
    if (isVisible())
        RxRichEdit1->setText(text);
    else if (RxRichEdit1->textLength() > 0)
        RxRichEdit1->setText(QString()); // kept up to date only while it can be seen
}

// Activation is handled first and the event still goes on to the base class, which needs to see it
// too.
bool TFormTfsseer::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return FramelessWindow::event(event);
}

// Hides the window instead of closing it, so the built bands, their bindings and CurrentBand are
// still there at the next showing.
void TFormTfsseer::CloseButtonClick() { hide(); }

// The whole application goes to the task bar at once, through the main window.
void TFormTfsseer::MinimizeButtonClick() { minimizeThroughMainWindow(); }

// --- aya steps and the way back

void TFormTfsseer::NxtBtnClick() { browser()->NxtBtnClick(); }

// The browser carries out the step; this window does not move the aya cursor itself, and its
// heading follows through ayaMoved.
void TFormTfsseer::PriorBtnClick() { browser()->PriorBtnClick(); }

void TFormTfsseer::AdvGlowButton6Click() { browser()->AdvGlassButton2Click(); }

// --- bands

int TFormTfsseer::currentWork() const
{
    // CurrentBand has the form "Band7", from which the part after the fourth character gives 7. An
    // empty name, a tail that is no number, or a number such as 23 gives 0, which callers treat as
    // no current work.
    if (!CurrentBand.startsWith(QLatin1String("Band")))
        return 0;
    bool ok = false;
    const int n = CurrentBand.mid(4).toInt(&ok);
    return ok && n >= 1 && n <= workCount ? n : 0;
}

// CurrentBand must change before the slider. setValue runs TrackBar2Change at once when the value
// differs, and that acts on the current band. Going from work 1 at 200 to work 2 at 165 in the
// reverse order would shrink work 1 to 165. The slider holds its value within 55 to 485, so a
// height outside that range is pulled to the nearer limit.
void TFormTfsseer::workViewEnter(int n)
{
    CurrentBand = QStringLiteral("Band%1").arg(n);
    // A change of the slider gives the band that same height again.
    TrackBar2->setValue(band(n)->expandedHeight());
}

// The work is opened first, so its passage is in place when the view takes the focus. The focus
// normally leads to workViewEnter through the event filter; the direct call covers the cases
// without a focus event, such as a view that has the focus already or a window that is not active.
// Running it twice changes nothing.
void TFormTfsseer::bandExpand(int n)
{
    module()->OpenWorkAt(module()->work(n));
    textView(n)->setFocus(Qt::OtherFocusReason);
    workViewEnter(n);
}

void TFormTfsseer::AdvGlowButton2Click()
{
    RAScrollMax1->expandAll();
    // Expanding can leave another band current and the column scrolled, so the column goes back to
    // its top and work 1 is made current. Calling the enter handler directly does this even when
    // the view already has the focus.
    RAScrollMax1->setScrollPosition(0);
    RxDBRichEdit9->setFocus(Qt::OtherFocusReason);
    RxDBRichEdit9Enter();
}

// Folds the bands only. The cursors are not closed here and CurrentBand is left as it is.
void TFormTfsseer::AdvGlowButton1Click() { RAScrollMax1->collapseAll(); }

// Takes effect only once a band has been made current; until then currentWork gives 0, no band is
// found and the slider moves without effect.
void TFormTfsseer::TrackBar2Change()
{
    if (Band* b = band(currentWork()))
        b->setBandHeight(TrackBar2->value());
}

// Up means a smaller place: a band at place 3 goes to 2, and Down takes it to 4. Only the order on
// screen is meant to change; the work number is tied to the band and not to its place.
void TFormTfsseer::UpDown1ChangingEx(UpDown::Direction direction)
{
    Band* b = band(currentWork());
    if (!b || direction == UpDown::Direction::None)
        return;
    const int place = b->place();
    b->setPlace(direction == UpDown::Direction::Up ? place - 1 : place + 1);
}

// Asks for a repaint of the parts around the handle. For the two scrolling views this goes to the
// viewport, since that is the widget their contents are drawn on.
void TFormTfsseer::JvNetscapeSplitter6Moved()
{
    NxtBtn->update();
    PriorBtn->update();
    RAScrollMax1->viewport()->update();
    RxRichEdit1->viewport()->update();
}

// --- from a passage header to its aya

void TFormTfsseer::Label28DblClick(QLabel* label) { LocatePosition(label); }

// Reads back the text made by TDM::passageHeader. For a header of sura البقرة with the range 6-10,
// the sura word has four letters and a space, so position 1 + 5 is the start of the name, which
// ends before the opening bracket. The aya part is cut at the closing bracket, then after the
// range word and before the hyphen, which leaves 6. A single aya skips the range step. The jump
// therefore goes to the start of the passage.
void TFormTfsseer::LocatePosition(QLabel* label)
{
    const QString text = label->text();
    QString sura = fromPosition(text, positionOf(QStringLiteral("سورة"), text) + 5).trimmed();
    sura = before(sura, QStringLiteral("(")).trimmed();
    QString aya = fromPosition(text, positionOf(QStringLiteral("الآية"), text) + 5).trimmed();
    aya = before(aya, QStringLiteral(")")).trimmed();
    // Only the aya part is tested for the range word. The whole header would not do, because a
    // sura name such as المؤمنون contains the same two letters.
    if (aya.contains(QStringLiteral("من"))) {
        aya = fromPosition(aya, positionOf(QStringLiteral("من"), aya) + 2).trimmed();
        aya = before(aya, QStringLiteral("-")).trimmed();
    }
    bool ok = false;
    const int number = aya.toInt(&ok, 10);
    // A label that still has its first text, the sura word alone, ends here: no aya word is found,
    // the cut gives an empty string and toInt fails. The window stays open in this case.
    if (!ok) {
        // A label that holds no header: said through the general error report; nothing moves.
        Dialogs::reportError(
            std::runtime_error(QStringLiteral("\"%1\" ليس عدداً صحيحاً").arg(aya).toStdString()), this);
        return;
    }
    // An error from the look-up is reported and does not leave the handler. The window is hidden
    // afterwards in either case, and the result of locate is not consulted.
    try {
        Q_ASSERT(AllData);
        AllData->QrTable->locate(QStringLiteral("SouraName;Ayanum"), { sura, number });
    } catch (const std::exception& error) {
        Dialogs::reportError(error, this);
    }
    hide();
}

// --- copy menus

QPoint TFormTfsseer::workMenuPosition(const QPoint& pressInView) const
{
    // Stays 0 when there is no copy target or it lies in none of the bands. Otherwise it is the
    // top of the target's band within the container, which changes as the column is scrolled.
    int bandTop = 0;
    for (Band* b : m_bands) {
        if (CopyTarget && b->isAncestorOf(CopyTarget))
            bandTop = b->mapTo(RAScrollMax1, QPoint()).y();
    }
    // Adds up the offsets from the window down to the press. With the window at 100, 50, the panel
    // at 10, 86, Panel29 at 342, 0, a band top of 200 and a press at 20, 30, the menu opens at
    // 487, 446.
    return QPoint(x() + PnlTfsseer->x() + Panel29->x() + pressInView.x() + 15,
        y() + PnlTfsseer->y() + Panel29->y() + bandTop + pressInView.y() + 80);
}

QPoint TFormTfsseer::collectMenuPosition(const QPoint& pressInView) const
{
    // The collected view is the left pane of the splitter, so no pane offset is added as it is for
    // the work views.
    return QPoint(x() + PnlTfsseer->x() + pressInView.x() + 5, y() + PnlTfsseer->y() + pressInView.y());
}

void TFormTfsseer::RxDBRichEdit10MouseDown(DBRichView* pressed, Qt::MouseButton button, const QPoint& point)
{
    Q_UNUSED(pressed);
    // The menu serves the current band's view, which a press normally has just made current.
    DBRichView* target = textView(currentWork());
    // No band has become current yet, so there is nothing to copy from and no menu appears.
    if (!target)
        return;
    // Set on a press of any button, not just the right one, because the menu position and the copy
    // commands read CopyTarget later.
    CopyTarget = target;
    PopupMenu2->prepare(CopyTarget);
    if (button != Qt::RightButton)
        return;
    // The filter sees the press before the view does, so this tests the selection as it stood
    // before the click.
    MenuItem2->setEnabled(CopyMenu::hasCopyableSelection(CopyTarget));
    PopupMenu2->popup(workMenuPosition(point));
}

void TFormTfsseer::RxRichEdit1MouseDown(Qt::MouseButton button, const QPoint& point)
{
    if (button != Qt::RightButton)
        return;
    PopupMenu1->prepare(RxRichEdit1);
    N2->setEnabled(CopyMenu::hasCopyableSelection(RxRichEdit1));
    PopupMenu1->popup(collectMenuPosition(point));
}

// Acts on the view remembered at the last press, whereas the N1 and N2 handlers have a fixed view
// and need no such memory.
void TFormTfsseer::MenuItem1Click() { CopyMenu::copyAll(CopyTarget); }
void TFormTfsseer::MenuItem2Click() { CopyMenu::copySelection(CopyTarget); }
void TFormTfsseer::N1Click() { CopyMenu::copyAll(RxRichEdit1); }
void TFormTfsseer::N2Click() { CopyMenu::copySelection(RxRichEdit1); }

// --- find

void TFormTfsseer::Edit12Change() { resetFindPosition(); }

// Takes a character code, not a Qt key: 13 is the carriage return, which the event filter passes
// for both Return and Enter.
void TFormTfsseer::Edit12KeyDown(int key)
{
    if (key == 13)
        AdvGlowButton8Click();
}

void TFormTfsseer::AdvGlowButton8Click()
{
    Edit12->setFocus();
    // Trimming serves only to recognise an empty query. The text goes to the find as typed, so
    // leading and trailing spaces count.
    const QString query = Edit12->text();
    if (AdvOfficeRadioButton1->isChecked()) {
        if (query.trimmed().isEmpty())
            return;
        try {
            FindInRichText(RxRichEdit1, query);
        } catch (...) {
            // A failed find in the collected tafseer passes in silence.
        }
    } else if (AdvOfficeRadioButton2->isChecked()) {
        // The find runs in the band last entered. Typing in the find box does not change that,
        // because only focus in a work view or the expansion of a band sets CurrentBand.
        DBRichView* target = textView(currentWork());
        if (!target)
            return;
        // Another work than last time: its find starts at its beginning.
        if (LastSearchedBand != CurrentBand) {
            // The find position is not kept for each work, so a place reached in Band3 would mean
            // nothing in Band5. While the band stays the same there is no reset, and repeated
            // clicks go on from the last match.
            resetFindPosition();
            LastSearchedBand = CurrentBand;
        }
        Edit12->setFocus();
        if (!query.trimmed().isEmpty())
            FindInRichText(target, query);
    }
}

// --- events of the views, labels and the find box

bool TFormTfsseer::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // Finds the work whose view got the focus and calls its enter handler. The event is not
        // consumed, so the view still handles the focus itself.
        for (int n = 1; n <= workCount; ++n) {
            if (watched == textView(n)) {
                (this->*enterHandlers[n - 1])();
                break;
            }
        }
        break;
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (watched == RxRichEdit1->viewport()) {
            RxRichEdit1MouseDown(press->button(), press->position().toPoint());
            // Leaves the switch without consuming the press, so placing the cursor and selecting
            // text work as usual.
            break;
        }
        for (DBRichView* view : std::as_const(m_views)) {
            if (watched == view->viewport()) {
                RxDBRichEdit10MouseDown(view, press->button(), press->position().toPoint());
                break;
            }
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        // The list check keeps other labels out, since a double click elsewhere has no passage
        // header to read.
        if (auto* label = qobject_cast<QLabel*>(watched); label && m_labels.contains(label)) {
            Label28DblClick(label);
            // Consumed, because the window may have been hidden by now and the label has nothing
            // more to do with the event.
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (watched == Edit12) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Edit12KeyDown(13);
                // Consumed, so the line edit does not handle the key a second time. Other keys go
                // on to it and reach the find through textChanged.
                return true;
            }
        }
        break;
    default:
        break;
    }
    return FramelessWindow::eventFilter(watched, event);
}

// --- one handler per work view and per band

void TFormTfsseer::RxDBRichEdit9Enter() { workViewEnter(1); }
void TFormTfsseer::RxDBRichEdit10Enter() { workViewEnter(2); }
void TFormTfsseer::RxDBRichEdit11Enter() { workViewEnter(3); }
void TFormTfsseer::RxDBRichEdit12Enter() { workViewEnter(4); }
void TFormTfsseer::RxDBRichEdit13Enter() { workViewEnter(5); }
void TFormTfsseer::RxDBRichEdit14Enter() { workViewEnter(6); }
void TFormTfsseer::RxDBRichEdit15Enter() { workViewEnter(7); }
void TFormTfsseer::RxDBRichEdit16Enter() { workViewEnter(8); }
void TFormTfsseer::RxDBRichEdit17Enter() { workViewEnter(9); }
void TFormTfsseer::RxDBRichEdit18Enter() { workViewEnter(10); }
void TFormTfsseer::RxDBRichEdit19Enter() { workViewEnter(11); }
void TFormTfsseer::RxDBRichEdit20Enter() { workViewEnter(12); }
void TFormTfsseer::RxDBRichEdit21Enter() { workViewEnter(13); }
void TFormTfsseer::RxDBRichEdit22Enter() { workViewEnter(14); }
// The view numbers jump from 22 to 26 here while the work numbers run on from 14 to 15, so the
// difference between them changes from 8 to 11. This must match the naming in buildBands.
void TFormTfsseer::RxDBRichEdit26Enter() { workViewEnter(15); }
void TFormTfsseer::RxDBRichEdit27Enter() { workViewEnter(16); }
void TFormTfsseer::RxDBRichEdit28Enter() { workViewEnter(17); }
void TFormTfsseer::RxDBRichEdit29Enter() { workViewEnter(18); }
void TFormTfsseer::RxDBRichEdit30Enter() { workViewEnter(19); }
void TFormTfsseer::RxDBRichEdit31Enter() { workViewEnter(20); }
void TFormTfsseer::RxDBRichEdit32Enter() { workViewEnter(21); }
void TFormTfsseer::RxDBRichEdit33Enter() { workViewEnter(22); }

// For the bands, unlike the views, the number in the name is the work number itself.
void TFormTfsseer::RAScrollMaxBand1Expand() { bandExpand(1); }
void TFormTfsseer::RAScrollMaxBand2Expand() { bandExpand(2); }
void TFormTfsseer::RAScrollMaxBand3Expand() { bandExpand(3); }
void TFormTfsseer::RAScrollMaxBand4Expand() { bandExpand(4); }
void TFormTfsseer::RAScrollMaxBand5Expand() { bandExpand(5); }
void TFormTfsseer::RAScrollMaxBand6Expand() { bandExpand(6); }
void TFormTfsseer::RAScrollMaxBand7Expand() { bandExpand(7); }
void TFormTfsseer::RAScrollMaxBand8Expand() { bandExpand(8); }
void TFormTfsseer::RAScrollMaxBand9Expand() { bandExpand(9); }
void TFormTfsseer::RAScrollMaxBand10Expand() { bandExpand(10); }
void TFormTfsseer::RAScrollMaxBand11Expand() { bandExpand(11); }
void TFormTfsseer::RAScrollMaxBand12Expand() { bandExpand(12); }
void TFormTfsseer::RAScrollMaxBand13Expand() { bandExpand(13); }
void TFormTfsseer::RAScrollMaxBand14Expand() { bandExpand(14); }
void TFormTfsseer::RAScrollMaxBand15Expand() { bandExpand(15); }
void TFormTfsseer::RAScrollMaxBand16Expand() { bandExpand(16); }
void TFormTfsseer::RAScrollMaxBand17Expand() { bandExpand(17); }
void TFormTfsseer::RAScrollMaxBand18Expand() { bandExpand(18); }
void TFormTfsseer::RAScrollMaxBand19Expand() { bandExpand(19); }
void TFormTfsseer::RAScrollMaxBand20Expand() { bandExpand(20); }
void TFormTfsseer::RAScrollMaxBand21Expand() { bandExpand(21); }
void TFormTfsseer::RAScrollMaxBand22Expand() { bandExpand(22); }
