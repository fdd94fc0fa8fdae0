#pragma once

#include "memorise/AnswerCheck.h"
#include "memorise/AyaVeil.h"
#include "memorise/MemoriseRecords.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <utility>

class CalmPanel;
class MemoriseRecitation;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class TFrmBrowser;
class TFrmMemorise;

// Memorisation in the browser: the aya's words hidden and revealed one by one, the aya
// written from memory and checked word by word, "I knew it" and "I did not" recorded per aya,
// and the review of the ayas due today walked in the browser with the text hidden.
//
// It works the browser from outside: its panel covers the page control while the mode is
// on, and it re-hides the aya whenever the browser fills its aya view with another aya.
class MemoriseMode : public QObject {
    Q_OBJECT
public:
    using AyaKey = MemoriseRecords::AyaKey;

    // Attaches to the browser (and is owned by it). `records` defaults to the reader's file.
    explicit MemoriseMode(TFrmBrowser* browser, std::unique_ptr<MemoriseRecords> records = nullptr);
    ~MemoriseMode() override;

    static MemoriseMode* of(const TFrmBrowser* browser);

    bool isOn() const { return m_on; }
    void setOn(bool on);

    const AyaVeil& veil() const { return m_veil; }
    // The records, read on first use; a message about a corrupt file is shown once.
    MemoriseRecords& records();
    // Puts other records in place (for pictures on sample records); returns the ones in use.
    std::unique_ptr<MemoriseRecords> replaceRecords(std::unique_ptr<MemoriseRecords> records);
    const AnswerCheck& lastCheck() const { return m_lastCheck; }
    AyaKey currentAya() const;

    // Walks these ayas in the browser with the text hidden; "knew it" and "missed it" step on.
    void startReview(const QList<AyaKey>& ayas);
    bool isReviewing() const { return m_reviewIndex >= 0; }
    int reviewPosition() const { return m_reviewIndex; }
    int reviewLength() const { return int(m_review.size()); }

    // A line for the reader in the panel (the review's place when a review is under way).
    void showStatus(const QString& text) { updateReviewStatus(text); }
    MemoriseRecitation* recitation() const { return m_recitation; }

    // Shows an aya in the browser with its text hidden.
    void showHidden(const AyaKey& aya);

    // The memorisation window, made on first use.
    TFrmMemorise* window();

    // The controls, by their object names.
    QAbstractButton* memoriseMode;
    CalmPanel* memoriseModePanel;
    QAbstractButton* revealWord;
    QAbstractButton* revealHint;
    QAbstractButton* revealAya;
    QCheckBox* showPrevious;
    QLabel* previousAya;
    QCheckBox* memoriseWithMarks;
    QLineEdit* memoriseAnswer;
    QAbstractButton* memoriseTest;
    QLabel* memoriseScore;
    QTextEdit* memoriseResult;
    QAbstractButton* knewIt;
    QAbstractButton* missedIt;
    QAbstractButton* reviewNext;
    QAbstractButton* openRecords;
    QLabel* reviewStatus;

    // For tests: the day and time the results are recorded at (default: now).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

public slots:
    void toggle() { setOn(!m_on); }
    void revealNextWord();
    void revealWholeAya();
    void toggleHint();
    void checkAnswer();
    void recordKnew() { record(MemoriseEvent::Knew); }
    void recordMissed() { record(MemoriseEvent::Missed); }
    void stepReview();

signals:
    // A result was recorded for an aya.
    void recorded(int sura, int aya);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    void ayaShown();
    void coverAya();
    void showPreviousAya();
    void showCheck(const AnswerCheck& check);
    void record(MemoriseEvent::Kind kind, int right = 0, int words = 0);
    void updateReviewStatus(const QString& note = {});
    bool goTo(const AyaKey& aya);

    TFrmBrowser* m_browser;
    AyaVeil m_veil;
    std::unique_ptr<MemoriseRecords> m_records;
    bool m_recordsLoaded = false;
    bool m_otherLoaded = false; // of the records put aside by replaceRecords()
    bool m_on = false;
    AyaKey m_shownAya { 0, 0 };
    AnswerCheck m_lastCheck;
    QList<AyaKey> m_review;
    int m_reviewIndex = -1;
    int m_interactionFlags = 0;
    TFrmMemorise* m_window = nullptr;
    MemoriseRecitation* m_recitation = nullptr;
    std::function<QDateTime()> m_clock;
};
