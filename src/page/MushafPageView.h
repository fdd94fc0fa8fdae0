#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QTextEdit>
#include <QVector>

// The Quran text a page view shows: every aya's sura, number and text by id, and the suras'
// names with their marks; read once from AlAyat.DAT.
struct QuranText {
    QVector<int> sura, aya;
    QVector<QString> text;
    QVector<QString> suraName; // by sura number; [0] unused
    int size() const { return int(text.size()); }
    static QuranText load(const QString& dataDir);
};

// One page of the mushaf as one flowing right-to-left text in the Amiri Quran face: each aya
// followed by the end-of-aya sign U+06DD with its number in Arabic-Indic digits, a heading
// band where a sura starts and the basmala under it (not for sura 9; sura 1's basmala is its
// first aya), one aya marked as current. A click on an aya reports its id.
class MushafPageView : public QTextEdit {
    Q_OBJECT
public:
    static QString basmala() { return QStringLiteral("بِسمِ اللَّهِ الرَّحمٰنِ الرَّحيمِ"); }

    explicit MushafPageView(QWidget* parent = nullptr);

    // Lays out ayas first..last (ids) of the text, the sajda ayas with their sign; page 0
    // shows nothing.
    void showPage(const QuranText& quran, int page, int first, int last, const QSet<int>& sajdas);
    int page() const { return m_page; }
    // Marks the aya as current when it is on this page.
    void setCurrentAya(int id);
    int currentAya() const { return m_current; }

    // What the reader sees, for tests: the headings in order, whether a basmala follows each,
    // and the aya at a document position.
    QStringList headings() const { return m_headings; }
    QList<int> basmalaSuras() const { return m_basmalaSuras; }
    int ayaAt(int position) const;
    QPair<int, int> rangeOf(int id) const; // [start, end) in the document; (-1, -1) when absent
    QList<int> sajdaSigns() const { return m_sajdaSigns; } // positions of the signs shown
    int positionAt(const QPoint& point) const; // in viewport coordinates

    // The text's size as a factor of its own; the page is laid out again when next shown.
    void setZoom(double factor);
    double zoom() const { return m_zoom; }

signals:
    void ayaClicked(int id);
    // The wheel went on past the end (+1) or the start (-1) of the page.
    void turnRequested(int step);
    // Ctrl and the wheel: larger (+1) or smaller (-1).
    void zoomRequested(int step);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ensureCursorVisibleAt(int position);
    struct Range {
        int id, start, end;
    };
    QFont textFont() const;
    QList<Range> m_ranges;
    QStringList m_headings;
    QList<int> m_basmalaSuras;
    QList<int> m_sajdaSigns;
    int m_page = 0;
    int m_current = 0;
    double m_zoom = 1.0;
    bool m_night = false; // the look the page was laid out in
};
