/*
 * Lays out one mushaf page as a read-only text document and maps points on it back to ayas.
 * showPage writes the headings, basmalas and ayas and records the character range of each aya;
 * clicks, tooltips and the current mark then work from those positions, so they hold only until
 * the next layout. A click goes from point to character to aya id and leaves as a signal; page
 * turns and zoom steps are likewise only requested, for the owner to carry out. Aya ids count from
 * 1, while the arrays of the Quran text count from 0.
 */
#include "page/MushafPageView.h"

#include "browser/BrowserMushaf.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/NightLook.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>
#include <QWheelEvent>
#include <climits>

namespace {

const QColor kPaper(255, 253, 244);
const QColor kInk(30, 24, 16);
const QColor kBand(236, 222, 186);
const QColor kBandInk(110, 30, 20);
const QColor kCurrent(250, 226, 150);

QString plainName(QString name) { return name.trimmed(); }

// The current aya's ground: at night the dark counterpart, deep enough for the page's ink.
QColor currentGround(const QColor& ink)
{
    // By day the colour is used as it is; only the night ground needs adjusting to the ink.
    if (!NightLook::isOn())
        return kCurrent;
    QColor c = NightLook::ground(kCurrent);
    // Darkens in steps of 0.02 until the ink is readable. The lower limit of 0.05 ends the loop
    // even if the wanted contrast is never reached.
    while (NightLook::contrast(c, ink) < NightLook::minimumContrast && c.lightnessF() > 0.05)
        c = QColor::fromHslF(c.hslHueF(), c.hslSaturationF(), c.lightnessF() - 0.02);
    return c;
}

} // namespace

// Copies the table into parallel arrays, one entry per row in the order of the id index. showPage
// looks up aya id at entry id - 1, so rows must not be skipped or reordered here.
QuranText QuranText::load(const QString& dataDir)
{
    QuranText q;
    Table t;
    t.setFolder(dataDir);
    t.setTableName(QStringLiteral("AlAyat.DAT"));
    t.setIndexName(QStringLiteral("id"));
    t.open();
    const int n = t.recordCount();
    const int cSura = t.fieldIndex(u"SouraNum"), cAya = t.fieldIndex(u"AyaNum"),
              cText = t.fieldIndex(u"Ayat"), cName = t.fieldIndex(u"SouraName2");
    q.sura.resize(n);
    q.aya.resize(n);
    q.text.resize(n);
    q.suraName.resize(115);
    for (int row = 0; row < n; ++row) {
        q.sura[row] = t.valueAt(row, cSura).toInt();
        q.aya[row] = t.valueAt(row, cAya).toInt();
        q.text[row] = t.valueAt(row, cText).toString().trimmed();
        const int s = q.sura[row];
        // The first row with a name gives the sura's name; the size of 115 lets the sura number be
        // the index.
        if (s >= 1 && s <= 114 && q.suraName[s].isEmpty())
            q.suraName[s] = plainName(t.valueAt(row, cName).toString());
    }
    return q;
}

MushafPageView::MushafPageView(QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    // Selection and links are switched off, as the view answers clicks itself from the positions
    // on the page.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFrameShape(QFrame::NoFrame);
    setLayoutDirection(Qt::RightToLeft);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::PointingHandCursor);
    // Day colours: at night the page is dark paper with light ink, as every text of the program.
    NightLook::setColour(this, QPalette::Base, kPaper);
    NightLook::setColour(this, QPalette::Text, kInk);
    document()->setDocumentMargin(14);
}

QFont MushafPageView::textFont() const
{
    QFont f(QStringLiteral("Amiri Quran"));
    f.setPixelSize(qRound(24 * m_zoom));
    return f;
}

void MushafPageView::setZoom(double factor)
{
    m_zoom = factor;
    m_page = 0; // the next showPage lays the page out again at the new size
}

// Replaces the document with the ayas first to last, both included, and rebuilds the lists of
// positions along with it. An invalid page or range leaves an empty page without a mark.
void MushafPageView::showPage(const QuranText& quran, int page, int first, int last, const QSet<int>& sajdas)
{
    m_page = page;
    // Remembers the look this layout was made for, so that changeEvent can tell a real switch from
    // other palette changes.
    m_night = NightLook::isOn();
    m_ranges.clear();
    m_sajdaSigns.clear();
    m_headings.clear();
    m_basmalaSuras.clear();
    QTextDocument* doc = document();
    doc->clear();
    doc->setDefaultFont(textFont());
    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    doc->setDefaultTextOption(option);
    if (page < 1 || first < 1 || last > quran.size() || first > last) {
        setExtraSelections({});
        return;
    }

    QTextCursor c(doc);
    QTextBlockFormat textBlock;
    textBlock.setLayoutDirection(Qt::RightToLeft);
    textBlock.setAlignment(Qt::AlignJustify);
    textBlock.setLineHeight(112, QTextBlockFormat::ProportionalHeight);
    QTextBlockFormat centred = textBlock;
    centred.setAlignment(Qt::AlignHCenter);
    QTextBlockFormat band = centred;
    band.setBackground(NightLook::tone(kBand));
    band.setTopMargin(4);
    band.setBottomMargin(4);
    band.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
    QTextCharFormat plain;
    plain.setFont(textFont());
    plain.setForeground(kInk);
    QTextCharFormat heading = plain;
    QFont headingFont(QStringLiteral("Amiri"));
    headingFont.setPixelSize(qRound(20 * m_zoom));
    headingFont.setBold(true);
    heading.setFont(headingFont);
    heading.setForeground(kBandInk);
    // The heading's ink stands on the band, at night too.
    heading.setBackground(kBand);

    // A cleared document still holds one empty block. The first format goes onto that one;
    // inserting a block instead would leave a blank line at the top.
    bool firstBlock = true;
    auto newBlock = [&](const QTextBlockFormat& f) {
        if (firstBlock)
            c.setBlockFormat(f);
        else
            c.insertBlock(f);
        firstBlock = false;
    };
    // Tells whether the next aya continues the running paragraph. A heading, and the first aya of
    // sura 1, set it to false, so that the following aya opens a new block.
    bool inText = false;
    for (int id = first; id <= last; ++id) {
        const int sura = quran.sura[id - 1];
        const int aya = quran.aya[id - 1];
        if (aya == 1) {
            const QString title = QStringLiteral("سورة ") + quran.suraName.value(sura);
            newBlock(band);
            c.insertText(title, heading);
            m_headings << title;
            // Sura 9 has no basmala; sura 1's basmala is its first aya, shown as an aya.
            if (sura != 1 && sura != 9) {
                newBlock(centred);
                c.insertText(basmala(), plain);
                m_basmalaSuras << sura;
            }
            inText = false;
        }
        if (!inText) {
            newBlock(sura == 1 && aya <= 1 ? centred : textBlock);
            inText = true;
        }
        // Taken after any new block is opened, so the range starts at the aya's own first
        // character and not in the heading.
        const int start = c.position();
        c.insertText(quran.text[id - 1], plain);
        if (sajdas.contains(id)) {
            c.insertText(QStringLiteral(" "), plain);
            // The position of the sign itself, after the space; the tooltip compares the character
            // under the pointer with it.
            m_sajdaSigns << c.position();
            c.insertText(BrowserMushaf::sajdaSign(), plain);
        }
        // The end-of-aya sign encloses the Arabic-Indic digits that follow it.
        c.insertText(QStringLiteral("\u00A0") + QChar(0x06DD) + BrowserMushaf::arabicDigits(aya), plain);
        // The range covers the text, the sajda sign and the numbered end sign. An aya of 10
        // characters with a one-digit number and no sajda, starting at 0, gets 0 to 13: the space
        // after it sits at 13 and the next aya on the line starts at 14.
        m_ranges << Range { id, start, c.position() };
        c.insertText(QStringLiteral(" "), plain);
        // Sura 1's first aya stands on its own line, as the mushaf sets it.
        if (sura == 1 && aya == 1)
            inText = false;
    }
    if (NightLook::isOn())
        RichView::applyLookTo(doc, palette().color(QPalette::Base));
    // The ranges are new, so the mark has to be set again; it appears only if the current aya is
    // on this page.
    setCurrentAya(m_current);
    // Comes after the mark, which may have scrolled to its aya: a new page opens at its top.
    verticalScrollBar()->setValue(0);
}

// The end counts as part of the aya, so the space after the end sign belongs to it too. Headings
// and basmalas lie in no range and give 0.
int MushafPageView::ayaAt(int position) const
{
    for (const Range& r : m_ranges)
        if (position >= r.start && position <= r.end)
            return r.id;
    return 0;
}

// An id that is not on this page gives -1 for both ends, which setCurrentAya reads as nothing to
// mark.
QPair<int, int> MushafPageView::rangeOf(int id) const
{
    for (const Range& r : m_ranges)
        if (r.id == id)
            return { r.start, r.end };
    return { -1, -1 };
}

// Marks the aya with an extra selection, which colours it without changing the document. The id is
// kept even when the aya is not on the page, so a later showPage can mark it.
void MushafPageView::setCurrentAya(int id)
{
    m_current = id;
    QList<ExtraSelection> marks;
    const QPair<int, int> range = rangeOf(id);
    if (range.first >= 0) {
        ExtraSelection mark;
        mark.cursor = QTextCursor(document());
        mark.cursor.setPosition(range.first);
        mark.cursor.setPosition(range.second, QTextCursor::KeepAnchor);
        mark.format.setBackground(currentGround(palette().color(QPalette::Text)));
        marks << mark;
    }
    setExtraSelections(marks);
    if (range.first >= 0) {
        QTextCursor c(document());
        c.setPosition(range.first);
        const QRect r = cursorRect(c);
        // Scrolls only when the start of the aya is not fully in view, so that marking a visible
        // aya does not move the page.
        if (!viewport()->rect().contains(r))
            ensureCursorVisibleAt(range.first);
    }
}

void MushafPageView::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    // The look switched: the texts' colours follow by themselves, the bands and the mark of the
    // current aya are the view's own.
    if (event->type() != QEvent::PaletteChange || m_night == NightLook::isOn())
        return;
    m_night = NightLook::isOn();
    QTextCursor c(document());
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        // showPage gives a block background to the heading bands alone, so this property picks
        // them out.
        if (!b.blockFormat().hasProperty(QTextFormat::BackgroundBrush))
            continue;
        QTextBlockFormat f = b.blockFormat();
        f.setBackground(NightLook::tone(kBand));
        c.setPosition(b.position());
        c.setBlockFormat(f);
    }
    // The mark's colour was worked out for the former look, so it is made again.
    setCurrentAya(m_current);
}

// ensureCursorVisible works on the view's own text cursor, so that is moved to the position for
// the call and put back afterwards.
void MushafPageView::ensureCursorVisibleAt(int position)
{
    const QTextCursor keep = textCursor();
    QTextCursor c(document());
    c.setPosition(position);
    setTextCursor(c);
    ensureCursorVisible();
    setTextCursor(keep);
}

// The position under a point from the characters' own rectangles on the line under it:
// the text edit's own hit test strays by about a space on wrapped right-to-left lines.
int MushafPageView::positionAt(const QPoint& point) const
{
    // Qt's hit test supplies the block to search, and the answer if no character's line lies under
    // the point.
    const QTextCursor near = cursorForPosition(point);
    const QTextBlock block = near.block();
    int best = near.position();
    int bestDistance = INT_MAX;
    // The length of a block includes its closing separator, which is no character to hit, hence
    // the - 1.
    for (int pos = block.position(); pos < block.position() + block.length() - 1; ++pos) {
        QTextCursor a(document());
        a.setPosition(pos);
        QTextCursor b(document());
        b.setPosition(pos + 1);
        const QRect ra = cursorRect(a), rb = cursorRect(b);
        if (point.y() < ra.top() || point.y() > ra.bottom())
            continue;
        // A character lies between the cursor places before and after it. In right-to-left text
        // the second is further left, so the two are put in order: with 300 and 290, a point at
        // 295 has distance 0 and one at 286 has distance 4.
        const int left = qMin(ra.center().x(), rb.center().x());
        const int right = qMax(ra.center().x(), rb.center().x());
        const int distance = point.x() < left ? left - point.x() : point.x() > right ? point.x() - right : 0;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = pos;
        }
    }
    return best;
}

bool MushafPageView::viewportEvent(QEvent* event)
{
    // Tooltip events end here whether or not a sign is under the pointer; elsewhere on the page a
    // hint still showing is hidden.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int pos = positionAt(help->pos());
        if (m_sajdaSigns.contains(pos)) {
            QToolTip::showText(help->globalPos(), BrowserMushaf::sajdaHint(), viewport());
            return true;
        }
        QToolTip::hideText();
        return true;
    }
    return QTextEdit::viewportEvent(event);
}

void MushafPageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int id = ayaAt(positionAt(event->position().toPoint()));
        // Id 0 means the press was not on an aya, as on a heading, and sends nothing.
        if (id > 0)
            emit ayaClicked(id);
    }
    QTextEdit::mouseReleaseEvent(event);
}

void MushafPageView::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    const int dy = event->angleDelta().y();
    // Checked first, so that Ctrl with the wheel zooms even at the end of a page and neither
    // scrolls nor turns it. The size of the movement is ignored: one event asks for one step.
    if (event->modifiers() & Qt::ControlModifier) {
        if (dy != 0)
            emit zoomRequested(dy > 0 ? +1 : -1);
        event->accept();
        return;
    }
    // Within a page the wheel scrolls; at its end it turns to the next page, at its start to
    // the one before.
    if (dy < 0 && bar->value() >= bar->maximum()) {
        emit turnRequested(+1);
        event->accept();
        return;
    }
    // On a page that fits the view, minimum and maximum are equal, so the wheel turns pages in
    // both directions at once.
    if (dy > 0 && bar->value() <= bar->minimum()) {
        emit turnRequested(-1);
        event->accept();
        return;
    }
    QTextEdit::wheelEvent(event);
}

void MushafPageView::resizeEvent(QResizeEvent* event) { QTextEdit::resizeEvent(event); }
