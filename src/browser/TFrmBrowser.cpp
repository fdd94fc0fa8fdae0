#include "browser/TFrmBrowser.h"

#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RichView.h"
#include "platform/table/DataLink.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/widgets/BackgroundPicture.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/HintStyle.h"
#include "store/SuraNames.h"
#include "store/TAllData.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>

TFrmBrowser* FrmBrowser = nullptr;

namespace {

const QColor windowColour(254, 247, 228);
const QColor frameColour(176, 141, 87);
const QColor maroon(128, 0, 0);

QFont arabicFont(const QString& family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

GlassButton* makeButton(QWidget* parent, const char* name, const QString& caption,
    const QRect& geometry)
{
    auto* button = new GlassButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Where a positional entry of the link lists is usable: both parts present and numeric.
bool linkRange(const QString& start, const QString& length, int& s, int& n)
{
    if (start.isEmpty() || length.isEmpty())
        return false;
    bool ok1 = false, ok2 = false;
    s = start.toInt(&ok1);
    n = length.toInt(&ok2);
    return ok1 && ok2;
}

QColor classColour(int type)
{
    switch (type) {
    case 1:
        return QColor(0, 0, 255);
    case 2:
        return QColor(255, 0, 0);
    case 3:
        return QColor(190, 73, 235);
    default:
        return {};
    }
}

} // namespace

TFrmBrowser::TFrmBrowser(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("FrmBrowser"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, windowColour);
    setPalette(pal);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral(
        "QTabWidget::pane { border: 1px solid #b08d57; border-radius: 4px; background: #fffdf6; }"
        "QTabBar::tab { width: 92px; height: 28px; padding: 0px; margin: 0px; "
        "font: bold 15px 'Monotype Koufi'; color: #5a3b12; background: #efe2c4; "
        "border: 1px solid #c8ad7c; border-top-left-radius: 8px; border-top-right-radius: 8px; }"
        "QTabBar::tab:selected { background: #fffdf6; color: #800000; }"
        "QTabBar::tab:disabled { color: #c4b79e; background: #f6efe0; }"
        "QRadioButton { font: bold 15px 'Simplified Arabic'; color: #5a3b12; }"));

    buildHeader();

    rtfAyatBrowser = new RichView(this);
    rtfAyatBrowser->setObjectName(QStringLiteral("rtfAyatBrowser"));
    rtfAyatBrowser->setGeometry(12, 68, 771, 125);
    rtfAyatBrowser->setFont(ayaFont());
    rtfAyatBrowser->setFocusPolicy(Qt::ClickFocus);
    rtfAyatBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    rtfAyatBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtfAyatBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtfAyatBrowser->setMouseTracking(true);
    rtfAyatBrowser->viewport()->setMouseTracking(true);
    rtfAyatBrowser->viewport()->installEventFilter(this);
    rtfAyatBrowser->setStyleSheet(QStringLiteral("QTextEdit { background: rgb(254,247,228); border: none; }"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();

    buildPages();
    buildPanels();

    JvgListBox1 = new QListWidget(this);
    JvgListBox1->setObjectName(QStringLiteral("JvgListBox1"));
    JvgListBox1->setGeometry(560, 60, 200, 380);
    JvgListBox1->setFrameShape(QFrame::NoFrame);
    JvgListBox1->setCursor(Qt::PointingHandCursor);
    JvgListBox1->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 20, true));
    JvgListBox1->addItems(suraListNames());
    JvgListBox1->setStyleSheet(QStringLiteral("QListWidget { background: #fffaf0; border: 1px solid #b08d57; }"));
    JvgListBox1->hide();
    connect(JvgListBox1, &QListWidget::itemClicked, this, &TFrmBrowser::JvgListBox1Click);
}

TFrmBrowser::~TFrmBrowser()
{
    if (FrmBrowser == this)
        FrmBrowser = nullptr;
}

QFont TFrmBrowser::ayaFont() { return arabicFont(QStringLiteral("Traditional Arabic"), 27); }

void TFrmBrowser::buildHeader()
{
    Image1 = backgroundPicture();
    Image1->setPicture(backgroundWithHeader());
    Image1->setMouseTracking(true);
    connect(Image1, &BackgroundPicture::clicked, this, [this] { JvgListBox1->hide(); });
    connect(Image1, &BackgroundPicture::mouseMoved, this, [] { HintStyle::setActive(false); });
    CloseButton = closeButton();
    MinimizeButton = minimizeButton();
    connect(CloseButton, &QAbstractButton::clicked, this, &TFrmBrowser::CloseButtonClick);
    connect(MinimizeButton, &QAbstractButton::clicked, this, &TFrmBrowser::MinimizeButtonClick);

    const QFont bold = arabicFont(QStringLiteral("Simplified Arabic"), 17, true);
    DBText5 = makeLabel(this, "DBText5", QRect(470, 30, 170, 34));
    DBText5->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 24, true));
    DBText5->setStyleSheet(QStringLiteral("color: rgb(128,0,0);"));
    DBText5->setCursor(Qt::PointingHandCursor);
    DBText5->installEventFilter(this);
    DBText4 = makeLabel(this, "DBText4", QRect(370, 32, 50, 30));
    DBText4->setFont(bold);
    DBText4->setStyleSheet(QStringLiteral("color: rgb(255,255,0); background: rgb(128,0,0); border-radius: 12px;"));
    DBText1 = makeLabel(this, "DBText1", QRect(246, 34, 36, 26));
    DBText2 = makeLabel(this, "DBText2", QRect(168, 34, 36, 26));
    DBText3 = makeLabel(this, "DBText3", QRect(90, 34, 36, 26));
    for (QLabel* l : { DBText1, DBText2, DBText3 }) {
        l->setFont(bold);
        l->setStyleSheet(QStringLiteral("color: #5a3b12;"));
    }
    Label10 = makeLabel(this, "Label10", QRect(20, 6, 300, 22));
    Label10->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 14, true));
    Label10->setStyleSheet(QStringLiteral("color: #5a3b12;"));

    AdvGlassButton7 = makeButton(this, "AdvGlassButton7", QStringLiteral("•"), QRect(646, 36, 24, 24));
    AdvGlassButton7->setToolTip(QStringLiteral("قائمة أسماء السور"));
    connect(AdvGlassButton7, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlassButton7Click);

    NxtBtn = makeButton(this, "NxtBtn", QStringLiteral("التالي"), QRect(110, 200, 90, 30));
    PriorBtn = makeButton(this, "PriorBtn", QStringLiteral("السابق"), QRect(14, 200, 90, 30));
    connect(NxtBtn, &QAbstractButton::clicked, this, &TFrmBrowser::NxtBtnClick);
    connect(PriorBtn, &QAbstractButton::clicked, this, &TFrmBrowser::PriorBtnClick);

    AdvGlassButton1 = makeButton(this, "AdvGlassButton1", QStringLiteral("القصص القرآني"), QRect(560, 214, 110, 30));
}

void TFrmBrowser::buildPages()
{
    AdvPageControl1 = new QTabWidget(this);
    AdvPageControl1->setObjectName(QStringLiteral("AdvPageControl1"));
    AdvPageControl1->setGeometry(13, 252, 774, 295);
    AdvPageControl1->setCursor(Qt::PointingHandCursor);
    AdvPageControl1->setUsesScrollButtons(false);
    AdvPageControl1->setElideMode(Qt::ElideNone);
    AdvPageControl1->tabBar()->installEventFilter(this);

    struct Page {
        const char* sheet;
        QString caption;
        const char* view;
        const char* field;
        QWidget** sheetMember;
        DBRichView** viewMember;
    };
    const Page pages[] = {
        { "AdvTabSheet5", QStringLiteral("              فوائد"), "RxDBRichEdit4", "Fawaed_", &AdvTabSheet5, &RxDBRichEdit4 },
        { "AdvTabSheet4", QStringLiteral("       إعجاز علمي"), "RxDBRichEdit3", "Sientific_", &AdvTabSheet4, &RxDBRichEdit3 },
        { "AdvTabSheet6", QStringLiteral("             إعراب"), "RxDBRichEdit5", "Erab_", &AdvTabSheet6, &RxDBRichEdit5 },
        { "AdvTabSheet8", QStringLiteral("    أسباب النزول"), "RxDBRichEdit6", "Causes_", &AdvTabSheet8, &RxDBRichEdit6 },
        { "AdvTabSheet7", QStringLiteral("   ناسخ ومنسوخ"), "RxDBRichEdit7", "Nasekh_", &AdvTabSheet7, &RxDBRichEdit7 },
        { "AdvTabSheet9", QStringLiteral("            أحكام"), "RxDBRichEdit8", "Ahkam_", &AdvTabSheet9, &RxDBRichEdit8 },
        { "AdvTabSheet3", QStringLiteral("           أحاديث"), "RxDBRichEdit2", "Had_", &AdvTabSheet3, &RxDBRichEdit2 },
        { "AdvTabSheet1", QStringLiteral(" تفصيل القراءات "), "RxDBRichEdit1", "Quraat_", &AdvTabSheet1, &RxDBRichEdit1 },
    };
    for (const Page& p : pages) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(p.sheet));
        auto* view = new DBRichView(sheet);
        view->setObjectName(QString::fromLatin1(p.view));
        view->setDataField(QString::fromLatin1(p.field));
        view->setGeometry(3, 3, 768, 246);
        view->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 21, true));
        view->setStyleSheet(QStringLiteral("QTextEdit { background: #fffdf6; border: none; }"));
        *p.sheetMember = sheet;
        *p.viewMember = view;
        AdvPageControl1->addTab(sheet, p.caption);
    }
    AdvPageControl1->setCurrentIndex(6);
}

QFrame* TFrmBrowser::makePanel(const char* name, const QString& title, const char* closeName,
    QAbstractButton*& closeButton)
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(10, 253, 779, 295);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: rgb(254,247,228); border: 2px solid #b08d57; border-radius: 8px; }")
                             .arg(QString::fromLatin1(name)));
    auto* caption = new QLabel(title, panel);
    caption->setGeometry(0, 6, 779, 28);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(arabicFont(QStringLiteral("Monotype Koufi"), 17, true));
    caption->setStyleSheet(QStringLiteral("color: #800000; background: transparent; border: none;"));
    closeButton = makeButton(panel, closeName, QStringLiteral("X"), QRect(745, 8, 26, 22));
    connect(closeButton, &QAbstractButton::clicked, panel, &QWidget::hide);
    panel->hide();
    return panel;
}

void TFrmBrowser::buildPanels()
{
    AdvGlassButton4 = makeButton(this, "AdvGlassButton4", QStringLiteral("معلومات السورة"), QRect(440, 214, 110, 30));
    AdvGlassButton3 = makeButton(this, "AdvGlassButton3", QStringLiteral("القراءات الشاذة"), QRect(320, 214, 110, 30));
    AdvGlassButton8 = makeButton(this, "AdvGlassButton8", QStringLiteral("متون القراءات"), QRect(200, 214, 110, 30));

    auto panelView = [](QWidget* panel, const char* name, const char* field) {
        auto* view = new DBRichView(panel);
        view->setObjectName(QString::fromLatin1(name));
        view->setDataField(QString::fromLatin1(field));
        view->setGeometry(8, 64, 763, 223);
        view->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 27, true));
        view->setStyleSheet(QStringLiteral("QTextEdit { background: rgb(254,247,228); border: none; }"));
        return view;
    };
    auto radio = [](QWidget* panel, const char* name, const QString& caption, const QRect& g) {
        auto* r = new QRadioButton(caption, panel);
        r->setObjectName(QString::fromLatin1(name));
        r->setGeometry(g);
        r->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        return r;
    };

    Panel4 = makePanel("Panel4", QStringLiteral("معلومات السورة"), "AdvGlassButton5", AdvGlassButton5);
    RxDBRichEdit10 = panelView(Panel4, "RxDBRichEdit10", "Information");
    RxDBRichEdit9 = panelView(Panel4, "RxDBRichEdit9", "Soura_aims");
    RadioButton5 = radio(Panel4, "RadioButton5", QStringLiteral("معلومات حول السورة"), QRect(560, 36, 200, 24));
    RadioButton6 = radio(Panel4, "RadioButton6", QStringLiteral("أغراض السورة"), QRect(380, 36, 170, 24));
    RadioButton5->setChecked(true);
    RxDBRichEdit10->raise();
    connect(RadioButton5, &QRadioButton::toggled, this, [this](bool on) { if (on) RxDBRichEdit10->raise(); });
    connect(RadioButton6, &QRadioButton::toggled, this, [this](bool on) { if (on) RxDBRichEdit9->raise(); });

    Panel1 = makePanel("Panel1", QStringLiteral("القراءات الشاذة"), "AdvGlassButton6", AdvGlassButton6);
    RxDBRichEdit11 = panelView(Panel1, "RxDBRichEdit11", "Shaz_");

    Panel2 = makePanel("Panel2", QStringLiteral("متون القراءات"), "AdvGlassButton9", AdvGlassButton9);
    RxDBRichEdit13 = panelView(Panel2, "RxDBRichEdit13", "Shatbia_");
    RxDBRichEdit12 = panelView(Panel2, "RxDBRichEdit12", "Tayppa_");
    RxDBRichEdit14 = panelView(Panel2, "RxDBRichEdit14", "Dorra_");
    RadioButton1 = radio(Panel2, "RadioButton1", QStringLiteral("الشاطبية"), QRect(640, 36, 120, 24));
    RadioButton2 = radio(Panel2, "RadioButton2", QStringLiteral("الطيبة"), QRect(520, 36, 110, 24));
    RadioButton3 = radio(Panel2, "RadioButton3", QStringLiteral("الدرة"), QRect(400, 36, 110, 24));
    RadioButton1->setChecked(true);
    RxDBRichEdit13->raise();
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) { if (on) RxDBRichEdit13->raise(); });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) { if (on) RxDBRichEdit12->raise(); });
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) { if (on) RxDBRichEdit14->raise(); });
    btn1 = makeButton(Panel2, "btn1", QStringLiteral("استماع"), QRect(120, 34, 80, 26));
    btn2 = makeButton(Panel2, "btn2", QStringLiteral("إيقاف"), QRect(30, 34, 80, 26));
    btn2->setEnabled(false);

    connect(AdvGlassButton4, &QAbstractButton::clicked, this, [this] { showPanel(Panel4); });
    connect(AdvGlassButton3, &QAbstractButton::clicked, this, [this] { showPanel(Panel1); });
    connect(AdvGlassButton8, &QAbstractButton::clicked, this, [this] { showPanel(Panel2); });
}

void TFrmBrowser::showPanel(QFrame* panel)
{
    for (QFrame* other : { Panel4, Panel1, Panel2 }) {
        if (other != panel)
            other->hide();
    }
    JvgListBox1->hide();
    panel->raise();
    panel->show();
}

// The header and the views bind to the data module's cursors once it exists; the browser is
// created before it and touches no cursor at creation.
void TFrmBrowser::bindHeader()
{
    if (m_headerBound || !AllData)
        return;
    m_headerBound = true;
    for (DBRichView* v : { RxDBRichEdit1 })
        v->setDataSource(AllData->QuraatDS);
    for (DBRichView* v : { RxDBRichEdit2, RxDBRichEdit3, RxDBRichEdit4, RxDBRichEdit5, RxDBRichEdit6,
             RxDBRichEdit7, RxDBRichEdit8, RxDBRichEdit11, RxDBRichEdit12, RxDBRichEdit13, RxDBRichEdit14 })
        v->setDataSource(AllData->InfoDS);
    for (DBRichView* v : { RxDBRichEdit9, RxDBRichEdit10 })
        v->setDataSource(AllData->S_infoDS);

    auto bind = [this](QLabel* label, DataSource* source, const char* field) {
        auto* link = new DataLink(source, QString::fromLatin1(field), label);
        auto refresh = [label, link] {
            const Dataset* ds = link->dataset();
            label->setText(ds && ds->isOpen() && !ds->isEmpty() ? link->field().asString() : QString());
        };
        connect(link, &DataLink::recordChanged, label, refresh);
        connect(link, &DataLink::dataChanged, label, refresh);
        refresh();
    };
    bind(DBText5, AllData->DataSource1, "SouraName2");
    bind(DBText4, AllData->DataSource1, "AyaNum");
    bind(DBText1, AllData->DataSource3, "MainPart");
    bind(DBText2, AllData->DataSource3, "SubPart");
    bind(DBText3, AllData->DataSource3, "QuatrSubPart");
}

int TFrmBrowser::activePageIndex() const
{
    const auto* stack = AdvPageControl1->findChild<QStackedWidget*>();
    if (stack && stack->isHidden())
        return -1;
    return AdvPageControl1->currentIndex();
}

void TFrmBrowser::setActivePageIndex(int index)
{
    auto* stack = AdvPageControl1->findChild<QStackedWidget*>();
    if (index < 0) {
        if (stack)
            stack->hide();
        return;
    }
    AdvPageControl1->setCurrentIndex(index);
    if (stack)
        stack->show();
}

int TFrmBrowser::pageIndexOf(QWidget* page) const { return AdvPageControl1->indexOf(page); }

void TFrmBrowser::fillAyaView(const QString& ayat)
{
    RichView* view = rtfAyatBrowser;
    view->clear();
    view->resize(771, view->height());

    int from = 0, to = int(ayat.size());
    while (from < to && ayat.at(from).unicode() <= 32)
        ++from;
    while (to > from && ayat.at(to - 1).unicode() <= 32)
        --to;
    const QString text = ayat.mid(from, to - from);
    view->setText(text);

    int n = text.isEmpty() ? 0 : view->lineCount();
    int top = view->y();
    if (n == 1)
        top = 107;
    else if (n == 2)
        top = 87;
    else if (n >= 3)
        top = 67;
    n = qMin(n, 3);
    int width = 771;
    if (n == 1) {
        width = oneLineWidth(RichView::textWidth(view->plainText(), ayaFont()));
    }
    view->setGeometry(view->x(), top, width, qMin(46 * n, 125));
    view->setSelection(0, 0);
    view->update();
}

// A one-line aya is centred by narrowing the view around its text.
int TFrmBrowser::oneLineWidth(int textWidth) { return 781 - (771 - textWidth) / 2; }

void TFrmBrowser::colourLinks(Dataset* links)
{
    RichView* view = rtfAyatBrowser;
    if (links && links->isOpen()) {
        m_linkStarts.clear();
        m_linkLengths.clear();
        m_linkExplains.clear();
        int start = view->selStart();
        int length = view->selLength();
        auto text = [links](int row, const char* field) {
            const QVariant v = links->valueAt(row, QString::fromLatin1(field));
            if (v.isNull())
                return QString();
            if (v.typeId() == QMetaType::Double)
                return QString::number(qint64(v.toDouble()));
            return v.toString();
        };
        const int count = links->recordCount();
        for (int row = 0; row < count; ++row) {
            const QString s = text(row, "LStart");
            const QString l = text(row, "LLength");
            m_linkStarts << s;
            m_linkLengths << l;
            m_linkExplains << text(row, "Explains");
            if (!s.isEmpty())
                start = s.toInt();
            if (!l.isEmpty())
                length = l.toInt();
            const QString type = text(row, "Type");
            if (!type.isEmpty()) {
                const QColor colour = classColour(type.toInt());
                if (colour.isValid()) {
                    view->setSelection(start, length);
                    view->setSelectionColor(colour);
                }
            }
        }
        if (count > 0) {
            if (!m_linkStarts.first().isEmpty())
                start = m_linkStarts.first().toInt();
            if (!m_linkLengths.first().isEmpty())
                length = m_linkLengths.first().toInt();
        }
        view->setSelection(start, 0);
    } else {
        view->setSelLength(0);
    }
}

void TFrmBrowser::rtfAyatBrowserMouseMove(const QPoint& point)
{
    if (!HintStyle::isActive())
        HintStyle::setActive(true);
    RichView* view = rtfAyatBrowser;
    const int p = view->positionAt(point);
    if (p < 0)
        return;
    const int l = view->lineOfPosition(p);
    if (l < 0 || l >= view->lineCount()) {
        Label1->setText({});
        m_currentExplanation.clear();
        return;
    }
    const int c = p - view->lineStart(l);
    const QString line = view->lineText(l);
    // The word around the mouse: characters are numbered from 1 here, as the blanks that
    // bound the word are searched for on both sides of column c.
    auto at = [&line](int i) { return line.at(i - 1); };
    int s = c > 0 ? c + 1 : 0;
    while (s > 0 && s <= line.size() && at(s) != u' ')
        --s;
    if (s > line.size())
        s = int(line.size());
    int e = c + 1;
    while (e <= line.size() && at(e) != u' ')
        ++e;
    const QString word = line.mid(qMax(s, 1) - 1, e - s);
    if (word != Label1->text())
        withdrawHint();
    Label1->setText(word);

    for (int i = 0; i < m_linkStarts.size(); ++i) {
        int start = 0, length = 0;
        if (!linkRange(m_linkStarts[i], m_linkLengths[i], start, length))
            continue;
        if (start <= p && p < start + length) {
            view->setCursorShape(Qt::PointingHandCursor);
            view->setHint(m_linkExplains[i]);
            m_currentExplanation = m_linkExplains[i];
            return;
        }
    }
    view->setCursorShape(Qt::ArrowCursor);
    view->setHint({});
    m_currentExplanation.clear();
    withdrawHint();
}

void TFrmBrowser::withdrawHint()
{
    rtfAyatBrowser->cancelHint();
    HintStyle::hideHint();
}

void TFrmBrowser::rtfAyatBrowserMouseDown()
{
    if (JvgListBox1->isVisible())
        JvgListBox1->hide();
}

void TFrmBrowser::AdvPageControl1MouseDown()
{
    const int index = activePageIndex();
    if (index >= 0)
        LastChosenPage = index;
}

void TFrmBrowser::FormActivate()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FrmMain")) {
            move(x(), w->y());
            break;
        }
    }
    bindHeader();
    if (!AllData)
        return;
    for (Table* t : { AllData->InfoTable, AllData->S_infoTable, AllData->LinkTable }) {
        if (!t->isOpen())
            AllData->tryOpen(t);
    }
    AllData->QrTableAfterScroll();
}

void TFrmBrowser::NxtBtnClick()
{
    if (AllData && AllData->QrTable->isOpen())
        AllData->QrTable->next();
}

void TFrmBrowser::PriorBtnClick()
{
    if (AllData && AllData->QrTable->isOpen())
        AllData->QrTable->prior();
}

void TFrmBrowser::CloseButtonClick()
{
    Panel4->hide();
    btn2->setEnabled(false);
    hide();
}

void TFrmBrowser::MinimizeButtonClick()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FrmMain")) {
            QMetaObject::invokeMethod(w, "MinimizeButtonClick");
            return;
        }
    }
}

void TFrmBrowser::AdvGlassButton7Click()
{
    if (AllData && AllData->CurrentSouraNum > 0) {
        const int row = AllData->CurrentSouraNum - 1;
        JvgListBox1->setCurrentRow(row);
        JvgListBox1->scrollToItem(JvgListBox1->item(row), QAbstractItemView::PositionAtTop);
    }
    JvgListBox1->raise();
    JvgListBox1->setVisible(!JvgListBox1->isVisible());
}

void TFrmBrowser::JvgListBox1Click()
{
    const int row = JvgListBox1->currentRow();
    if (row >= 0 && AllData && AllData->QrTable->isOpen())
        AllData->QrTable->locate(QStringLiteral("SouraNum"), { row + 1 });
    JvgListBox1->hide();
}

bool TFrmBrowser::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

bool TFrmBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == rtfAyatBrowser->viewport()) {
        if (event->type() == QEvent::MouseMove)
            rtfAyatBrowserMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::MouseButtonPress)
            rtfAyatBrowserMouseDown();
    } else if (watched == AdvPageControl1->tabBar() && event->type() == QEvent::MouseButtonPress) {
        // The press selects the tab first, so the page stored is the one just pressed.
        auto* bar = AdvPageControl1->tabBar();
        const int tab = bar->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (tab >= 0 && bar->isTabEnabled(tab))
            setActivePageIndex(tab);
        AdvPageControl1MouseDown();
    } else if (watched == DBText5 && event->type() == QEvent::MouseButtonPress) {
        AdvGlassButton7Click();
    }
    return QWidget::eventFilter(watched, event);
}

QPixmap TFrmBrowser::backgroundWithHeader() const
{
    QPixmap picture = CalmStyle::backgroundPicture(size());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setLayoutDirection(Qt::RightToLeft);
    // The header band with the words the values stand beside.
    QLinearGradient band(0, 26, 0, 66);
    band.setColorAt(0, QColor(247, 234, 205));
    band.setColorAt(1, QColor(238, 220, 180));
    painter.setBrush(band);
    painter.setPen(QPen(frameColour, 1));
    painter.drawRoundedRect(QRectF(16, 28, 768, 38), 6, 6);
    painter.setPen(QColor(90, 59, 18));
    QFont f(QStringLiteral("Simplified Arabic"));
    f.setPixelSize(16);
    f.setBold(true);
    painter.setFont(f);
    const auto word = [&](const QRect& r, const QString& s) {
        painter.drawText(r, Qt::AlignVCenter | Qt::AlignAbsolute | Qt::AlignRight, s);
    };
    word(QRect(676, 30, 100, 34), QStringLiteral("سورة"));
    word(QRect(420, 30, 46, 34), QStringLiteral("الآية"));
    word(QRect(282, 30, 50, 34), QStringLiteral("الجزء"));
    word(QRect(204, 30, 50, 34), QStringLiteral("الحزب"));
    word(QRect(126, 30, 40, 34), QStringLiteral("الربع"));
    painter.setPen(QPen(frameColour.lighter(120), 1));
    painter.drawLine(40, 240, 760, 240);
    painter.end();
    return picture;
}
