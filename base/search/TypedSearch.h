#pragma once

#include "search/TypedSearchOptions.h"

#include <QList>
#include <QPointer>
#include <memory>

class QThreadPool;

// The typed content search: looks for a term in the ticked kinds of linked content, walking
// Quraat.DAT, Links.DAT, SourInfo.DAT and InfoLink.DAT in this order, each once, and appends a
// row (item name, id, line of context) to the results table for the first hit of each kind in
// each record. The results come out sorted by item name (index "Itemname"), rows of one item
// name in walk order.
//
// While a table is walked its master link is cut so that it shows every record (restricted to
// one sura when asked), and put back afterwards; at the start and at the end the four tables
// are reset so that they stand on the current aya again. This holds on every path: a stop, an
// error of the store or an error thrown from a hook. An error ends the walk without a message
// (it is reported in the result); the rows found so far stay and are sorted as usual.
//
// Everything runs on the caller's thread. A whole search is run() at once (the command line);
// a window runs it in slices instead: begin(), then advance() from the event loop until it
// says the walk is over, then finish(), so that its events are never run from inside the
// walk. run() lets events run through the hooks between slices; a stop requested from one of
// them, or between two slices, ends the running walk after its current record and skips the
// tables not yet begun.
class TypedSearch {
public:
    explicit TypedSearch(const TypedSearchTables& tables, TypedSearchHooks hooks = {});
    ~TypedSearch();
    TypedSearch(const TypedSearch&) = delete;
    TypedSearch& operator=(const TypedSearch&) = delete;

    // Runs a whole search. Nothing happens for an empty term or while a search is running
    // (a second start from a window event during the walk is refused).
    TypedSearchResult run(const TypedSearchOptions& options);

    // The same in parts. begin() is false, and nothing happens, for an empty term or while a
    // search runs. advance() walks for about sliceMs milliseconds (at least one record) and
    // is true while the walk has more to do; finish() puts everything back and gives the
    // result. An error ends the walk (advance() is false) and is in the result.
    bool begin(const TypedSearchOptions& options);
    bool advance(int sliceMs);
    TypedSearchResult finish();

    // How far a running search has come: records visited, and the records of every table it
    // walks (those of the tables not yet begun as the store counts them).
    struct Progress {
        qint64 done = 0;
        qint64 total = 0;
    };
    Progress progress() const;

    void requestStop() { m_stop = true; }
    bool stopRequested() const { return m_stop; }
    bool isRunning() const { return m_running; }

    // Puts the linked tables back: cancels any range on Quraat.DAT, InfoLink.DAT, SourInfo.DAT
    // and Links.DAT, closes them and opens them again in a fixed order, so that those linked to
    // the aya cursor show the current aya's records from their first one.
    static void resetLinkedTables(const TypedSearchTables& tables);

    // Makes sure the results table exists with the fields of "ResultsTb" and is open.
    static void prepareResults(MemoryTable* results);

private:
    struct Walk;
    struct Candidate;
    struct LineBatch;
    bool startTable();
    void endTable();
    bool walkSlice(int sliceMs);
    void buildLines(Walk& w);
    std::shared_ptr<LineBatch> newBatch(const Walk& w) const;
    void handOver(Walk& w);
    void takeBuilt(Walk& w, qsizetype count);
    void addFound(Walk& w);
    void settleInserts(Walk& w);
    QThreadPool& lineThreads();
    QThreadPool& inserter();
    void fail(const QString& error);
    static void failWalk(Walk& w, const QString& error);
    void pumpEvents(bool force);

    void forgetDeletedTables();

    TypedSearchTables m_tables;
    // The same tables, to tell one deleted while a search stood half way (at shutdown).
    QList<QPointer<QObject>> m_guards;
    TypedSearchHooks m_hooks;
    std::unique_ptr<Walk> m_walk;
    std::unique_ptr<QThreadPool> m_lineThreads; // made on the first slice with many lines
    std::unique_ptr<QThreadPool> m_inserter;
    bool m_stop = false;
    bool m_running = false;
    qint64 m_lastPump = 0;
};
