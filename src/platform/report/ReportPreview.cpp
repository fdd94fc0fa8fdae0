/*
 * Shows a report one page at a time, with paging, zoom, printing and PDF saving, from a ready
 * document or from a layout job that is still producing pages. While a job is attached, the page
 * count and the document are read through it; when it ends, fails or is stopped, its document is
 * taken over into m_document and the job is let go. m_page is the zero-based page shown, -1 for
 * none, and m_whole tells whether the entire report is there. Page and zoom changes end in
 * refresh(), which draws the page and then updates the controls. Printing and saving first settle
 * the layout through readyToOutput().
 */
#include "platform/report/ReportPreview.h"

#include "platform/plugins/Plugins.h"
#include "platform/report/ReportLayoutJob.h"
#include "platform/report/ReportRenderer.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/NightLook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A factor, not an amount: one step in and one step out cancel out (1.0, 1.25, 1.0) unless a limit
// cut one of them short.
constexpr qreal kZoomStep = 1.25;
// Both limits bind the zoom buttons and the fitted zoom alike, so m_zoom cannot leave this range
// through either.
constexpr qreal kMinZoom = 0.1;
constexpr qreal kMaxZoom = 6.0;
constexpr int kPageGap = 12; // px of background around the page

// Shown while the preview waits for the layout.
class BusyCursor {
public:
    // Qt stacks override cursors, so each push needs exactly one restore. The destructor does it
    // even when an exception leaves the scope; a copy would restore twice, hence no copying.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QString previewTitle(const QString& reportTitle)
{
    const QString base = QStringLiteral("معاينة الطباعة");
    return reportTitle.isEmpty() ? base : base + QStringLiteral(" - ") + reportTitle;
}

} // namespace

ReportPreview::ReportPreview(QWidget* parent)
    : FramelessWindow(parent, QStringLiteral("minimizeButton"), QStringLiteral("closeButton"),
        QStringLiteral("previewBackground"))
{
    setObjectName(QStringLiteral("ReportPreview"));
    // The program's windows are 800 x 600; the preview may still be made larger (fitting the
    // page follows its size).
    setMinimumSize(400, 300);
    // QWIDGETSIZE_MAX is Qt's value for "no maximum", so an upper limit set earlier no longer
    // holds.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(windowWidth, windowHeight);
    // The program's parchment, frame and face around the pages; the pages stay as printed.
    QPalette look = palette();
    look.setColor(QPalette::Window, CalmStyle::parchment());
    look.setColor(QPalette::WindowText, CalmStyle::ink());
    look.setColor(QPalette::Dark, CalmStyle::parchmentDark());
    setPalette(look);
    QFont face(QStringLiteral("Simplified Arabic"));
    face.setPixelSize(15);
    face.setBold(true);
    setFont(face);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("previewTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFace(QStringLiteral("Monotype Koufi"));
    titleFace.setPixelSize(19);
    titleFace.setBold(true);
    m_title->setFont(titleFace);
    QPalette titleLook = m_title->palette();
    titleLook.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_title->setPalette(titleLook);
    // The label follows the window title, so setDocument() and setLayout() only have to call
    // setWindowTitle().
    connect(this, &QWidget::windowTitleChanged, m_title, &QLabel::setText);
    setWindowTitle(previewTitle({}));
    m_title->setText(windowTitle());

    auto* layout = new QVBoxLayout(this);
    // Clear of the frame's ornament, and of the "-" and "X" beside the title.
    layout->setContentsMargins(22, 12, 22, 12);
    layout->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(70, 0, 70, 0);
    titleRow->addWidget(m_title, 1);
    layout->addLayout(titleRow);

    // Must exist before the first addButton() call, which gives its buttons this parent. Where
    // they stand is decided by the addWidget() calls further down.
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("previewBar"));
    auto* bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(0, 0, 0, 4);
    bar->setSpacing(5);
    m_first = addButton(QStringLiteral("firstPageButton"), QStringLiteral("الأولى"),
        QStringLiteral("الصفحة الأولى"));
    m_prior = addButton(QStringLiteral("priorPageButton"), QStringLiteral("السابقة"),
        QStringLiteral("الصفحة السابقة"));
    m_counter = new QLabel(m_bar);
    m_counter->setObjectName(QStringLiteral("pageCounter"));
    m_counter->setAlignment(Qt::AlignCenter);
    m_counter->setMinimumWidth(100);
    m_next = addButton(QStringLiteral("nextPageButton"), QStringLiteral("التالية"),
        QStringLiteral("الصفحة التالية"));
    m_last = addButton(QStringLiteral("lastPageButton"), QStringLiteral("الأخيرة"),
        QStringLiteral("الصفحة الأخيرة"));
    m_zoomOut = addButton(QStringLiteral("zoomOutButton"), QStringLiteral("تصغير"),
        QStringLiteral("تصغير الصفحة"));
    m_zoomIn = addButton(QStringLiteral("zoomInButton"), QStringLiteral("تكبير"),
        QStringLiteral("تكبير الصفحة"));
    m_fitButton = addButton(QStringLiteral("fitButton"), QStringLiteral("ملء النافذة"),
        QStringLiteral("الصفحة كاملة في النافذة"));
    m_print = addButton(QStringLiteral("printButton"), QStringLiteral("طباعة"),
        QStringLiteral("طباعة التقرير"));
    m_save = addButton(QStringLiteral("saveButton"), QStringLiteral("حفظ PDF"),
        QStringLiteral("حفظ التقرير ملفاً بصيغة PDF"));

    bar->addWidget(m_first);
    bar->addWidget(m_prior);
    bar->addWidget(m_counter);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addStretch(1);
    bar->addWidget(m_zoomOut);
    bar->addWidget(m_zoomIn);
    bar->addWidget(m_fitButton);
    bar->addStretch(1);
    bar->addWidget(m_print);
    bar->addWidget(m_save);
    layout->addWidget(m_bar);

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("pageArea"));
    m_area->setBackgroundRole(QPalette::Dark);
    m_area->setAlignment(Qt::AlignCenter);
    // The label fills the viewport while the page is smaller, which keeps it centred; a larger
    // page still gets scroll bars, since a label asks for at least the size of its pixmap.
    m_area->setWidgetResizable(true);
    m_view = new QLabel;
    m_view->setObjectName(QStringLiteral("pageView"));
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setBackgroundRole(QPalette::Dark);
    m_view->setContentsMargins(kPageGap, kPageGap, kPageGap, kPageGap);
    m_area->setWidget(m_view);
    m_area->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_area, 1);
    // The page's room is the viewport's, not the window's, so its resizes are what eventFilter()
    // watches to fit the page again.
    m_area->viewport()->installEventFilter(this);

    // Shown while a layout runs, and after a stop to say how far it came.
    m_progressRow = new QWidget(this);
    m_progressRow->setObjectName(QStringLiteral("progressRow"));
    auto* row = new QHBoxLayout(m_progressRow);
    row->setContentsMargins(0, 4, 0, 0);
    m_progress = new QProgressBar(m_progressRow);
    m_progress->setObjectName(QStringLiteral("reportProgress"));
    m_progress->setLayoutDirection(Qt::RightToLeft);
    m_progress->setTextVisible(true);
    m_progress->setAlignment(Qt::AlignCenter);
    QPalette barLook = m_progress->palette();
    barLook.setColor(QPalette::Base, CalmStyle::parchmentLight());
    barLook.setColor(QPalette::Window, CalmStyle::parchmentLight());
    barLook.setColor(QPalette::Highlight, CalmStyle::ornament());
    barLook.setColor(QPalette::Text, CalmStyle::ink());
    barLook.setColor(QPalette::WindowText, CalmStyle::ink());
    barLook.setColor(QPalette::HighlightedText, CalmStyle::ink());
    m_progress->setPalette(barLook);
    m_stop = new GlassButton(QStringLiteral("إيقاف"), m_progressRow);
    m_stop->setObjectName(QStringLiteral("reportStop"));
    m_stop->setToolTip(QStringLiteral("إيقاف إخراج الصفحات، وتبقى الصفحات المخرجة للمعاينة"));
    m_stop->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_progress, 1);
    row->addWidget(m_stop);
    // Under the page, like a status line. Its room stays when it is hidden, so that the page
    // keeps its size when the layout ends.
    QSizePolicy rowPolicy = m_progressRow->sizePolicy();
    rowPolicy.setRetainSizeWhenHidden(true);
    m_progressRow->setSizePolicy(rowPolicy);
    // The word for the counted records in the progress line and in the question about an
    // incomplete report, until setRecordsName() gives another.
    m_recordsName = QStringLiteral("السجلات");

    layout->addWidget(m_progressRow);

    connect(m_first, &QAbstractButton::clicked, this, &ReportPreview::firstPage);
    connect(m_prior, &QAbstractButton::clicked, this, &ReportPreview::priorPage);
    connect(m_next, &QAbstractButton::clicked, this, &ReportPreview::nextPage);
    connect(m_last, &QAbstractButton::clicked, this, &ReportPreview::lastPage);
    connect(m_zoomIn, &QAbstractButton::clicked, this, &ReportPreview::zoomIn);
    connect(m_zoomOut, &QAbstractButton::clicked, this, &ReportPreview::zoomOut);
    connect(m_fitButton, &QAbstractButton::clicked, this, &ReportPreview::fitPage);
    connect(m_print, &QAbstractButton::clicked, this, &ReportPreview::print);
    connect(m_save, &QAbstractButton::clicked, this, &ReportPreview::save);
    // Goes through close(), so that closeEvent() runs and ends a running layout.
    connect(closeButton(), &QAbstractButton::clicked, this, &QWidget::close);
    connect(minimizeButton(), &QAbstractButton::clicked, this, [] { minimizeThroughMainWindow(); });
    connect(m_stop, &QAbstractButton::clicked, this, &ReportPreview::stopLayoutHere);

    updateControls();
}

// stopLayout() disconnects the job before it stops it and touches no widgets, so no handler runs
// on a half-destroyed preview.
ReportPreview::~ReportPreview() { stopLayout(); }

// The buttons take no focus, so that a click leaves the keyboard where it was and the paging and
// zoom keys go on working.
QAbstractButton* ReportPreview::addButton(const QString& name, const QString& text, const QString& tip)
{
    auto* button = new GlassButton(text, m_bar);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Made after a switch to the night look, it comes into the current look when it is shown.
void ReportPreview::showEvent(QShowEvent* event)
{
    NightLook::applyTo(this);
    FramelessWindow::showEvent(event);
}

void ReportPreview::setDocument(const ReportDocument& document)
{
    // Has to come first: stopLayout() stores the old job's document and state in the same members
    // that are set below.
    stopLayout();
    m_document = document;
    m_whole = true;
    // A record count of zero leaves the records out of the progress text.
    m_recordsDone = m_recordCount = 0;
    m_page = m_document.isEmpty() ? -1 : 0;
    setWindowTitle(previewTitle(m_document.title()));
    refresh();
    emit pageChanged(currentPage());
}

// Takes the job over: a running one becomes a child of the preview, one that has ended is read
// once and scheduled for deletion. A null job leaves the preview empty.
void ReportPreview::setLayout(ReportLayoutJob* job)
{
    stopLayout();
    m_document = ReportDocument();
    m_whole = false;
    m_recordsDone = job ? job->recordsDone() : 0;
    m_recordCount = job ? job->recordCount() : 0;
    if (job && !job->isRunning()) {
        // All laid out (or stopped) already.
        m_whole = job->isFinished();
        // Taken before the job is let go; from here on the preview lives on its own copy, as if
        // setDocument() had been used, except that m_whole may be false.
        m_document = job->document();
        job->deleteLater();
    } else if (job) {
        m_job = job;
        job->setParent(this);
        // A finish and a stop share one handler, because layoutEnded() asks the job which of the
        // two it was. A failure has its own, as it also has an error to report.
        connect(job, &ReportLayoutJob::pagesAdded, this, &ReportPreview::layoutGrew);
        connect(job, &ReportLayoutJob::finished, this, &ReportPreview::layoutEnded);
        connect(job, &ReportLayoutJob::failed, this, &ReportPreview::layoutFailed);
        connect(job, &ReportLayoutJob::stopped, this, &ReportPreview::layoutEnded);
        connect(job, &ReportLayoutJob::progressed, this, &ReportPreview::layoutProgressed);
    }
    // Read after m_job is set, so that pages the job already has are counted. With none yet,
    // m_page stays -1 and layoutGrew() shows the first page when it comes.
    m_page = pageCount() > 0 ? 0 : -1;
    setWindowTitle(previewTitle(document().title()));
    refresh();
    emit pageChanged(currentPage());
}

// While a job is attached the result is that job's document, so don't keep the reference past
// layoutEnded() or stopLayout(), which let the job go.
const ReportDocument& ReportPreview::document() const { return m_job ? m_job->document() : m_document; }

bool ReportPreview::isLayingOut() const { return m_job && m_job->isRunning(); }

int ReportPreview::pageCount() const { return m_job ? m_job->pageCount() : m_document.pageCount(); }

// Waits for a running layout and returns whether the entire report is there; false after a stop or
// a failure. It says nothing about pages: an empty document given to setDocument() also yields
// true.
bool ReportPreview::finishLayout()
{
    if (isLayingOut()) {
        BusyCursor busy;
        m_job->finish(); // its end comes back through layoutEnded() or layoutFailed()
    }
    return m_whole;
}

// Ends the layout silently, for callers that replace, close, hide or destroy the preview. The job
// is detached and disconnected before stop(), so layoutEnded() does not run and nothing is
// redrawn; what it would have taken over is therefore copied here.
void ReportPreview::stopLayout()
{
    m_lastWanted = false;
    if (!m_job)
        return;
    ReportLayoutJob* job = m_job;
    m_job = nullptr;
    job->disconnect(this);
    job->stop();
    // Read after stop(), when the job adds nothing more, so that pages and record count belong
    // together.
    m_document = job->document();
    m_whole = job->isFinished();
    m_recordsDone = job->recordsDone();
    job->deleteLater();
}

// Unlike finishLayout(), this only looks and never waits.
bool ReportPreview::isComplete() const { return !m_job && m_whole; }

// The user's stop. Unlike stopLayout() it leaves the signals connected, so that layoutEnded()
// takes over the pages and redraws.
void ReportPreview::stopLayoutHere()
{
    m_lastWanted = false;
    if (isLayingOut())
        m_job->stop(); // its end comes back through layoutEnded()
    updateControls();
}

void ReportPreview::setRecordsName(const QString& name)
{
    m_recordsName = name;
    updateProgress();
}

// The first argument is not needed: the progress text asks pageCount() itself.
void ReportPreview::layoutProgressed(int, int recordsDone, int recordCount)
{
    m_recordsDone = recordsDone;
    m_recordCount = recordCount;
    updateProgress();
}

// Gives the page count, then the records if their number is known, such as 12 pages and 40 of 100
// records. A running layout adds an ellipsis; an incomplete one that no longer runs gets a prefix
// saying that it was stopped.
QString ReportPreview::progressText() const
{
    QString text = QStringLiteral("الصفحات %1").arg(pageCount());
    if (m_recordCount > 0)
        text += QStringLiteral("، %1 %2 من %3").arg(m_recordsName).arg(m_recordsDone).arg(m_recordCount);
    if (isLayingOut())
        return text + QStringLiteral("…");
    if (!m_whole)
        return QStringLiteral("أوقف الإخراج: ") + text;
    return text;
}

void ReportPreview::updateProgress()
{
    // Gone once the whole report is laid out; after a stop it stays to say how far it came.
    const bool running = isLayingOut();
    m_progressRow->setVisible(running || (!m_whole && pageCount() > 0));
    m_stop->setEnabled(running);
    if (m_recordCount > 0) {
        m_progress->setRange(0, m_recordCount);
        // QProgressBar ignores a value outside its range and would keep showing the old one, hence
        // the clamp.
        m_progress->setValue(std::clamp(m_recordsDone, 0, m_recordCount));
    } else {
        // Nothing tells how much remains: the bar only shows that work goes on.
        m_progress->setRange(0, running ? 0 : 1);
        // The range 0 to 0 set above makes Qt draw a moving busy bar; 0 to 1 with this value gives
        // an empty bar that stands still.
        m_progress->setValue(0);
    }
    // A literal "%" in the text would be taken for a placeholder of the bar.
    m_progress->setFormat(progressText().replace(u'%', QStringLiteral("%%")));
}

// New pages: the first one is shown as soon as it exists; otherwise only the counter and the
// buttons change.
void ReportPreview::layoutGrew()
{
    if (m_page < 0 && pageCount() > 0) {
        m_page = 0;
        refresh();
        emit pageChanged(currentPage());
        // refresh() has already updated the controls.
        return;
    }
    updateControls();
}

// The whole document (or what a stopped layout left) becomes the preview's own.
void ReportPreview::layoutEnded()
{
    if (!m_job)
        return;
    ReportLayoutJob* job = m_job;
    m_job = nullptr;
    // Nothing the job still emits may reach the preview, which now goes by m_document.
    job->disconnect(this);
    m_whole = job->isFinished();
    m_recordsDone = job->recordsDone();
    m_document = job->document(); // shared, not copied: the job may still be drawing it
    job->deleteLater();
    // Remembers a press of "last page" made during the layout, which can be carried out now that
    // the last page is known.
    const bool wantLast = m_lastWanted;
    m_lastWanted = false;
    const int before = m_page;
    // With 10 pages and index 2 shown, the page stays at 2, or goes to 9 if the last was wanted.
    // An index of -1 becomes 0 as soon as there are pages.
    m_page = m_document.isEmpty() ? -1 : std::clamp(wantLast ? pageCount() - 1 : m_page, 0, pageCount() - 1);
    // A page count printed on the page shown is final only now.
    refresh();
    if (m_page != before)
        emit pageChanged(currentPage());
}

void ReportPreview::layoutFailed()
{
    ReportLayoutJob* job = m_job;
    if (!job)
        return;
    try {
        job->rethrowError();
    } catch (...) {
        // Runs before the message, so that the window already shows the pages laid out so far and
        // no longer counts as busy while the dialog is open. Staying inside the catch keeps the
        // exception current for the dialog.
        layoutEnded();
        Dialogs::reportCurrentException(this);
    }
}

QString ReportPreview::counterText() const
{
    QString text = QStringLiteral("صفحة %1 من %2").arg(currentPage()).arg(pageCount());
    if (isLayingOut())
        text += QStringLiteral("…");
    return text;
}

// Takes a one-based number and brings it into range: with 5 pages, 0 shows the first and 9 the
// last. Choosing a page also drops a pending jump to the last one.
void ReportPreview::showPage(int pageNumber)
{
    m_lastWanted = false;
    // Asking past the newest page lays out more, which is how nextPage() goes on during a layout.
    // The layout may end with fewer pages than asked for; the clamp below then shows its last.
    if (isLayingOut() && pageNumber > pageCount()) {
        BusyCursor busy;
        m_job->waitForPages(pageNumber);
    }
    if (pageCount() == 0)
        return;
    const int index = std::clamp(pageNumber - 1, 0, pageCount() - 1);
    if (index == m_page)
        return;
    m_page = index;
    refresh();
    // A new page starts at its top, even if the previous one was scrolled down.
    m_area->verticalScrollBar()->setValue(0);
    emit pageChanged(currentPage());
}

void ReportPreview::firstPage() { showPage(1); }

void ReportPreview::priorPage() { showPage(currentPage() - 1); }

void ReportPreview::nextPage() { showPage(currentPage() + 1); }

void ReportPreview::lastPage()
{
    if (isLayingOut()) {
        // Which page is last is known only at the end; the window stays usable meanwhile.
        m_lastWanted = true;
        // The jump itself happens in layoutEnded(). Until then the button is off while the newest
        // page is shown, as the wish is already noted.
        updateControls();
        return;
    }
    showPage(pageCount());
}

void ReportPreview::zoomIn() { setZoom(m_zoom * kZoomStep); }

void ReportPreview::zoomOut() { setZoom(m_zoom / kZoomStep); }

// Choosing a zoom ends fitting, so that a later resize of the window leaves it alone. At 5.0 a
// step in would give 6.25 and is held at 6.0.
void ReportPreview::setZoom(qreal zoom)
{
    m_fit = false;
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    refresh();
}

void ReportPreview::fitPage()
{
    m_fit = true;
    refresh();
}

qreal ReportPreview::screenDpi() const { return logicalDpiX(); }

// Zoom 1.0 is the printed size at the screen's resolution, and the tighter direction decides. An
// A4 page at 96 dpi is about 794 x 1123 px; in a room of 600 x 500 the ratios are 0.76 and 0.45,
// so the result is 0.45.
qreal ReportPreview::fitZoom() const
{
    const QSizeF mm = document().pageSizeMm();
    // The gap lies on both sides of the page, so it is taken off twice in each direction.
    const QSize viewport = m_area->viewport()->size() - QSize(2 * kPageGap, 2 * kPageGap);
    // Without a page size or any room there is nothing to divide by; the printed size serves until
    // a later refresh().
    if (mm.isEmpty() || viewport.width() <= 0 || viewport.height() <= 0)
        return 1.0;
    const qreal widthPx = mm.width() / 25.4 * screenDpi();
    const qreal heightPx = mm.height() / 25.4 * screenDpi();
    return std::clamp(std::min(viewport.width() / widthPx, viewport.height() / heightPx), kMinZoom, kMaxZoom);
}

void ReportPreview::refresh()
{
    // Comes first, because both the drawing and the zoom buttons below go by m_zoom.
    if (m_fit)
        m_zoom = fitZoom();
    if (m_page < 0) {
        m_image = QImage();
        m_view->clear();
    } else {
        // The zoom acts as a higher resolution, 96 dpi at 1.25 being drawn at 120, so that text is
        // drawn anew and not stretched. The device pixel ratio keeps it sharp on dense screens.
        m_image = ReportRenderer::renderPage(document(), m_page, screenDpi() * m_zoom, devicePixelRatioF());
        m_view->setPixmap(QPixmap::fromImage(m_image));
    }
    updateControls();
}

void ReportPreview::updateControls()
{
    const bool pages = pageCount() > 0;
    // While pages are still coming, "next" and "last" work on the newest page too: showPage()
    // waits for one more and lastPage() notes the wish.
    const bool more = isLayingOut() && !m_lastWanted;
    m_counter->setText(counterText());
    m_first->setEnabled(pages && m_page > 0);
    m_prior->setEnabled(pages && m_page > 0);
    m_next->setEnabled(pages && (m_page < pageCount() - 1 || more));
    m_last->setEnabled(pages && (m_page < pageCount() - 1 || more));
    // Comparing with the limits is exact enough, since setZoom() and fitZoom() clamp to these very
    // values.
    m_zoomIn->setEnabled(pages && m_zoom < kMaxZoom);
    m_zoomOut->setEnabled(pages && m_zoom > kMinZoom);
    m_fitButton->setEnabled(pages);
    m_print->setEnabled(pages);
    m_save->setEnabled(pages);
    updateProgress();
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Fitting follows the room the page has, which is known once the scroll area is laid out.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize && m_fit && m_page >= 0)
        refresh();
    return QWidget::eventFilter(watched, event);
}

void ReportPreview::closeEvent(QCloseEvent* event)
{
    // No one sees further pages after closing; those laid out so far stay in m_document.
    stopLayout();
    QWidget::closeEvent(event);
}

// Hidden by the program (not minimised): nobody waits for the rest of the pages.
void ReportPreview::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        stopLayout();
    QWidget::hideEvent(event);
}

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        nextPage();
        return;
    case Qt::Key_PageUp:
        priorPage();
        return;
    case Qt::Key_Home:
        firstPage();
        return;
    case Qt::Key_End:
        lastPage();
        return;
    case Qt::Key_Plus:
        zoomIn();
        return;
    case Qt::Key_Minus:
        zoomOut();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Never asks the user: a report that was stopped or failed is not written and gives false.
bool ReportPreview::saveAsPdf(const QString& path) { return writePdf(path, false); }

// Settles the layout and decides whether to print or save. A whole report with pages goes ahead,
// no pages means no, and an incomplete report leaves the choice to the user. The action is the
// verb that opens that question. Afterwards the pages are in m_document, not in a job.
bool ReportPreview::readyToOutput(const QString& action)
{
    if (finishLayout())
        return !m_document.isEmpty();
    if (m_job || m_document.isEmpty())
        return false; // failed: the error has been reported
    const int pages = m_document.pageCount();
    QString text = QStringLiteral("التقرير غير مكتمل: أوقف إخراجه بعد %1 صفحة").arg(pages);
    if (m_recordCount > 0)
        text += QStringLiteral(" (%1 %2 من %3)").arg(m_recordsName).arg(m_recordsDone).arg(m_recordCount);
    text += QStringLiteral(".\n%1 الصفحات المخرجة وحدها؟").arg(action);
    return Dialogs::askYesNo(text, this);
}

bool ReportPreview::writePdf(const QString& path, bool partialAllowed)
{
    if (path.isEmpty())
        return false;
    // Written beside the target first, so that a failed run leaves an older file intact.
    const QString partial = path + QStringLiteral(".part");
    // Clears what an interrupted run may have left under this name.
    QFile::remove(partial);
    bool written = false;
    if (isLayingOut()) {
        // Each page goes to the file as it is laid out, while its lines are at hand.
        BusyCursor busy;
        // Kept in a local because m_job becomes null when the layout ends during the writing; the
        // job itself is only scheduled for deletion then.
        ReportLayoutJob* job = m_job;
        written = ReportRenderer::writePdf(*job, partial);
        // Settles a layout that the writer left unfinished, for instance because writing failed.
        // The result is not needed, as the writer has already told how it went.
        finishLayout();
    } else {
        // An incomplete report passes only if the caller allows it, an empty one never.
        written = (finishLayout() || partialAllowed) && !m_document.isEmpty()
            && ReportRenderer::writePdf(m_document, partial);
    }
    if (!written) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename() does not replace an existing file, so the old one must go first, and only
    // now that the new one is complete. If it can't be removed, it stays and the new one is
    // dropped.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        QFile::remove(partial);
        return false;
    }
    return QFile::rename(partial, path);
}

void ReportPreview::print()
{
    if (!readyToOutput(QStringLiteral("أتطبع")))
        return;
    QString why;
    // Loaded only when something is to be printed; if that fails, the preview goes on working and
    // the message includes the reason.
    const PrintPlugin* plugin = Plugins::load<PrintPlugin>(&why);
    if (!plugin) {
        Dialogs::showMessage(QStringLiteral("تعذرت الطباعة: لم تحمَّل مكتبة الطباعة.") + u'\n' + why, this);
        return;
    }
    // Only a failure is reported; the other results pass without a message.
    if (plugin->printWithDialog(this, ReportPages(m_document)) == PrintPlugin::Failed)
        Dialogs::showMessage(QStringLiteral("تعذرت الطباعة"), this);
}

void ReportPreview::save()
{
    if (!readyToOutput(QStringLiteral("أتحفظ")))
        return;
    // The title serves as the suggested file name, with a general word for a report that has none.
    QString name = m_document.title().isEmpty() ? QStringLiteral("تقرير") : m_document.title();
    for (QChar& c : name) {
        // These characters separate paths or are forbidden in Windows file names: "A/B: 1" becomes
        // "A_B_ 1".
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("حفظ بصيغة PDF"),
        QDir::home().filePath(name + QStringLiteral(".pdf")), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // Only a missing or different ending is completed: "report.v2" becomes "report.v2.pdf", while
    // "report.PDF" stays.
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    // An incomplete report gets this far only after the user agreed in readyToOutput(), so
    // writePdf() is told to accept it.
    if (!writePdf(path, !m_whole))
        Dialogs::showMessage(QStringLiteral("تعذر حفظ الملف") + u' ' + path, this);
}
