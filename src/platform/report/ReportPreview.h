#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/widgets/FramelessWindow.h"

#include <QImage>
#include <QPointer>

class QLabel;
class QProgressBar;
class QScrollArea;
class QAbstractButton;
class ReportLayoutJob;

// The print preview: a right-to-left window showing the pages of a report as images drawn
// by the renderer that prints them. The reader pages through ("صفحة 1 من 5"), zooms or fits
// the page to the window, prints through the system's print dialog or saves a PDF file.
//
// Given a layout that is still running, the preview shows each page as soon as it is final,
// and the count grows ("صفحة 1 من 12…") until the report is laid out. Paging forward beyond
// the pages laid out drives the layout that far; the last page is shown once the layout ends;
// printing and saving first finish it. Closing the window stops it.
//
// While the layout runs, a progress bar tells the pages laid out and the master records done
// of their total ("الصفحات 3، الآيات 40 من 286"), and a stop button ends the layout at the
// next turn of the event loop; the pages laid out stay to be seen. Printing or saving what a
// stopped layout left first says that the report is incomplete and asks whether to go on
// with those pages alone.
//
// It wears the program's frame like every other window: the drawn background, its own "-" and
// "X" (closeButton), its title over the buttons, the program's buttons and face; only the pages
// stay as printed, at night too.
//
// Controls (object names): previewTitle, firstPageButton, priorPageButton, nextPageButton,
// lastPageButton, pageCounter, zoomOutButton, zoomInButton, fitButton, printButton, saveButton,
// closeButton, minimizeButton, reportProgress (the progress bar), reportStop (the stop button),
// pageArea (the scroll area) and pageView (the label holding the page image).
class ReportPreview : public FramelessWindow {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Shows the first page of the document (nothing, with a counter of 0 pages, when it has
    // none). The preview keeps its own copy.
    void setDocument(const ReportDocument& document);
    // Shows the document of a layout as it comes, and takes the job over (it is stopped and
    // deleted with the next document, on closing or with the preview).
    void setLayout(ReportLayoutJob* job);
    // The document as far as it is laid out (see isLayingOut()).
    const ReportDocument& document() const;
    bool isLayingOut() const;
    // Lays the rest of the report out at once; false when the layout failed or was stopped.
    bool finishLayout();
    // Stops the layout where it is, keeping the pages laid out (the stop button).
    void stopLayoutHere();
    bool isComplete() const; // the whole report is laid out
    // What the records of the master are called in the progress ("السجلات" unless told).
    void setRecordsName(const QString& name);
    QString progressText() const;

    int pageCount() const; // the pages that can be shown now
    int currentPage() const { return m_page + 1; } // 1-based; 0 without pages
    qreal zoom() const { return m_zoom; } // 1.0 = the paper's real size on the screen
    bool fitsPage() const { return m_fit; }
    QString counterText() const; // "صفحة 1 من 5"
    QImage pageImage() const { return m_image; } // the current page as shown

    // Writes the whole report as a PDF file; false (and nothing written) when that fails or
    // the report has no page.
    bool saveAsPdf(const QString& path);

public slots:
    void showPage(int pageNumber); // 1-based, clamped
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void setZoom(qreal zoom);
    void fitPage(); // the whole page in the window, kept so while the window is resized
    void print(); // the system print dialog, then the printer
    void save(); // a file dialog, then saveAsPdf

signals:
    void pageChanged(int pageNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAbstractButton* addButton(const QString& name, const QString& text, const QString& tip);
    qreal fitZoom() const;
    qreal screenDpi() const;
    void refresh();
    void updateControls();
    void stopLayout();
    void layoutGrew();
    void layoutEnded();
    void layoutFailed();
    void layoutProgressed(int pages, int recordsDone, int recordCount);
    void updateProgress();
    // Whole, or the reader agrees to go on with the pages of a stopped layout.
    bool readyToOutput(const QString& action);
    bool writePdf(const QString& path, bool partialAllowed);

    ReportDocument m_document;
    QPointer<ReportLayoutJob> m_job;
    bool m_whole = true; // m_document is the whole report, not what a stopped layout left
    bool m_lastWanted = false; // the last page, as soon as it is known
    int m_page = -1;
    qreal m_zoom = 1.0;
    bool m_fit = true;
    QImage m_image;

    QLabel* m_title = nullptr;
    QWidget* m_bar = nullptr;
    QAbstractButton* m_first = nullptr;
    QAbstractButton* m_prior = nullptr;
    QAbstractButton* m_next = nullptr;
    QAbstractButton* m_last = nullptr;
    QLabel* m_counter = nullptr;
    QAbstractButton* m_zoomOut = nullptr;
    QAbstractButton* m_zoomIn = nullptr;
    QAbstractButton* m_fitButton = nullptr;
    QAbstractButton* m_print = nullptr;
    QAbstractButton* m_save = nullptr;
    QWidget* m_progressRow = nullptr;
    QProgressBar* m_progress = nullptr;
    QAbstractButton* m_stop = nullptr;
    QString m_recordsName;
    int m_recordsDone = 0;
    int m_recordCount = 0;
    QScrollArea* m_area = nullptr;
    QLabel* m_view = nullptr;
};
