#pragma once
#include <QList>
#include <QObject>
#include <QString>

#include "store/AyaContext.h"

class DataSource;
class Dataset;
class MemoryTable;
class Query;
class StoreError;
class Table;

// The data module of the shared content cursors. Its aya cursor QrTable holds the current aya
// for the whole program; the per-aya tables follow it through master links. After every move
// the after-move handlers decide what the new aya offers and announce it; the windows listen
// (each in its own binding code) and bring their own controls into line. The module knows no
// window.
//
// Order of one move: InfoTableAfterScroll (contentOffered), QuraatTableAfterScroll
// (readingsOffered), then QrTableAfterScroll, which publishes CurrentAyaNum/CurrentSouraNum
// and sends ayaMoved to every window and then ayaSettled, for what may tell a box (the reciter
// rules): when a box shows, every window already shows the new aya.
//
// Creating the module makes and links the cursors; openCursors() opens those that open at
// start-up, once the windows listen. A table that cannot be opened does not stop the others:
// its error is kept (openErrors) for the start-up to report, and the cursor stays closed.
class TAllData : public QObject {
    Q_OBJECT
public:
    explicit TAllData(QObject* parent = nullptr);
    ~TAllData() override;

    // --- cursors
    Table* QrTable;
    Table* QuraatTable;
    Table* InfoTable;
    Table* S_infoTable;
    Table* LinkTable;
    Table* PartsTbl;
    Table* PartsTbl2;
    Table* SoutTable;
    Table* AyatIDTb;
    Table* TblKasasTitle;
    Table* TblKasasTitles2;
    Table* TblKasas;
    Table* TblKasas2;
    Table* TblKasasRelations;
    Table* TblAbout;
    ::MemoryTable* MemoryTable;
    Query* DBISAMQuery1;

    // --- data sources
    DataSource* DataSource1; // the aya cursor: master of every per-aya table
    DataSource* QuraatDS;
    DataSource* InfoDS;
    DataSource* S_infoDS;
    DataSource* LinkDS;
    DataSource* DataSource3;
    DataSource* SourDS;
    DataSource* AyatIDDs;
    DataSource* DSKasasTitle;
    DataSource* DataSource6;
    DataSource* DataSource5;
    DataSource* MemoryDS;
    DataSource* DataSource2;

    // --- published state, rewritten by every move of the aya cursor
    int CurrentAyaNum = 0;
    int CurrentSouraNum = 0;
    // Set by the typed content search while it walks InfoLink.DAT.
    bool InfoRefreshSuspended = false;

    // --- the after-move handlers (TAllDataHandlers.cpp): they decide, the signals tell
    void QrTableAfterScroll();
    void InfoTableAfterScroll();
    void QuraatTableAfterScroll();
    void TblKasas2AfterScroll();
    void TblKasasTitleAfterScroll();

    // Opens the cursors that open at creation, in an order that lets the aya cursor's first
    // move find its followers open. Errors are kept, not thrown.
    void openCursors();
    // Opens one cursor; a store error is kept and false returned.
    bool tryOpen(Dataset* cursor);
    const QStringList& openErrors() const { return m_openErrors; }

    // A field of the current record as text; empty when the cursor is closed, has no record or
    // lacks the field.
    static QString fieldText(const Dataset* cursor, const QString& field);

signals:
    // InfoTableAfterScroll: the knowledge the aya has content for.
    void contentOffered(const AyaContent& content);
    // QuraatTableAfterScroll: whether the aya has readings (the search copy decides).
    void readingsOffered(bool hasReadings);
    // QrTableAfterScroll: every window brings its own controls into line with the aya. No
    // listener may show a box or run the event loop: the windows after it are not in line yet.
    void ayaMoved(const AyaContext& aya);
    // Then, once every window is in line: the reciter rules, which may tell a box.
    void ayaSettled(const AyaContext& aya);
    // TblKasas2AfterScroll: the story's aya list has `count` ayas, the chosen one at `place`.
    void storyAyaMoved(int count, int place);
    // TblKasasTitleAfterScroll: the shown story moved.
    void storyTitleMoved();

private:
    Table* makeTable(const char* name, const QString& fileName, const QString& index);
    DataSource* makeSource(const char* name, Dataset* dataset);

    QStringList m_openErrors;
};

extern TAllData* AllData;
