/*
 * Turns the bands of a report into pages of positioned items by walking the master dataset one
 * record at a time. start() opens the first page and prints the titles, advance() walks records
 * until its deadline passes, and the end of the master brings the summaries and the last footers.
 * Bands are first measured into items relative to their own top, then flowed down the page, where
 * they are moved or cut when they do not fit, and finally placed in page coordinates. m_y is the
 * next free position, between m_bodyTop and m_bodyBottom in the normal case, and a restorer object
 * holds the datasets' positions for the length of the walk.
 */
#include "platform/report/ReportPager.h"

#include "platform/report/BandedReport.h"
#include "platform/richtext/RtfReader.h"
#include "platform/table/Dataset.h"

#include <QPointer>
#include <algorithm>

namespace {

// Tolerance in millimetres for comparing summed heights, so that rounding does not push a band
// that fits exactly onto the next page.
constexpr qreal kEpsilon = 1e-6;

// The measured lines of a page are kept for drawing it (the preview, a print, a PDF) while the
// pages that keep them hold no more than about this many characters, some 25 MB: a sura's
// report keeps all of its pages, a whole-Quran report (hundreds of MB of lines) only its last
// ones, which is enough for a PDF written as the layout goes.
constexpr qsizetype kKeptLayoutCharacters = 600'000;
// Kept whatever their size: the pages just laid out, which a PDF written as the layout goes
// is about to draw.
constexpr int kKeptLayoutPages = 16;

} // namespace

// Suspends the data links of the walked datasets and puts each dataset back on the record it
// stood on, whatever happens while the report runs. The master comes first: moving it back
// brings its details to their first record, after which they are set back too.
class ReportPager::Restorer {
public:
    void add(Dataset* dataset)
    {
        if (!dataset)
            return;
        // A dataset used by several bands is entered once: its controls are disabled and enabled
        // the same number of times, and the position kept is the one from before the walk.
        for (const Saved& saved : m_saved) {
            if (saved.dataset == dataset)
                return;
        }
        // A closed dataset gets record number 0, which the destructor takes as "do not move".
        m_saved.append({ dataset, dataset->isOpen() ? dataset->recNo() : 0 });
        dataset->disableControls();
    }

    ~Restorer()
    {
        for (int i = 0; i < m_saved.size(); ++i) {
            Dataset* dataset = m_saved[i].dataset;
            if (!dataset || !dataset->isOpen() || m_saved[i].recNo <= 0)
                continue;
            // An exception leaving a destructor would end the program; caught inside the loop, it
            // also lets the remaining datasets be put back.
            try {
                // A walk ends at eof, which only a real move clears.
                if (i == 0)
                    dataset->first();
                dataset->setRecNo(m_saved[i].recNo);
            } catch (...) { }
        }
        // A separate loop, so that controls come back only after the moves above are done.
        for (const Saved& saved : m_saved) {
            if (saved.dataset)
                saved.dataset->enableControls();
        }
    }

private:
    struct Saved {
        // Becomes null if the dataset is destroyed during a sliced layout, hence the checks in the
        // destructor.
        QPointer<Dataset> dataset;
        int recNo;
    };
    QList<Saved> m_saved;
};

namespace {

// Titles and page headers are not body: a page holding only those does not count as used when
// flow() and placeGroup() consider a page break.
bool isBody(ReportBand::Kind kind)
{
    return kind == ReportBand::Kind::Detail || kind == ReportBand::Kind::SubDetail
        || kind == ReportBand::Kind::Summary;
}

QString withoutTrailingSpace(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

} // namespace

ReportPager::ReportPager(BandedReport& report)
    : m_report(report)
{ }

ReportPager::~ReportPager() = default;

ReportDocument ReportPager::run()
{
    start();
    advance();
    return takeDocument();
}

void ReportPager::start()
{
    m_document = ReportDocument(m_report.pageSize(), m_report.orientation());
    m_document.setTitle(m_report.documentName().isEmpty() ? m_report.title() : m_report.documentName());
    m_date = m_report.date().isValid() ? m_report.date() : QDateTime::currentDateTime();
    m_left = m_report.margins().left();
    m_bandWidth = m_report.bandWidth();
    m_recordsWalked = 0;
    // Set before the early return below, so that a report with nothing to print ends as finished
    // with no pages.
    m_phase = Phase::Finished;

    Dataset* master = m_report.dataset();
    m_hasRecords = master && master->isOpen() && !master->isEmpty();
    if (!m_hasRecords && !m_report.printIfEmpty())
        return;

    // Positions are saved before the first band is measured, since measuring can already run
    // handlers and read fields.
    m_restorer = std::make_unique<Restorer>();
    m_restorer->add(master);
    for (ReportBand* band : m_report.bands(ReportBand::Kind::SubDetail))
        m_restorer->add(band->dataset());
    // One detail band asking for it is enough: the whole group of a record is then kept together.
    m_keepTogether = false;
    for (ReportBand* band : m_report.bands(ReportBand::Kind::Detail))
        m_keepTogether = m_keepTogether || band->keepTogether();

    // Must come before the try block: stop() turns only a walking pager into a stopped one.
    m_phase = Phase::Walking;
    try {
        startPage();
        for (ReportBand* band : m_report.bands(ReportBand::Kind::Title)) {
            MeasuredBand measured;
            if (measure(*band, 0, measured))
                flow(measured);
        }
        if (m_hasRecords)
            master->first();
    } catch (...) {
        stop();
        throw;
    }
}

// Returns true once the document is complete, false when records remain or the pager was stopped.
// The deadline is tested after a record, so even an expired one makes progress. The end is noticed
// on the next turn: with 3 records and an expired deadline, three calls walk one record each and
// the fourth prints the summaries.
bool ReportPager::advance(const QDeadlineTimer& deadline)
{
    if (m_phase != Phase::Walking)
        return m_phase == Phase::Finished;
    try {
        Dataset* master = m_report.dataset();
        do {
            if (!m_hasRecords || master->eof()) {
                finishWalk();
                return true;
            }
            walkRecord();
        } while (!deadline.hasExpired());
    } catch (...) {
        stop();
        throw;
    }
    return false;
}

// A finished pager stays finished. Dropping the restorer is what moves the datasets back; a second
// call finds nothing left to do.
void ReportPager::stop()
{
    if (m_phase == Phase::Walking)
        m_phase = Phase::Stopped;
    m_restorer.reset();
}

int ReportPager::completePages() const
{
    if (m_phase == Phase::Finished)
        return m_document.pageCount();
    // The last page can still receive bands and has no footers yet, so 5 pages begun count as 4
    // complete.
    return std::max(0, m_document.pageCount() - 1);
}

void ReportPager::walkRecord()
{
    Dataset* master = m_report.dataset();
    // Kept in a member because a page break while this record is placed measures footers and
    // headers with it.
    m_recordNumber = master->recNo();
    // The group is measured in full before the master moves on, as the texts are read from the
    // current records. The record counts as walked only after it has been placed.
    QList<MeasuredBand> group = detailGroup(m_recordNumber);
    placeGroup(group, m_keepTogether);
    ++m_recordsWalked;
    master->next();
}

void ReportPager::finishWalk()
{
    // The summaries, and the headers and footers measured from here on, belong to no record.
    m_recordNumber = 0;
    for (ReportBand* band : m_report.bands(ReportBand::Kind::Summary)) {
        MeasuredBand measured;
        if (measure(*band, 0, measured))
            flow(measured);
    }
    finishPage();
    m_phase = Phase::Finished;
    // The datasets are released last, because the summaries and the last footers may still read
    // fields from them.
    m_restorer.reset();
}

// Collects, in printing order, what one master record prints: its detail bands, then one band for
// each sub-detail record that is to print. One detail band and 3 sub-detail records give a group
// of 4.
QList<ReportPager::MeasuredBand> ReportPager::detailGroup(int recordNumber)
{
    QList<MeasuredBand> group;
    const QList<ReportBand*> details = m_report.bands(ReportBand::Kind::Detail);
    // A report without detail bands has none that could be skipped, so its sub-details print.
    bool detailPrinted = details.isEmpty();
    for (ReportBand* band : details) {
        MeasuredBand measured;
        if (measure(*band, recordNumber, measured)) {
            group.append(std::move(measured));
            detailPrinted = true;
        }
    }
    for (ReportBand* band : m_report.bands(ReportBand::Kind::SubDetail)) {
        if (!detailPrinted && !band->printsWhenMasterSkipped())
            continue;
        Dataset* dataset = band->dataset();
        if (!dataset || !dataset->isOpen())
            continue;
        // Each sub-detail band walks its dataset from the start, so two bands on the same dataset
        // print one full run after the other, not alternating records.
        for (dataset->first(); !dataset->eof(); dataset->next()) {
            MeasuredBand measured;
            if (measure(*band, recordNumber, measured))
                group.append(std::move(measured));
        }
    }
    return group;
}

QString ReportPager::fieldText(const ReportBand& band, const ReportElement& element) const
{
    Dataset* dataset = element.dataset();
    // The element's own dataset wins, then the band's, then the report's master. If the one chosen
    // is closed or empty, the text is blank.
    if (!dataset)
        dataset = band.dataset();
    if (!dataset)
        dataset = m_report.dataset();
    if (!dataset || !dataset->isOpen() || dataset->isEmpty())
        return {};
    QString text = dataset->fieldByName(element.fieldName()).asString();
    if (RtfReader::isRichText(text))
        text = RtfReader::toPlainText(text);
    // Trailing line breaks would otherwise be measured as empty lines and make a stretching text
    // taller.
    return withoutTrailingSpace(text);
}

QString ReportPager::systemText(const ReportElement& element, int recordNumber) const
{
    using Field = ReportElement::SystemField;
    switch (element.systemField()) {
    case Field::Date:
        return element.text() + m_date.date().toString(QStringLiteral("yyyy/MM/dd"));
    case Field::Time:
        return element.text() + m_date.time().toString(QStringLiteral("hh:mm"));
    case Field::DateTime:
        return element.text() + m_date.toString(QStringLiteral("yyyy/MM/dd hh:mm"));
    case Field::ReportTitle:
        return element.text() + m_report.title();
    case Field::RecordNumber:
        return element.text() + QString::number(recordNumber);
    // Only the prefix is returned; measure() marks the item with a page field and the digits are
    // added when it is drawn.
    case Field::PageNumber:
    case Field::PageCount:
        break;
    }
    return element.text();
}

// Fills `out` with the band's items, positioned from the band's top left corner, and its height
// after stretching. Returns false, leaving `out` alone, when the band is not to print. Nothing is
// put on the page here, so that the caller can compare heights first.
bool ReportPager::measure(ReportBand& band, int recordNumber, MeasuredBand& out)
{
    ReportBand::PrintContext context;
    // The page being filled is already in the document, so numbering starts at 1.
    context.pageNumber = m_document.pageCount();
    context.recordNumber = recordNumber;
    if (!band.shouldPrint(context))
        return false;

    out = MeasuredBand();
    out.band = &band;
    out.recordNumber = recordNumber;
    using Item = ReportDocument::Item;
    qreal growth = 0;
    for (const ReportElement* element : band.elements()) {
        MeasuredItem measured;
        Item& item = measured.item;
        item.band = band.name();
        item.element = element->name();
        item.color = element->color();
        item.fillColor = element->fillColor();
        item.penWidth = element->penWidth();
        const QRectF rect = element->rect();
        item.rect = rect;
        switch (element->kind()) {
        // Lines and frames keep their designed rectangle, even when a text makes the band taller,
        // and skip the text layout below.
        case ReportElement::Kind::HorizontalLine:
            item.kind = Item::Kind::HorizontalLine;
            out.items.append(measured);
            continue;
        case ReportElement::Kind::VerticalLine:
            item.kind = Item::Kind::VerticalLine;
            out.items.append(measured);
            continue;
        case ReportElement::Kind::Frame:
            item.kind = Item::Kind::Frame;
            out.items.append(measured);
            continue;
        case ReportElement::Kind::StaticText:
            item.text = element->text();
            break;
        case ReportElement::Kind::FieldText:
            item.text = fieldText(band, *element);
            break;
        case ReportElement::Kind::SystemData:
            item.text = systemText(*element, recordNumber);
            if (element->systemField() == ReportElement::SystemField::PageNumber)
                item.pageField = ReportDocument::PageField::PageNumber;
            else if (element->systemField() == ReportElement::SystemField::PageCount)
                item.pageField = ReportDocument::PageField::PageCount;
            break;
        }

        item.kind = Item::Kind::Text;
        item.font = element->font();
        item.direction = element->hasTextDirection() ? element->textDirection() : m_report.layoutDirection();
        // Resolved to a fixed side here, with the element's own direction taking precedence over
        // the report's.
        item.alignment = element->visualAlignment(m_report.layoutDirection());
        item.wordWrap = element->wordWrap();
        item.markedLineHeight = element->markedLineHeight();
        item.width = rect.width();

        // The number is known only when drawn; three digits stand in for it.
        const ReportTextLayout::Params params = item.layoutParams(
            item.pageField == ReportDocument::PageField::None ? item.text
                                                              : item.text + QStringLiteral("000"));
        // Page headers and footers come back on every page with the same text (a page
        // number is measured with its stand-in digits): they are laid out once.
        const bool repeats = band.kind() == ReportBand::Kind::PageHeader
            || band.kind() == ReportBand::Kind::PageFooter;
        std::shared_ptr<const ReportTextLayout> layout;
        QString key;
        if (repeats) {
            // The key has to hold every parameter that differs between repeated texts, or one
            // element would get another's lines. The zero characters keep neighbouring parts from
            // running together, and 17 digits tell any two different doubles apart.
            key = params.text + QChar(0) + params.font.key() + QChar(0)
                + QString::number(params.widthMm, 'g', 17) + QChar(0) + QString::number(int(params.alignment))
                + QString::number(int(params.direction)) + QString::number(params.wordWrap)
                + QString::number(params.markedLineHeight, 'g', 17);
            layout = m_repeatedLayouts.value(key);
        }
        if (!layout) {
            layout = std::make_shared<const ReportTextLayout>(params);
            if (repeats)
                m_repeatedLayouts.insert(key, layout);
        }
        measured.lines = layout->lines();
        // Lines and height are taken now because the layout pointer may be moved into the item
        // just below.
        const qreal textHeight = layout->height();
        // Drawing shapes the text once more unless it keeps these lines; a page number is
        // drawn with its real digits, so it is laid out again.
        if (item.pageField == ReportDocument::PageField::None)
            item.layout = std::move(layout);

        qreal offset = 0;
        if (element->stretches()) {
            item.lineCount = int(measured.lines.size());
            // The band grows by the largest excess of its stretching texts, not by their sum. A 12
            // mm text in a 5 mm box asks for 7 mm, so an 8 mm band becomes 15 mm high.
            growth = std::max(growth, textHeight - rect.height());
            item.rect.setHeight(std::max(rect.height(), textHeight));
        } else {
            // A fixed box shows the whole lines that fit in it (at least the first).
            int count = 0;
            // With 4 mm lines in a 10 mm box the lines end at 4, 8 and 12, so two are shown. They
            // take 8 mm, and centring moves them down by 1 mm, bottom alignment by 2 mm.
            while (count < measured.lines.size()
                && measured.lines[count].top + measured.lines[count].height <= rect.height() + kEpsilon)
                ++count;
            if (count == 0 && !measured.lines.isEmpty())
                count = 1;
            item.lineCount = count;
            const qreal shown = count ? measured.lines[count - 1].top + measured.lines[count - 1].height : 0;
            if (shown < rect.height()) {
                if (item.alignment & Qt::AlignVCenter)
                    offset = (rect.height() - shown) / 2;
                else if (item.alignment & Qt::AlignBottom)
                    offset = rect.height() - shown;
            }
        }
        // The origin is the top of the first line; the tops of the lines are counted from it,
        // which cutPoint() and split() rely on.
        item.origin = QPointF(rect.x(), rect.y() + offset);
        out.items.append(measured);
    }
    out.height = band.height() + growth;
    if (band.color().isValid()) {
        MeasuredItem fill;
        fill.item.kind = Item::Kind::Fill;
        fill.item.rect = QRectF(0, 0, m_bandWidth, out.height);
        fill.item.color = band.color();
        fill.item.band = band.name();
        // The fill goes ahead of the other items so that it lies under them; place() and split()
        // keep the order.
        out.items.prepend(fill);
    }
    return true;
}

// ---- pages -------------------------------------------------------------------------------

void ReportPager::startPage()
{
    // Called before addPage(), while the last page of the document is still the one just finished.
    keepLayoutsWithinBounds();
    m_document.addPage();
    m_bodyOnPage = false;
    const QSizeF size = m_report.pageSizeMm();
    const QMarginsF& margins = m_report.margins();
    qreal footers = 0;
    for (ReportBand* band : m_report.bands(ReportBand::Kind::PageFooter))
        footers += band->height();
    // Footers are measured only when the page is closed, so their designed heights are reserved
    // now. On a 297 mm page with a 10 mm margin and 8 mm of footers the body ends at 279 mm.
    m_bodyBottom = size.height() - margins.bottom() - footers;
    m_y = margins.top();
    for (ReportBand* band : m_report.bands(ReportBand::Kind::PageHeader)) {
        MeasuredBand measured;
        if (measure(*band, m_recordNumber, measured)) {
            place(measured, m_y);
            m_y += measured.height;
        }
    }
    // The body starts below the headers that did print, at their stretched height.
    m_bodyTop = m_y;
}

void ReportPager::keepLayoutsWithinBounds()
{
    const int finished = m_document.pageCount();
    if (finished == 0)
        return;
    // The page just finished; a block cut over pages counts on each of them.
    qsizetype characters = 0;
    for (const ReportDocument::Item& item : m_document.page(finished - 1).items) {
        if (item.layout)
            characters += item.text.size();
    }
    // One entry is added per finished page, so the index in this list is the page's index in the
    // document.
    m_keptCharacters.append(characters);
    m_keptTotal += characters;
    // Pages lose their lines oldest first, until the total is within the limit or 16 pages are
    // left. With 40 pages finished, pages up to index 23 may be released and 24 to 39 stay.
    while (m_keptTotal > kKeptLayoutCharacters && m_oldestKept < finished - kKeptLayoutPages) {
        m_document.releaseLayouts(m_oldestKept);
        m_keptTotal -= m_keptCharacters[m_oldestKept];
        ++m_oldestKept;
    }
}

void ReportPager::finishPage()
{
    QList<MeasuredBand> footers;
    qreal height = 0;
    for (ReportBand* band : m_report.bands(ReportBand::Kind::PageFooter)) {
        MeasuredBand measured;
        if (measure(*band, m_recordNumber, measured)) {
            height += measured.height;
            footers.append(std::move(measured));
        }
    }
    // The footers are stacked so that the last one ends at the bottom margin, which needs their
    // total height first. Footers of 5 and 3 mm on a 297 mm page with a 10 mm margin start at 279
    // and 284 mm.
    qreal y = m_report.pageSizeMm().height() - m_report.margins().bottom() - height;
    for (const MeasuredBand& footer : footers) {
        place(footer, y);
        y += footer.height;
    }
}

void ReportPager::newPage()
{
    finishPage();
    startPage();
}

// Negative after a band was printed over the footers for lack of room.
qreal ReportPager::remaining() const { return m_bodyBottom - m_y; }

// The room a fresh page offers below its headers, as measured on the current page.
qreal ReportPager::bodyHeight() const { return m_bodyBottom - m_bodyTop; }

void ReportPager::placeGroup(QList<MeasuredBand>& group, bool keepTogether)
{
    if (group.isEmpty())
        return;
    // Without body bands on this page a break would gain nothing, and a single band is left to
    // flow().
    if (keepTogether && group.size() > 1 && m_bodyOnPage) {
        qreal total = 0;
        for (const MeasuredBand& band : group)
            total += band.height;
        if (total > remaining() + kEpsilon) {
            // Take a 250 mm body with 30 mm left. A group of 100 mm moves to a new page. One of
            // 400 mm fits on no page, so only its first two bands decide: at 40 mm together they
            // move, so that the detail is not parted from its first follower; at 25 mm the group
            // starts here and flows on.
            const qreal lead = group[0].height + group[1].height;
            if (total <= bodyHeight() + kEpsilon
                || (lead > remaining() + kEpsilon && lead <= bodyHeight() + kEpsilon))
                newPage();
        }
    }
    for (MeasuredBand& band : group)
        flow(std::move(band));
}

// Puts a band on the current page, moves it to the next one, or cuts it and goes on with the rest.
// Each turn of the loop places something or opens a new page, on which something can be placed, so
// the loop ends.
void ReportPager::flow(MeasuredBand band)
{
    for (;;) {
        if (band.height <= remaining() + kEpsilon) {
            place(band, m_y);
            m_y += band.height;
            return;
        }
        // A band that would fit on a fresh page is moved rather than cut. Below a title alone it
        // is cut instead, if its lines allow, so that the title does not stay behind on its own.
        if (m_bodyOnPage && band.height <= bodyHeight() + kEpsilon) {
            newPage();
            continue;
        }
        const qreal available = remaining();
        // A title above the band makes the page not empty, as m_y is then past the headers.
        const bool pageEmpty = !m_bodyOnPage && m_y <= m_bodyTop + kEpsilon;
        if (available <= kEpsilon && pageEmpty) {
            // Headers and footers leave no room at all: print the band over them rather
            // than run out of pages.
            place(band, m_y);
            m_y += band.height;
            return;
        }
        qreal cut = cutPoint(band, available);
        MeasuredBand head, tail;
        if (cut > kEpsilon)
            split(band, cut, head, tail);
        // A head with no line of text would leave just a piece of fill or frame at the foot of the
        // page, so the band moves on instead.
        if (cut <= kEpsilon || (hasTextLines(band) && !hasTextLines(head))) {
            if (!pageEmpty) {
                newPage();
                continue;
            }
            // Not even the first line fits on an empty page: cut where the page ends.
            cut = available;
            split(band, cut, head, tail);
        }
        place(head, m_y);
        m_y += head.height;
        newPage();
        // The tail goes through the same tests. With 100 mm left and a 250 mm body, a 600 mm band
        // is placed as 100, 250 and 250 mm if lines end at those points.
        band = std::move(tail);
    }
}

// Copies the band's items onto the last page, shifted from band to page coordinates. It does not
// move m_y, which is up to the caller, since footers are placed outside the body flow.
void ReportPager::place(const MeasuredBand& band, qreal top)
{
    ReportDocument::Page& page = m_document.lastPage();
    ReportDocument::PlacedBand placed;
    placed.name = band.band->name();
    placed.kind = band.band->kind();
    placed.rect = QRectF(m_left, top, m_bandWidth, band.height);
    placed.recordNumber = band.recordNumber;
    placed.continued = band.continued;
    page.bands.append(placed);
    const QPointF offset(m_left, top);
    for (const MeasuredItem& measured : band.items) {
        ReportDocument::Item item = measured.item;
        // Rectangle and text origin are separate positions and must move together.
        item.rect.translate(offset);
        item.origin += offset;
        page.items.append(item);
    }
    if (isBody(placed.kind))
        m_bodyOnPage = true;
}

// Finds the lowest cut, no further down than `available`, that runs through no line of text.
// Moving the cut up for one text can make it cross a line of another, so the items are gone
// through again until nothing changes. The cut only ever moves up to the top of a line, so this
// ends.
qreal ReportPager::cutPoint(const MeasuredBand& band, qreal available)
{
    qreal cut = available;
    for (bool changed = true; changed;) {
        changed = false;
        for (const MeasuredItem& measured : band.items) {
            const ReportDocument::Item& item = measured.item;
            if (item.kind != ReportDocument::Item::Kind::Text)
                continue;
            for (int i = item.firstLine; i < item.firstLine + item.lineCount; ++i) {
                const qreal top = item.origin.y() + measured.lines[i].top;
                const qreal bottom = top + measured.lines[i].height;
                // Example with 25 mm available: text A has lines at 0-10, 10-20 and 20-30, text B
                // at 10-17 and 17-24. A moves the cut to 20, B to 17, then A again to 10, where it
                // crosses nothing.
                if (top < cut - kEpsilon && bottom > cut + kEpsilon) {
                    cut = top;
                    changed = true;
                }
            }
        }
    }
    return std::max<qreal>(cut, 0);
}

bool ReportPager::hasTextLines(const MeasuredBand& band)
{
    return std::any_of(band.items.begin(), band.items.end(), [](const MeasuredItem& measured) {
        return measured.item.kind == ReportDocument::Item::Kind::Text && measured.item.lineCount > 0;
    });
}

// Divides a band at `cut`, measured from its top, into two bands whose heights add up to the
// original. The tail's items are moved up by `cut`, so that it can be placed or cut again like a
// freshly measured band.
void ReportPager::split(const MeasuredBand& band, qreal cut, MeasuredBand& head, MeasuredBand& tail)
{
    using Item = ReportDocument::Item;
    head = MeasuredBand();
    tail = MeasuredBand();
    head.band = tail.band = band.band;
    head.recordNumber = tail.recordNumber = band.recordNumber;
    head.continued = band.continued;
    tail.continued = true;
    head.height = cut;
    tail.height = band.height - cut;

    // The box around lines from `from` up to but not including `to`; the range must not be empty.
    auto lineBox = [](const MeasuredItem& measured, int from, int to) {
        const auto& lines = measured.lines;
        const qreal top = measured.item.origin.y() + lines[from].top;
        const qreal bottom = measured.item.origin.y() + lines[to - 1].top + lines[to - 1].height;
        return QRectF(measured.item.origin.x(), top, measured.item.width, bottom - top);
    };

    for (const MeasuredItem& measured : band.items) {
        const Item& item = measured.item;
        if (item.kind == Item::Kind::Text) {
            const int first = item.firstLine;
            const int end = first + item.lineCount;
            int k = first;
            // A line belongs to the piece in which it starts. When flow() forces a cut through a
            // line, that line goes whole into the head.
            while (k < end && item.origin.y() + measured.lines[k].top < cut - kEpsilon)
                ++k;
            if (k > first) {
                MeasuredItem part = measured;
                part.item.lineCount = k - first;
                part.item.rect = lineBox(measured, first, k);
                head.items.append(part);
            }
            if (k < end) {
                MeasuredItem part = measured;
                // Both pieces keep the full list of lines and select a range of it, so line
                // indexes and tops stay valid however often a band is cut.
                part.item.firstLine = k;
                part.item.lineCount = end - k;
                part.item.origin.ry() -= cut;
                part.item.rect = lineBox(part, k, end);
                tail.items.append(part);
            }
            continue;
        }
        if (item.kind == Item::Kind::HorizontalLine) {
            MeasuredItem part = measured;
            // A horizontal line is not divided; its middle decides which piece gets it.
            if (item.rect.center().y() < cut) {
                head.items.append(part);
            } else {
                part.item.rect.translate(0, -cut);
                tail.items.append(part);
            }
            continue;
        }
        // Fills, frames and vertical lines are cut in two.
        const qreal top = item.rect.top();
        const qreal bottom = item.rect.bottom();
        // A frame from 0 to 30 mm cut at 12 gives 0-12 in the head and 12-30, moved up to 0-18, in
        // the tail. One that ends at the cut goes to the head alone.
        if (top < cut - kEpsilon) {
            MeasuredItem part = measured;
            part.item.rect.setBottom(std::min(bottom, cut));
            head.items.append(part);
        }
        if (bottom > cut + kEpsilon) {
            MeasuredItem part = measured;
            part.item.rect.setTop(std::max(top, cut));
            part.item.rect.translate(0, -cut);
            tail.items.append(part);
        }
    }
}
