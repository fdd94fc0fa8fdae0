// The browser window: its frame, header, aya view with hover, and activation. Navigation and
// the go-to panel are in TFrmBrowserNavigation.cpp; the pages, panels, copy menu, find and
// the command bar in TFrmBrowserPages.cpp.
#include "browser/TFrmBrowser.h"

#include "browser/EmptyPageNote.h"

#include "audio/BrowserRecitation.h"
#include "browser/BrowserKeys.h"
#include "browser/BrowserLook.h"
#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RichView.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/widgets/BackgroundPicture.h"
#include "platform/widgets/CalmPanel.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/GradientItemDelegate.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/HintStyle.h"
#include "platform/widgets/NightLook.h"
#include "platform/widgets/PageControl.h"
#include "recitation/MemorisePanel.h"
#include "store/SuraNames.h"
#include "store/TAllData.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QtMath>

#include <cmath>

TFrmBrowser* FrmBrowser = nullptr;

using namespace BrowserLook;

namespace {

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

// The sura list's rows with the sura's number at their far end, small and quiet, so that
// the reader finds a sura by its place as well as by its name.
class SuraRowDelegate : public GradientItemDelegate {
public:
    using GradientItemDelegate::GradientItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        GradientItemDelegate::paint(p, option, index);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect row = option.rect;
        const QRectF badge(option.direction == Qt::RightToLeft ? row.left() + 8 : row.right() - 34,
            row.center().y() - 11, 26, 22);
        p->setPen(QPen(CalmStyle::ornament(), 1));
        p->setBrush(NightLook::tone(QColor(255, 251, 238)));
        p->drawRoundedRect(badge, 11, 11);
        QFont f(QStringLiteral("Simplified Arabic"));
        f.setPixelSize(12);
        f.setBold(true);
        p->setFont(f);
        p->setPen(CalmStyle::ornamentDark());
        p->drawText(badge, Qt::AlignCenter, QString::number(index.row() + 1));
        p->restore();
    }
};

DBText* makeDBText(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new DBText(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TFrmBrowser::TFrmBrowser(QWidget* parent)
    : FramelessWindow(parent)
{
    setObjectName(QStringLiteral("FrmBrowser"));
    setWindowTitle(QStringLiteral("توفانيل علوم القرآن"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, windowColour());
    setPalette(pal);
    setAutoFillBackground(true);
    resize(windowWidth, windowHeight);
    // Everything inside the frame waits for the browser's first showing.
    setInside([this] { buildInsideControls(); });
}

void TFrmBrowser::buildInsideControls()
{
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
    rtfAyatBrowser->setFrameShape(QFrame::NoFrame);
    QPalette viewPal = rtfAyatBrowser->palette();
    viewPal.setColor(QPalette::Base, windowColour());
    rtfAyatBrowser->setPalette(viewPal);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();

    buildPages();
    buildPanels();
    buildCommandBar();
    buildGoToPanel();

    JvgListBox1 = new GradientListBox(this);
    JvgListBox1->setObjectName(QStringLiteral("JvgListBox1"));
    JvgListBox1->setGeometry(470, 66, 210, 430);
    JvgListBox1->setCursor(Qt::PointingHandCursor);
    JvgListBox1->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 20, true));
    JvgListBox1->setItemDelegate(new SuraRowDelegate(JvgListBox1));
    JvgListBox1->addItems(suraListNames());
    JvgListBox1->hide();
    connect(JvgListBox1, &QListWidget::itemClicked, this, &TFrmBrowser::JvgListBox1Click);

    calmScrollBars(rtfAyatBrowser);
    calmScrollBars(JvgListBox1);
    for (DBRichView* view : dataViews())
        calmScrollBars(view);

    // The recitation works the controls built above and chooses the default reciter.
    new BrowserRecitation(this);
    BrowserKeys::install(this);
    // The memorisation panel and its button beside the recitation buttons.
    new MemorisePanel(this);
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
    // Painted when the browser is first shown: it is not at start-up.
    Image1->setPictureSource([this] { return backgroundWithHeader(); });
    Image1->setMouseTracking(true);
    connect(Image1, &BackgroundPicture::clicked, this, &TFrmBrowser::Image1Click);
    connect(Image1, &BackgroundPicture::mouseMoved, this, &TFrmBrowser::Image1MouseMove);
    CloseButton = closeButton();
    MinimizeButton = minimizeButton();
    connect(CloseButton, &QAbstractButton::clicked, this, &TFrmBrowser::CloseButtonClick);
    connect(MinimizeButton, &QAbstractButton::clicked, this, &TFrmBrowser::MinimizeButtonClick);

    const QFont bold = arabicFont(QStringLiteral("Simplified Arabic"), 17, true);
    DBText5 = makeDBText(this, "DBText5", QRect(470, 27, 176, 48));
    DBText5->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 24, true));
    setTextColour(DBText5, maroon());
    DBText5->setCursor(Qt::PointingHandCursor);
    connect(DBText5, &DBText::clicked, this, &TFrmBrowser::DBText5Click);
    DBText4 = makeDBText(this, "DBText4", QRect(362, 39, 54, 24));
    DBText4->setFont(bold);
    DBText4->setStyleSheet(
        QStringLiteral("color: rgb(255,255,0); background: rgb(128,0,0); border-radius: 12px;"));
    DBText1 = makeDBText(this, "DBText1", QRect(250, 37, 36, 28));
    DBText2 = makeDBText(this, "DBText2", QRect(158, 37, 36, 28));
    DBText3 = makeDBText(this, "DBText3", QRect(70, 37, 36, 28));
    for (QLabel* l :
        { static_cast<QLabel*>(DBText1), static_cast<QLabel*>(DBText2), static_cast<QLabel*>(DBText3) }) {
        l->setFont(bold);
        setTextColour(l, maroon());
    }
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setGeometry(24, 9, 320, 17);
    Label10->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
    Label10->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 13, true));
    setTextColour(Label10, ink());

    AdvGlassButton7 = makeButton<GlassButton>(this, "AdvGlassButton7", QStringLiteral("•"),
        QRect(652, 40, 22, 22));
    AdvGlassButton7->setToolTip(QStringLiteral("قائمة أسماء السور"));
    connect(AdvGlassButton7, &QAbstractButton::clicked, this, &TFrmBrowser::AdvGlassButton7Click);

    NxtBtn = makeButton<GlassButton>(this, "NxtBtn", QStringLiteral("التالي"), QRect(16, 205, 84, 30));
    PriorBtn = makeButton<GlassButton>(this, "PriorBtn", QStringLiteral("السابق"), QRect(106, 205, 84, 30));
    connect(NxtBtn, &QAbstractButton::clicked, this, &TFrmBrowser::NxtBtnClick);
    connect(PriorBtn, &QAbstractButton::clicked, this, &TFrmBrowser::PriorBtnClick);
}

// The header and the views bind to the data module's cursors once it exists; the browser is
// created before it and touches no cursor at creation.
void TFrmBrowser::bindData()
{
    Q_ASSERT(AllData);
    if (m_dataBound)
        return;
    m_dataBound = true;
    RxDBRichEdit1->setDataSource(AllData->QuraatDS);
    for (DBRichView* v : { RxDBRichEdit2, RxDBRichEdit3, RxDBRichEdit4, RxDBRichEdit5, RxDBRichEdit6,
             RxDBRichEdit7, RxDBRichEdit8, RxDBRichEdit11, RxDBRichEdit12, RxDBRichEdit13, RxDBRichEdit14 })
        v->setDataSource(AllData->InfoDS);
    for (DBRichView* v : { RxDBRichEdit9, RxDBRichEdit10 })
        v->setDataSource(AllData->S_infoDS);

    const std::pair<DBText*, const char*> header[] = {
        { DBText5, "SouraName2" },
        { DBText4, "AyaNum" },
    };
    for (const auto& [label, field] : header) {
        label->setDataField(QString::fromLatin1(field));
        label->setDataSource(AllData->DataSource1);
    }
    const std::pair<DBText*, const char*> parts[] = {
        { DBText1, "MainPart" },
        { DBText2, "SubPart" },
        { DBText3, "QuatrSubPart" },
    };
    for (const auto& [label, field] : parts) {
        label->setDataField(QString::fromLatin1(field));
        label->setDataSource(AllData->DataSource3);
    }

    RxDBLookupCombo2->setListField(QStringLiteral("SouraName"));
    RxDBLookupCombo2->setListSource(AllData->SourDS);

    auto* note = AdvPageControl1->findChild<EmptyPageNote*>();
    if (!note)
        note = new EmptyPageNote(AdvPageControl1);
    note->follow(AllData->QrTable);
}

int TFrmBrowser::activePageIndex() const { return AdvPageControl1->activePageIndex(); }

void TFrmBrowser::setActivePageIndex(int index)
{
    const bool before = m_pageFromCode;
    m_pageFromCode = true;
    AdvPageControl1->setActivePageIndex(index);
    m_pageFromCode = before;
}

int TFrmBrowser::pageIndexOf(QWidget* page) const { return AdvPageControl1->indexOf(page); }

void TFrmBrowser::fillAyaView(const QString& ayat)
{
    RichView* view = rtfAyatBrowser;
    view->clear();
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->resize(771, view->height());

    int from = 0, to = int(ayat.size());
    while (from < to && ayat.at(from).unicode() <= 32)
        ++from;
    while (to > from && ayat.at(to - 1).unicode() <= 32)
        --to;
    // An aya is at most some 1,300 characters; a field of megabytes is a broken root, and laying
    // it out whole would hold up the window for minutes. What fits the box is shown, cut.
    constexpr int longestShown = 20000;
    QString text = ayat.mid(from, qMin(to - from, longestShown));
    if (to - from > longestShown)
        text += QStringLiteral(" …");
    view->setText(text);
    placeAyaView();
}

void TFrmBrowser::placeAyaView()
{
    RichView* view = rtfAyatBrowser;
    QFont font = view->zoomedFont(ayaFont());
    view->document()->setDefaultFont(font);
    AyaLines face = ayaLines(font);
    const bool asDrawn = view->zoom() == 1.0 && face.pitch <= ayaLineHeight;
    // Whole pixels for the lines at any zoom (a change of size scales them), so that the lines
    // shown are measured exactly.
    setAyaLineHeight(view, font, asDrawn);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->resize(771, view->height());
    const QString text = view->plainText();
    int lines = text.isEmpty() ? 0 : view->lineCount();
    AyaBox box = ayaBox(lines, face, asDrawn, view->y());
    // A long aya in a face taller than the one the screens were drawn for: rather than hide its
    // last line behind a scroll bar, set it a little smaller, as long as that shows it whole.
    // An aya that no such size holds keeps the chosen size and scrolls; so does every aya once
    // the reader has chosen a size of their own (a zoom).
    if (!asDrawn && view->zoom() == 1.0 && lines > box.shown && font.pixelSize() > 0) {
        bool fitted = false;
        const int chosen = font.pixelSize();
        for (int px = chosen - 1; px >= (chosen * 2 + 2) / 3 && !fitted; --px) {
            QFont smaller = font;
            smaller.setPixelSize(px);
            view->document()->setDefaultFont(smaller);
            setAyaLineHeight(view, smaller, false);
            const int n = view->lineCount();
            const AyaLines f = ayaLines(smaller);
            const AyaBox b = ayaBox(n, f, false, view->y());
            if (n <= b.shown) {
                fitted = true;
                font = smaller;
                face = f;
                lines = n;
                box = b;
            }
        }
        if (!fitted) {
            view->document()->setDefaultFont(font);
            setAyaLineHeight(view, font, false);
        }
    }
    int width = 771;
    if (lines == 1)
        width = oneLineWidth(RichView::textWidth(text, font));
    view->setGeometry(view->x(), box.top, width, box.height);
    // The lines are measured without a scroll bar; a long aya that overflows the lines shown
    // gets one, so that the reader can reach its end.
    const bool overflows = asDrawn ? lines > 0 && lines * face.pitch + 2 * ayaVerticalMargin > view->height()
                                   : lines > box.shown;
    view->setVerticalScrollBarPolicy(overflows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    view->setSelection(0, 0);
    // The caret at the start would scroll the first line's tall marks, and with them the line,
    // away from the top.
    view->verticalScrollBar()->setValue(0);
    if (!asDrawn && box.height < face.above + face.pitch + face.below)
        showFirstLineInk(view);
    view->update();
}

// Text so large that one line at its spacing is taller than the room (a zoom of 250 % and
// more): the line's ink lies low in its box (the baseline at four fifths of it), below the
// room's end. The view starts where the line's face stands in its middle, with the room left
// shared between the tallest marks and the deepest; a face taller than the view keeps its top.
void TFrmBrowser::showFirstLineInk(RichView* view)
{
    const QTextBlock block = view->document()->begin();
    QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return;
    const QTextLine line = layout->lineAt(0);
    const qreal top = view->document()->documentLayout()->blockBoundingRect(block).top() + line.y();
    const qreal bottom = top + line.ascent() + line.descent();
    const int room = view->viewport()->height();
    view->verticalScrollBar()->setValue(qMax(0, qMin(qFloor(top), qRound((top + bottom - room) / 2))));
}

TFrmBrowser::AyaBox TFrmBrowser::ayaBox(int lines, const AyaLines& face, bool asDrawn, int top)
{
    AyaBox box;
    box.top = top;
    if (lines <= 0)
        return box;
    if (asDrawn) {
        box.top = lines == 1 ? 107 : lines == 2 ? 87 : 67;
        box.shown = qMin(lines, 3);
        box.height = qMin(46 * box.shown, 125);
        return box;
    }
    const int room = ayaRoom;
    const int pitch = qMax(1, face.pitch);
    box.shown = qBound(1, lines, qMax(1, (room - face.above - face.below) / pitch));
    // The view ends where the room for the last shown line's descent ends: no sliver of the
    // next line shows.
    box.height = qMin(room, face.above + box.shown * pitch + face.below);
    box.top = qBound(62, 130 - box.height / 2, 197 - box.height);
    return box;
}

// The face's line spacing as the Arabic text is set in it (its letters may come from a
// fallback face), with a little leading of its own: stacked marks (a hamza over its alef
// under a vowel) reach above the face's ascent, and deep ones below its descent.
TFrmBrowser::AyaLines TFrmBrowser::ayaLines(const QFont& font)
{
    QTextLayout layout(QStringLiteral("بِسْمِ اللَّهِ الرَّحْمَٰنِ"), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal ascent = line.ascent();
    const qreal descent = line.descent();
    const qreal spacing = ascent + descent;
    AyaLines face;
    face.pitch = qMax(1, qCeil(spacing + qMax(line.leading(), spacing / 8)));
    const qreal baseline = face.pitch * 4 / 5.0;
    face.above = qMax(ayaVerticalMargin, qCeil(ascent - baseline) + ayaVerticalMargin);
    // Below the last line shown: room for its descent, and for deeper marks as far as the next
    // line's own box, which must stay out of sight (a line is drawn whole once its box is).
    const int descentRoom = qCeil(descent - (face.pitch - baseline));
    const int beforeNextLine = qFloor(baseline - ascent) - 1;
    face.below = qMax(0, qMax(descentRoom, beforeNextLine));
    return face;
}

// Lines of the face's own spacing keep the marks of one line clear of the next. For a face
// as compact as the one the screens were drawn for, lines of 40 pixels keep three lines whole
// in the largest box.
void TFrmBrowser::setAyaLineHeight(RichView* view)
{
    const QFont font = view->zoomedFont(ayaFont());
    setAyaLineHeight(view, font, view->zoom() == 1.0 && ayaLines(font).pitch <= ayaLineHeight);
}

void TFrmBrowser::setAyaLineHeight(RichView* view, const QFont& font, bool asDrawn)
{
    const AyaLines face = ayaLines(font);
    QTextDocument* doc = view->document();
    // Margins above and below only: the width the aya wraps at stays the same.
    QTextFrameFormat root = doc->rootFrame()->frameFormat();
    root.setTopMargin(asDrawn ? ayaVerticalMargin : face.above);
    root.setBottomMargin(asDrawn ? ayaVerticalMargin : face.below);
    doc->rootFrame()->setFrameFormat(root);
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    QTextBlockFormat lines;
    lines.setLineHeight(asDrawn ? std::lround(ayaLineHeight * view->zoom()) : face.pitch,
        QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(lines);
}

// A one-line aya is centred by narrowing the view around its text.
int TFrmBrowser::oneLineWidth(int textWidth) { return 781 - (771 - textWidth) / 2; }

void TFrmBrowser::colourLinks(Dataset* links)
{
    RichView* view = rtfAyatBrowser;
    if (!links || !links->isOpen()) {
        view->setSelLength(0);
        emit ayaViewFilled();
        return;
    }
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
    emit ayaViewFilled();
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

    const bool hidden = ayaWordHidden && ayaWordHidden(p);
    for (int i = 0; !hidden && i < m_linkStarts.size(); ++i) {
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
    if (!JvgListBox1->isHidden())
        JvgListBox1->hide();
}

void TFrmBrowser::FormActivate()
{
    levelWithMainWindow();
    bindData();
    Q_ASSERT(AllData);
    for (Table* t : { AllData->InfoTable, AllData->S_infoTable, AllData->LinkTable }) {
        if (!t->isOpen())
            AllData->tryOpen(t);
    }
    AllData->QrTableAfterScroll();
}

void TFrmBrowser::CloseButtonClick()
{
    Panel4->hide();
    // Whatever is being recited ends with the window.
    for (QAbstractButton* stop : { btn2, btn3 }) {
        stop->setEnabled(false);
        stop->update();
    }
    if (BrowserRecitation* recitation = BrowserRecitation::of(this))
        recitation->endRecitation();
    hide();
}

void TFrmBrowser::MinimizeButtonClick() { minimizeThroughMainWindow(); }

void TFrmBrowser::Image1Click() { JvgListBox1->hide(); }

void TFrmBrowser::Image1MouseMove() { HintStyle::setActive(false); }

bool TFrmBrowser::event(QEvent* event)
{
    if (event->type() == QEvent::Show && !m_placed) {
        // Centred on the main window the first time it is shown; later it keeps its place.
        m_placed = true;
        if (QWidget* main = mainWindow())
            move(main->frameGeometry().topLeft()
                + QPoint((main->frameGeometry().width() - frameGeometry().width()) / 2,
                    (main->frameGeometry().height() - frameGeometry().height()) / 2));
    }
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
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            for (DBRichView* view : dataViews()) {
                if (watched == view->viewport()) {
                    ShowPopUpMenu(view, press->position().toPoint());
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QPixmap TFrmBrowser::backgroundWithHeader() const
{
    QPixmap picture = CalmStyle::backgroundPicture(size());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setLayoutDirection(Qt::RightToLeft);

    // The aya's own ground, between the frame lines from the header down to the rule over
    // the buttons, in the aya view's colour, so that the view, narrowed round a short aya or
    // lowered for one or two lines, sits on it without an edge.
    painter.fillRect(QRectF(12, 60, 776, 138), windowColour());

    // The header band with the words the values stand beside, ornamented at both ends.
    // It starts below the "-" and "X" of the frame, which stand over its right end.
    QLinearGradient band(0, 36, 0, 66);
    band.setColorAt(0, QColor(250, 240, 214));
    band.setColorAt(1, QColor(236, 218, 178));
    painter.setBrush(band);
    painter.setPen(QPen(frameColour(), 1.2));
    painter.drawRoundedRect(QRectF(16, 36, 768, 30), 8, 8);
    painter.setPen(QPen(frameColour().lighter(125), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(19, 39, 762, 24), 6, 6);
    CalmStyle::paintStar(painter, QPointF(34, 51), 7, CalmStyle::ornament());
    CalmStyle::paintStar(painter, QPointF(766, 51), 7, CalmStyle::ornament());
    // Thin dividers between the sura, aya and divisions.
    painter.setPen(QPen(frameColour().lighter(115), 1));
    for (int x : { 462, 350 })
        painter.drawLine(x, 41, x, 61);

    painter.setPen(ink());
    QFont f(QStringLiteral("Simplified Arabic"));
    f.setPixelSize(16);
    f.setBold(true);
    painter.setFont(f);
    const auto word = [&](const QRect& r, const QString& s) {
        painter.drawText(r, Qt::AlignVCenter | Qt::AlignAbsolute | Qt::AlignRight, s);
    };
    word(QRect(680, 36, 70, 30), QStringLiteral("سورة"));
    word(QRect(418, 36, 40, 30), QStringLiteral("الآية"));
    word(QRect(290, 36, 50, 30), QStringLiteral("الجزء"));
    word(QRect(198, 36, 50, 30), QStringLiteral("الحزب"));
    word(QRect(110, 36, 40, 30), QStringLiteral("الربع"));

    // A soft ruled line under the aya and the row of buttons.
    QLinearGradient rule(40, 0, 760, 0);
    rule.setColorAt(0, QColor(176, 141, 87, 0));
    rule.setColorAt(0.5, QColor(176, 141, 87, 200));
    rule.setColorAt(1, QColor(176, 141, 87, 0));
    painter.setPen(QPen(QBrush(rule), 1));
    painter.drawLine(40, 199, 760, 199);
    painter.drawLine(40, 244, 760, 244);
    CalmStyle::paintStar(painter, QPointF(400, 199), 4, CalmStyle::ornament());

    // The command bar under the page control.
    QLinearGradient bar(0, 552, 0, 594);
    bar.setColorAt(0, QColor(250, 240, 214));
    bar.setColorAt(1, QColor(238, 222, 186));
    painter.setBrush(bar);
    painter.setPen(QPen(frameColour(), 1));
    painter.drawRoundedRect(QRectF(10, 553, 780, 38), 8, 8);
    painter.end();
    return picture;
}
