#pragma once

#include "search/QuranSearchOptions.h"

#include <QString>
#include <memory>

class Dataset;
class Query;

// The outcome of one Quran text search.
struct QuranSearchResult {
    QuranSearchPlan plan;
    int rowCount = 0;
    // With "موافقات بالتكرار": the occurrences of the first item summed over the found ayas;
    // otherwise the row count.
    int repeatTotal = 0;
};

// The Quran text search, shared by the search window and the command line. It runs one
// statement over AlAyat.DAT of a data directory through the table store; the result set is a
// read-only dataset whose rows are whole rows of the aya table, in the table's stored order.
//
// Every pattern and the sura number are bound parameters. A quote typed in the query is a
// plain character of its item; the LIKE wildcards "%" and "_" typed in it keep their meaning,
// as the query syntax promises.
class QuranSearch {
public:
    // The result set may be the window's own dataset (its grid is bound to it); the search
    // closes it and points it at the aya table. Without one the search keeps its own.
    explicit QuranSearch(const QString& dataDir, Query* resultSet = nullptr);
    ~QuranSearch();
    QuranSearch(const QuranSearch&) = delete;
    QuranSearch& operator=(const QuranSearch&) = delete;

    // The query's items, patterns and statement and the options as they will apply. Pure.
    static QuranSearchPlan plan(const QString& query, const QuranSearchOptions& options);

    // Runs the search: closes the result set, sets the statement and its parameters, opens it
    // (which moves its cursor to the first row, with the usual move handling) and counts the
    // repeated matches when asked, reading the rows without moving the cursor. The bound
    // controls are suspended meanwhile. A blank query changes nothing and returns a plan that
    // does not run. Store failures are thrown as StoreError; the caller decides whether to
    // show them.
    QuranSearchResult run(const QString& query, const QuranSearchOptions& options);

    Query& resultSet() const { return *m_query; }
    const QString& dataDir() const { return m_dataDir; }

    // Occurrences of the plan's first item (CountMatches) in the compared field of every row
    // of rows, from its current record to its last.
    static int countRepeats(const Dataset& rows, const QuranSearchPlan& plan);

private:
    QString m_dataDir;
    std::unique_ptr<Query> m_ownQuery;
    Query* m_query = nullptr;
};
