#pragma once

#include "memorise/MemoriseRecords.h"
#include "platform/widgets/FramelessWindow.h"

#include <QDate>
#include <QList>
#include <QVector>

class MemoriseMode;
class QAbstractButton;
class QLabel;
class QListWidget;
class QScrollArea;
class SuraStrips;

// The memorisation window: per sura a strip of its ayas coloured by their state (memorised,
// due, new) with the counts beside it, the ayas due today, and the review that walks them in
// the browser with the text hidden; the records can be exported and imported here.
class TFrmMemorise : public FramelessWindow {
    Q_OBJECT
public:
    explicit TFrmMemorise(MemoriseMode* mode);

    struct SuraCounts {
        int memorised = 0;
        int due = 0;
        int fresh = 0; // new
    };

    // Reads the records again and redraws; `today` defaults to the current date.
    void refresh(const QDate& today = {});

    const QList<MemoriseRecords::AyaKey>& dueToday() const { return m_due; }
    SuraCounts countsOf(int sura) const; // 1..114
    SuraCounts totals() const;

    QLabel* memoriseTotals;
    SuraStrips* suraStrips;
    QScrollArea* suraStripsArea;
    QListWidget* dueList;
    QAbstractButton* startReview;
    QAbstractButton* exportRecords;
    QAbstractButton* importRecords;

public slots:
    void startReviewClick();
    void exportRecordsClick();
    void importRecordsClick();

private:
    void readAyaCounts();

    MemoriseMode* m_mode;
    QVector<int> m_ayaCounts; // ayas per sura, index 1..114
    QList<MemoriseRecords::AyaKey> m_due;
};
