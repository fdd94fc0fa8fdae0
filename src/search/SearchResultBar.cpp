#include "search/SearchResultBar.h"

#include "browser/TFrmBrowser.h"
#include "platform/table/Table.h"
#include "search/TypedKinds.h"

#include <QAbstractButton>
#include <QLabel>

namespace {
SearchResultBar* theBar = nullptr;
}

SearchResultBar::SearchResultBar(TFrmBrowser* browser, Table* ayaCursor, Dataset* quranResults,
    Dataset* typedResults)
    : QObject(browser)
    , m_browser(browser)
    , m_ayas(ayaCursor)
    , m_quran(quranResults)
    , m_typed(typedResults)
{
    setObjectName(QStringLiteral("SearchResultBar"));
    theBar = this;
    connect(browser->AdvGlassButton11, &QAbstractButton::clicked, this,
        &SearchResultBar::AdvGlassButton11Click);
    connect(browser->AdvGlassButton10, &QAbstractButton::clicked, this,
        &SearchResultBar::AdvGlassButton10Click);
    connect(browser->AdvGlassButton16, &QAbstractButton::clicked, this,
        &SearchResultBar::AdvGlassButton16Click);
    connect(browser->AdvGlassButton17, &QAbstractButton::clicked, this,
        &SearchResultBar::AdvGlassButton17Click);
    connect(browser->AdvGlassButton12, &QAbstractButton::clicked, this,
        &SearchResultBar::AdvGlassButton12Click);
}

SearchResultBar::~SearchResultBar()
{
    if (theBar == this)
        theBar = nullptr;
}

SearchResultBar* SearchResultBar::instance() { return theBar; }

Dataset* SearchResultBar::list(ResultSource source) const
{
    switch (source) {
    case ResultSource::Quran:
        return m_quran;
    case ResultSource::Typed:
        return m_typed;
    case ResultSource::None:
        break;
    }
    return nullptr;
}

bool SearchResultBar::isShown() const { return m_browser && !m_browser->LblSearchCounter->isHidden(); }

// Current then total, as every counter of the program reads ("1 / 45"): the blanks keep the
// two numbers apart, so that right to left the current one comes first.
QString SearchResultBar::counterText(int count, int row)
{
    return QString::number(row) + QStringLiteral(" / ") + QString::number(count);
}

QList<QAbstractButton*> SearchResultBar::buttons() const
{
    if (!m_browser)
        return {};
    return { m_browser->AdvGlassButton17, m_browser->AdvGlassButton11, m_browser->AdvGlassButton10,
        m_browser->AdvGlassButton16, m_browser->AdvGlassButton12 };
}

bool SearchResultBar::showList(ResultSource source)
{
    Dataset* rows = list(source);
    if (!m_browser || !rows || !rows->isOpen() || rows->isEmpty())
        return false;
    followRow(rows);
    m_browser->LblSearchCounter->show();
    m_source = source;
    for (QAbstractButton* b : buttons())
        b->show();
    emit listShown(source);
    return true;
}

bool SearchResultBar::isSuraRow(const Dataset* rows)
{
    if (rows->fieldIndex(u"itemname") < 0)
        return false;
    const QString item = rows->valueAt(rows->recNo() - 1, u"itemname").toString();
    for (const TypedKind& kind : TypedKinds::all()) {
        if (kind.itemName == item)
            return kind.idField.compare(QLatin1String("SouraNum"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

void SearchResultBar::followRow(Dataset* rows)
{
    // A row whose aya is not in the aya table leaves the cursor where it was. The rows of the
    // sura information and aims carry the sura's number: they go to the sura's first aya.
    if (m_ayas && m_ayas->isOpen()) {
        const QVariant id = rows->valueAt(rows->recNo() - 1, u"id");
        if (isSuraRow(rows))
            m_ayas->locate(QStringLiteral("SouraNum;AyaNum"), { id, 1 });
        else if (m_ayas->isEmpty() || m_ayas->fieldByName(u"id").asVariant() != id)
            // The Quran results have brought the cursor there already; a second move would
            // only redo the after-move work and wipe the marks of the search window.
            m_ayas->locate(QStringLiteral("id"), { id });
    }
    if (m_browser)
        m_browser->LblSearchCounter->setText(counterText(rows->recordCount(), rows->recNo()));
    emit rowFollowed();
}

void SearchResultBar::step(Step step)
{
    Dataset* rows = list(m_source);
    if (!rows || !rows->isOpen() || rows->isEmpty())
        return;
    // Moving the Quran result set runs its own after-scroll work as well: the aya cursor
    // follows and the hidden search window's counter and marks are brought up to date.
    switch (step) {
    case Step::Next:
        rows->next();
        break;
    case Step::Prior:
        rows->prior();
        break;
    case Step::First:
        rows->first();
        break;
    case Step::Last:
        rows->last();
        break;
    }
    followRow(rows);
}

void SearchResultBar::AdvGlassButton11Click() { step(Step::Next); }
void SearchResultBar::AdvGlassButton10Click() { step(Step::Prior); }
void SearchResultBar::AdvGlassButton16Click() { step(Step::First); }
void SearchResultBar::AdvGlassButton17Click() { step(Step::Last); }

void SearchResultBar::AdvGlassButton12Click()
{
    if (!m_browser)
        return;
    m_browser->LblSearchCounter->hide();
    for (QAbstractButton* b : buttons())
        b->hide();
}
