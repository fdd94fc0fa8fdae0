#pragma once

#include "recitation/RecitationPlan.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class RecitationPlayer;
class TFrmBrowser;

// The memorisation panel of the reading window: a range of ayas, how often each aya and the
// whole range are recited, the pauses after each aya and each round, the basmala and the
// speed; Play / Pause / Resume / Stop, and a counter of where the recitation stands. The
// recitation runs on a RecitationPlayer of its own, as one stream, and the window follows it:
// the aya being heard becomes the current aya. Every choice is kept for the reader's next
// session.
//
// It opens from its button beside the recitation buttons and by Ctrl+Shift+M, and closes with its
// ×.
class MemorisePanel : public QFrame {
    Q_OBJECT
public:
    explicit MemorisePanel(TFrmBrowser* browser);
    ~MemorisePanel() override;

    // The panel of a browser window, or nullptr.
    static MemorisePanel* of(const QWidget* browser);

    QLineEdit* memoriseFrom;
    QLineEdit* memoriseTo;
    QSpinBox* memoriseEach;
    QSpinBox* memoriseRounds; // 0: without end
    QComboBox* memorisePause;
    QDoubleSpinBox* memoriseRoundPause;
    QCheckBox* memoriseBasmala;
    QDoubleSpinBox* recitationSpeed;
    QAbstractButton* memorisePlay; // Play, Pause or Resume
    QAbstractButton* memoriseStop;
    QAbstractButton* memoriseClose;
    QLabel* memoriseCounter;
    QLabel* memoriseStatus;
    QAbstractButton* memoriseButton; // on the window: opens the panel

    RecitationPlayer* player() const { return m_player; }
    // The settings the fields say now, brought into range.
    RecitationSettings settings() const;

    // Opens the panel; a range not chosen yet is the current aya to the end of its sura.
    void open();
    void playClicked();
    void stop();

    // "الآية ٣ من ٧ · المرة ٢ من ٣ · الجولة ١ من ٥"
    static QString counterText(const RecitationStep& step, const RecitationSettings& settings, int ayaCount);
    // Digits as the Arabic interface writes them.
    static QString arabicDigits(const QString& text);

private:
    void build();
    void load();
    void save() const;
    void applySpeed(double speed);
    void onStepHeard(const RecitationStep& step);
    void onSkipped(const RecitationStep& step, const QString& why);
    void onFinished();
    void onFailed(const QString& why);
    void showState();
    const QList<int>& ayaCounts();
    void setRangeToCurrentAya();

    TFrmBrowser* m_browser;
    RecitationPlayer* m_player;
    QList<int> m_ayaCounts;
    QPointer<QObject> m_key;
    QPointer<QAbstractButton> m_opener;
    bool m_loading = false;
};
