#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Dataset;
class MemoryTable;
class Table;

// The cursors a typed search works on. The search window passes the data module's own
// cursors (they follow the aya cursor, and the search puts them back on the current aya when
// it ends); the command line opens its own. A table left out is not searched.
struct TypedSearchTables {
    Table* quraat = nullptr; // Quraat.DAT, current index "Id"
    Table* links = nullptr; // Links.DAT, current index "id"
    Table* sourInfo = nullptr; // SourInfo.DAT, current index "SouraName"
    Table* infoLink = nullptr; // InfoLink.DAT, current index "id"
    Dataset* ayatId = nullptr; // AlAyatID.DAT: finds the chosen sura's ids by its name
    MemoryTable* results = nullptr; // "ResultsTb"; created from its schema when it does not exist
};

// What the reader asked for on the panel.
struct TypedSearchOptions {
    QString term; // as typed; trimmed by the search
    bool exact = false; // "بحث مطابق" (whole word); otherwise "بحث تقريبي"
    QStringList checkBoxes; // the ticked boxes by name: "PCheck1", "PCheck10", ...
    bool oneSura = false; // "سورة محددة"
    QString suraName; // the sura box; with oneSura and an empty box every sura is searched
    bool fold = false; // "مطابقة مرنة للحروف": letter forms folded on both sides
};

// How the search keeps a window alive while it walks.
struct TypedSearchHooks {
    // Lets pending window events run, so that a press of the stop button is seen. Called at
    // the start, and during the walks at most once per slice.
    std::function<void()> processEvents;
    // The walks call processEvents once this many milliseconds have passed since the last call
    // (0: after every record). A slice far below what a reader notices keeps the window as
    // responsive as a call per record, at a fraction of its cost.
    int eventSliceMs = 15;
    // Around the walk of InfoLink.DAT: the window sets its info refresh suspended flag and
    // suspends the controls bound to the table before, and undoes both after. The after hook
    // runs whenever the before hook was called, when the search ends (errors included), after
    // the tables are back on the current aya.
    std::function<void()> beforeInfoLinkWalk;
    std::function<void()> afterInfoLinkWalk;
    // Busy pointer on (true) and back to normal (false); the second call comes on every path.
    std::function<void(bool busy)> busyPointer;
    // The lines of the records that may hold the term are built on helper threads while the
    // walk goes on, handed over in batches of about this much of their text (0: each record
    // alone); the rest of a slice is built on the caller's thread at its end.
    qsizetype lineBatchBytes = 256 * 1024;
};

struct TypedSearchResult {
    bool started = false; // false: empty term, or a search was already running
    int rows = 0; // rows in the results table at the end
    bool stopped = false; // the stop flag ended a walk or skipped tables
    QString error; // an error that ended the walk early; the rows found so far stay
    qint64 searchedChars = 0; // characters of the searched fields read
    qint64 recordsDone = 0; // records visited
    qint64 recordsInAll = 0; // records of every table the search was to walk
};
