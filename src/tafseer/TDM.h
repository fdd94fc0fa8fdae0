#pragma once
#include <QObject>
#include <QVector>

class DataSource;
class Table;

// The data module of the tafseer cursors: one cursor per tafseer work (T1 to T22, each over
// the TFSSEER.DAT of its folder) and the collected tafseer, which follows the aya cursor.
// They open when the tafseer window needs them, not at creation.
class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject* parent = nullptr);
    ~TDM() override;

    static constexpr int workCount = 22;
    // Work n (1..22): its cursor and data source.
    Table* work(int n) const { return m_works.value(n - 1); }
    DataSource* workSource(int n) const { return m_sources.value(n - 1); }

    Table* TCollect;
    DataSource* DSCollect;

private:
    QVector<Table*> m_works;
    QVector<DataSource*> m_sources;
};

extern TDM* DM;
