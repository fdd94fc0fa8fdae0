#include "search/TypedSearchSlices.h"

#include "search/TypedSearch.h"

TypedSearchSlices::TypedSearchSlices(QObject* parent)
    : QObject(parent)
{
    // A zero timer fires once the events that came in meanwhile have been handled.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &TypedSearchSlices::slice);
}

TypedSearchSlices::~TypedSearchSlices()
{
    m_timer.stop();
    // The search's own destructor puts the tables back when it was left half way.
}

bool TypedSearchSlices::start(const TypedSearchTables& tables, TypedSearchHooks hooks,
    const TypedSearchOptions& options)
{
    if (isRunning())
        return false;
    hooks.processEvents = nullptr; // the event loop itself runs between the slices
    auto search = std::make_unique<TypedSearch>(tables, std::move(hooks));
    if (!search->begin(options))
        return false;
    m_search = std::move(search);
    const TypedSearch::Progress p = m_search->progress();
    emit progressed(p.done, p.total);
    m_timer.start();
    return true;
}

void TypedSearchSlices::requestStop()
{
    if (m_search)
        m_search->requestStop();
}

bool TypedSearchSlices::isRunning() const { return m_search && m_search->isRunning(); }

void TypedSearchSlices::slice()
{
    if (!m_search || !m_search->isRunning()) {
        m_timer.stop();
        return;
    }
    if (m_search->advance(m_sliceMs)) {
        const TypedSearch::Progress p = m_search->progress();
        emit progressed(p.done, p.total);
        return;
    }
    m_timer.stop();
    const TypedSearchResult result = m_search->finish();
    emit finished(result);
}
