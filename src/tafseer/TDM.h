#pragma once
#include <QObject>
#include <QVector>

class DataSource;
class Table;

// The data module of the tafseer cursors: one cursor per tafseer work (T1 to T22, each over
// the TFSSEER.DAT of its folder, in the order of its index "S_F") and the collected tafseer,
// which follows the aya cursor. Nothing opens at creation: a work opens when its band is first
// expanded, the collected tafseer at the first collected-tafseer command.
//
// A work does not follow the aya cursor. It looks up the passage for the current aya when it
// opens, and when the open works are brought back to the current aya all at once.
class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject* parent = nullptr);
    ~TDM() override;
    // The collected tafseer follows the aya cursor from here on (once its window listens).
    void followAyaCursor(DataSource* ayas);

    static constexpr int workCount = 22;

    Table* T1;
    Table* T2;
    Table* T3;
    Table* T4;
    Table* T5;
    Table* T6;
    Table* T7;
    Table* T8;
    Table* T9;
    Table* T10;
    Table* T11;
    Table* T12;
    Table* T13;
    Table* T14;
    Table* T15;
    Table* T16;
    Table* T17;
    Table* T18;
    Table* T19;
    Table* T20;
    Table* T21;
    Table* T22;
    DataSource* DS1;
    DataSource* DS2;
    DataSource* DS3;
    DataSource* DS4;
    DataSource* DS5;
    DataSource* DS6;
    DataSource* DS7;
    DataSource* DS8;
    DataSource* DS9;
    DataSource* DS10;
    DataSource* DS11;
    DataSource* DS12;
    DataSource* DS13;
    DataSource* DS14;
    DataSource* DS15;
    DataSource* DS16;
    DataSource* DS17;
    DataSource* DS18;
    DataSource* DS19;
    DataSource* DS20;
    DataSource* DS21;
    DataSource* DS22;
    Table* TCollect;
    DataSource* DSCollect;

    // Work n (1..22): its cursor and data source; nullptr outside 1..22.
    Table* work(int n) const { return m_works.value(n - 1); }
    DataSource* workSource(int n) const { return m_sources.value(n - 1); }
    // The number of a work cursor, 0 for any other table.
    int workNumber(const Table* table) const { return int(m_works.indexOf(const_cast<Table*>(table))) + 1; }

    // Work n is stored in ".\Tfsseer\Data\n" under the working directory.
    static QString tafseerFolder(int n);
    void SetTafseerFolders();

    // Moves the table to the passage for the aya: the passage that starts at it, else the one
    // that ends at it, else the one with the nearest earlier start. Nothing found: it stays.
    static void LocatePassage(Table* table, int sura, int aya);
    // Opens a closed work and moves it to the passage for the current aya; an open work keeps
    // the passage it shows. A work that cannot be opened stays closed, silently.
    void OpenWorkAt(Table* table);
    // Moves every open work to the passage for the current aya; closed works stay closed.
    void SyncOpenWorks();
    // "سورة <name>  (الآية <a>)" or "سورة <name>  (الآية من <a>-<b>)" for the current passage.
    static QString passageHeader(const Table* table);

signals:
    // A work moved to a passage: the header of that passage (passageHeader).
    void passageMoved(int work, const QString& header);
    // The collected tafseer moved with the aya cursor: its text for the new aya.
    void collectedMoved(const QString& text);

public slots:
    void T1AfterScroll();
    void T2AfterScroll();
    void T3AfterScroll();
    void T4AfterScroll();
    void T5AfterScroll();
    void T6AfterScroll();
    void T7AfterScroll();
    void T8AfterScroll();
    void T9AfterScroll();
    void T10AfterScroll();
    void T11AfterScroll();
    void T12AfterScroll();
    void T13AfterScroll();
    void T14AfterScroll();
    void T15AfterScroll();
    void T16AfterScroll();
    void T17AfterScroll();
    void T18AfterScroll();
    void T19AfterScroll();
    void T20AfterScroll();
    void T21AfterScroll();
    void T22AfterScroll();
    void TCollectAfterScroll();

private:
    void workAfterScroll(int n);

    QVector<Table*> m_works;
    QVector<DataSource*> m_sources;
};

extern TDM* DM;
