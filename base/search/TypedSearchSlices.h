#pragma once

#include "search/TypedSearchOptions.h"

#include <QObject>
#include <QTimer>
#include <memory>

class TypedSearch;

// Runs a typed search for a window in slices from the event loop: each turn of the loop walks
// for one slice and hands the loop back, so the window paints, and its stop button is seen,
// between two slices, while no event is ever run from inside the walk.
class TypedSearchSlices : public QObject {
    Q_OBJECT
public:
    explicit TypedSearchSlices(QObject* parent = nullptr);
    ~TypedSearchSlices() override;

    // Begins the search; false (and nothing happens) for an empty term or while one runs.
    bool start(const TypedSearchTables& tables, TypedSearchHooks hooks, const TypedSearchOptions& options);
    // The walk ends after its current record, at the next slice at the latest.
    void requestStop();
    bool isRunning() const;

    // How long one slice walks, in milliseconds (0: one record a slice).
    void setSliceMs(int ms) { m_sliceMs = ms; }
    int sliceMs() const { return m_sliceMs; }

signals:
    // After each slice: records visited and records in all.
    void progressed(qint64 done, qint64 total);
    // Once per search begun, after everything is put back.
    void finished(const TypedSearchResult& result);

private:
    void slice();

    std::unique_ptr<TypedSearch> m_search;
    QTimer m_timer;
    int m_sliceMs = 10;
};
