/*
 * Shows one or two mushaf pages and keeps them in step with the browser. Buttons, keys, the wheel
 * and followAya() all lead to showPage() or render(), which fill the views from m_page, m_current
 * and the text loaded once in the constructor. The window's width alone decides between one page
 * and two, so a resize may call for a new fill. A click on an aya goes only to the browser; the
 * mark here moves when followAya() is called.
 */
#include "page/TFrmPage.h"

#include "browser/BrowserLook.h"
#include "browser/BrowserMushaf.h"
#include "platform/table/StoreError.h"
#include "platform/widgets/GlassButton.h"
#include "store/StartDirectory.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSizeGrip>

using namespace BrowserLook;

TFrmPage::TFrmPage(BrowserMushaf* mushaf, QWidget* parent)
    : FramelessWindow(parent)
    , m_mushaf(mushaf)
{
    setObjectName(QStringLiteral("FrmPage"));
    setWindowTitle(QStringLiteral("صفحة المصحف"));
    connect(closeButton(), &QAbstractButton::clicked, this, &QWidget::close);
    connect(minimizeButton(), &QAbstractButton::clicked, this, &QWidget::showMinimized);
    try {
        m_quran = QuranText::load(startDirectory() + QStringLiteral("/data"));
    } catch (const StoreError&) {
        // With an empty text render() leaves the title alone, since it tests size() before it
        // reads sura.
        m_quran = QuranText();
    }

    suraTitle = new QLabel(this);
    suraTitle->setObjectName(QStringLiteral("suraTitle"));
    suraTitle->setAlignment(Qt::AlignCenter);
    suraTitle->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 22, true));
    setTextColour(suraTitle, maroon());

    // The loop runs over the members' addresses because the pointers themselves are set here.
    for (MushafPageView** v : { &rightView, &leftView }) {
        *v = new MushafPageView(this);
        connect(*v, &MushafPageView::ayaClicked, this, [this](int id) { m_mushaf->goToAya(id); });
        connect(*v, &MushafPageView::turnRequested, this, &TFrmPage::turn);
        connect(*v, &MushafPageView::zoomRequested, this, &TFrmPage::zoomBy);
        calmScrollBars(*v);
    }
    rightView->setObjectName(QStringLiteral("pageViewRight"));
    leftView->setObjectName(QStringLiteral("pageViewLeft"));
    for (QLabel** l : { &rightNumber, &leftNumber }) {
        *l = new QLabel(this);
        (*l)->setAlignment(Qt::AlignCenter);
        (*l)->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 20, true));
        setTextColour(*l, maroon());
    }
    rightNumber->setObjectName(QStringLiteral("pageNumber"));
    leftNumber->setObjectName(QStringLiteral("pageNumberLeft"));

    // In a right-to-left book the next page lies to the left.
    nextPageButton = makeButton<GlassButton>(this, "nextPageButton", QStringLiteral("الصفحة التالية"),
        QRect());
    priorPageButton = makeButton<GlassButton>(this, "priorPageButton", QStringLiteral("الصفحة السابقة"),
        QRect());
    widenButton = makeButton<GlassButton>(this, "widenButton", QStringLiteral("صفحتان"), QRect());
    connect(nextPageButton, &QAbstractButton::clicked, this, [this] { turn(+1); });
    connect(priorPageButton, &QAbstractButton::clicked, this, [this] { turn(-1); });
    connect(widenButton, &QAbstractButton::clicked, this, [this] {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().width() : 1600;
        // A screen 1366 wide gives 1326, enough for two pages; one 1920 wide is capped at 1500.
        resize(showsTwoPages() ? windowWidth : qMin(qMax(room - 40, windowWidth), 1500), height());
    });
    auto* grip = new QSizeGrip(this);
    grip->setObjectName(QStringLiteral("sizeGrip"));
    grip->setGeometry(2, windowHeight - 18, 16, 16);
    // Unlike the other windows this one may grow, to two pages side by side.
    setMinimumSize(windowWidth, windowHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layoutViews();
}

bool TFrmPage::showsTwoPages() const { return width() >= twoPageWidth; }

void TFrmPage::layoutViews()
{
    const int w = width(), h = height();
    suraTitle->setGeometry(w / 2 - 160, 6, 320, 34);
    const int top = 44, foot = 40;
    // The views end 8 pixels above the button row, which starts at h - foot.
    const int viewHeight = h - top - foot - 8;
    if (showsTwoPages()) {
        // The 36 is three gaps of 12: at width 1100 each half is 532, the left view covers 12 to
        // 544 and the right one starts at 556.
        const int half = (w - 36) / 2;
        rightView->setGeometry(w - 12 - half, top, half, viewHeight);
        leftView->setGeometry(12, top, half, viewHeight);
        leftView->show();
        leftNumber->show();
        rightNumber->setGeometry(rightView->x(), h - foot - 2, half, 30);
        leftNumber->setGeometry(leftView->x(), h - foot - 2, half, 30);
    } else {
        rightView->setGeometry(12, top, w - 24, viewHeight);
        leftView->hide();
        leftNumber->hide();
        rightNumber->setGeometry(w / 2 - 60, h - foot - 2, 120, 30);
    }
    nextPageButton->setGeometry(24, h - foot, 130, 30);
    priorPageButton->setGeometry(w - 24 - 130, h - foot, 130, 30);
    widenButton->setGeometry(170, h - foot, 90, 30);
    widenButton->setText(showsTwoPages() ? QStringLiteral("صفحة واحدة") : QStringLiteral("صفحتان"));
    if (auto* grip = findChild<QSizeGrip*>())
        grip->move(2, h - 18);
}

void TFrmPage::resizeEvent(QResizeEvent* event)
{
    FramelessWindow::resizeEvent(event);
    // Must be read before layoutViews(), which shows or hides leftView. isVisibleTo() answers for
    // the view itself even while the window is hidden.
    const bool wasTwo = leftView->isVisibleTo(this);
    layoutViews();
    // Widening at page 4 makes showPage() step back to 3, with 4 on the left; the left view is not
    // filled while one page shows, so it needs this too.
    if (wasTwo != showsTwoPages())
        showPage(m_page);
}

void TFrmPage::followAya(int id)
{
    // Set before the branch, as both ways end in render(), which reads it.
    m_current = id;
    const int page = m_mushaf->pages().pageOf(id);
    // A page already in view stays; only the mark moves.
    const bool inView = page == m_page || (showsTwoPages() && page == m_page + 1);
    // An aya without a page leaves the shown page in place.
    if (page > 0 && !inView)
        showPage(page);
    else
        render();
}

void TFrmPage::showPage(int page)
{
    const int count = m_mushaf->pages().pageCount();
    // qMax keeps the bounds in order when there are no pages; page 1 then lies past the count and
    // render() blanks it.
    page = qBound(1, page, qMax(1, count));
    // Two pages open at an odd page on the right.
    if (showsTwoPages() && page % 2 == 0)
        --page;
    m_page = page;
    render();
}

void TFrmPage::render()
{
    const MushafPages& pages = m_mushaf->pages();
    auto fill = [&](MushafPageView* view, QLabel* number, int page) {
        // Reached on the left when the last page is odd: it opens on the right with nothing beside
        // it.
        if (page < 1 || page > pages.pageCount()) {
            view->showPage(m_quran, 0, 0, 0, {});
            number->clear();
            return;
        }
        // A page already laid out is kept, so a move within it costs only the new mark.
        if (view->page() != page)
            view->showPage(m_quran, page, pages.firstAyaOf(page), pages.lastAyaOf(page), pages.sajdas());
        view->setCurrentAya(m_current);
        number->setText(BrowserMushaf::arabicDigits(page));
    };
    fill(rightView, rightNumber, m_page);
    if (showsTwoPages())
        fill(leftView, leftNumber, m_page + 1);
    // Aya ids count from 1 and the vectors from 0, hence first - 1. The title follows the page's
    // first aya, even if another sura starts further down.
    const int first = pages.firstAyaOf(m_page);
    if (first > 0 && first <= m_quran.size())
        suraTitle->setText(QStringLiteral("سورة ") + m_quran.suraName.value(m_quran.sura[first - 1]));
    // The last page in view decides: of 604 pages, the spread at 603 already shows the end, so
    // next is disabled.
    const int last = showsTwoPages() ? m_page + 1 : m_page;
    nextPageButton->setEnabled(last < pages.pageCount());
    priorPageButton->setEnabled(m_page > 1);
}

void TFrmPage::turn(int step)
{
    const int by = showsTwoPages() ? 2 : 1;
    // A spread starts at an odd page and moves by 2, so it stays odd. From 603 the target 605 is
    // refused, and the spread stays.
    const int target = m_page + step * by;
    if (target < 1 || target > m_mushaf->pages().pageCount())
        return;
    showPage(target);
}

void TFrmPage::zoomBy(int step)
{
    const double next = qBound(0.7, m_zoom + 0.1 * step, 2.0);
    // At a bound the step changes nothing, so no new layout is made; the fuzzy test also absorbs
    // rounding from repeated steps of 0.1.
    if (qFuzzyCompare(next, m_zoom))
        return;
    m_zoom = next;
    rightView->setZoom(m_zoom);
    leftView->setZoom(m_zoom);
    render();
}

void TFrmPage::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Key_Equal lets Ctrl and the plus key work without Shift on layouts where they share a
        // key.
        if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal) {
            zoomBy(+1);
            return;
        }
        if (event->key() == Qt::Key_Minus) {
            zoomBy(-1);
            return;
        }
    }
    // Other keys held with Ctrl come through to here, so Ctrl and Left still turns the page.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_PageDown:
        turn(+1);
        return;
    case Qt::Key_Right:
    case Qt::Key_PageUp:
        turn(-1);
        return;
    case Qt::Key_Home:
        showPage(1);
        return;
    case Qt::Key_End:
        // With two pages showing, an even last page is stepped back by showPage() and appears on
        // the left.
        showPage(m_mushaf->pages().pageCount());
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        FramelessWindow::keyPressEvent(event);
    }
}
