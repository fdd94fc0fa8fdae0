/*
 * Shows how far the memorisation has come and starts a review of what is due. refresh is the
 * centre: it replays the records of each aya, hands the states to the strips, fills the due list
 * and then counts the totals back from the strips. Presses on a strip or a list entry, and the
 * review button, go on to the memorise mode, which also owns the access to the records. An import
 * ends with a refresh, so new results show at once.
 */
#include "memorise/TFrmMemorise.h"

#include "browser/BrowserLook.h"
#include "memorise/AnswerCheck.h"
#include "memorise/MemoriseMode.h"
#include "memorise/SuraStrips.h"
#include "platform/table/Table.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GlassButton.h"
#include "store/SuraNames.h"
#include "store/TAllData.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QStandardPaths>
#include <algorithm>

using namespace BrowserLook;
using ReviewSchedule::State;

TFrmMemorise::TFrmMemorise(MemoriseMode* mode)
    : FramelessWindow(nullptr)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("FrmMemorise"));
    setWindowTitle(QStringLiteral("الحفظ والمراجعة"));
    resize(windowWidth, windowHeight);
    // Closing only hides the window, so its widgets and due list remain for the next time it is
    // shown.
    connect(closeButton(), &QAbstractButton::clicked, this, &QWidget::hide);
    connect(minimizeButton(), &QAbstractButton::clicked, this, &QWidget::showMinimized);

    auto* title = new QLabel(QStringLiteral("الحفظ والمراجعة"), this);
    title->setGeometry(200, 14, 400, 34);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(arabicFont(QStringLiteral("Monotype Koufi"), 20, true));
    setTextColour(title, maroon());

    memoriseTotals = new QLabel(this);
    memoriseTotals->setObjectName(QStringLiteral("memoriseTotals"));
    memoriseTotals->setGeometry(20, 52, 760, 26);
    memoriseTotals->setAlignment(Qt::AlignCenter);
    memoriseTotals->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16, true));
    setTextColour(memoriseTotals, ink());

    // A key to the colours, under the totals.
    auto* legend = new QLabel(this);
    legend->setGeometry(20, 78, 760, 22);
    legend->setAlignment(Qt::AlignCenter);
    legend->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 13, true));
    // The colours come from the strips' own function, so the key cannot drift from what they
    // paint.
    auto swatch = [](State s, const QString& text) {
        return QStringLiteral("<span style='color:%1'>■</span> %2").arg(SuraStrips::colourOf(s).name(), text);
    };
    legend->setText(swatch(State::Memorised, QStringLiteral("محفوظة")) + QStringLiteral("&nbsp;&nbsp;&nbsp;")
        + swatch(State::Due, QStringLiteral("للمراجعة اليوم")) + QStringLiteral("&nbsp;&nbsp;&nbsp;")
        + swatch(State::New, QStringLiteral("جديدة")));

    suraStripsArea = new QScrollArea(this);
    suraStripsArea->setObjectName(QStringLiteral("suraStripsArea"));
    suraStripsArea->setGeometry(250, 104, 534, 482);
    suraStripsArea->setFrameShape(QFrame::NoFrame);
    // The strips take the viewport's width, while their own minimum height makes the area scroll
    // vertically.
    suraStripsArea->setWidgetResizable(true);
    suraStripsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget makes the scroll area its owner.
    suraStrips = new SuraStrips;
    suraStripsArea->setWidget(suraStrips);
    QPalette pal = suraStripsArea->palette();
    pal.setColor(QPalette::Window, windowColour());
    suraStripsArea->setPalette(pal);
    // The viewport paints its own ground, so it needs the window colour as well as the area around
    // it.
    suraStripsArea->viewport()->setAutoFillBackground(true);
    suraStripsArea->viewport()->setPalette(pal);
    calmScrollBars(suraStripsArea);
    connect(suraStrips, &SuraStrips::ayaPressed, this, [this](int sura, int aya) {
        m_mode->showHidden({ sura, aya });
    });

    auto* dueTitle = new QLabel(QStringLiteral("آيات المراجعة اليوم"), this);
    dueTitle->setGeometry(16, 104, 226, 26);
    dueTitle->setAlignment(Qt::AlignCenter);
    dueTitle->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16, true));
    setTextColour(dueTitle, maroon());

    dueList = new QListWidget(this);
    dueList->setObjectName(QStringLiteral("dueList"));
    dueList->setGeometry(16, 132, 226, 330);
    dueList->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 18, true));
    dueList->setLayoutDirection(Qt::RightToLeft);
    calmScrollBars(dueList);
    // List rows and m_due are filled together in refresh, so the row number finds the aya without
    // parsing the item's text. The range check covers a row with no matching entry.
    connect(dueList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int row = dueList->row(item);
        if (row >= 0 && row < m_due.size())
            m_mode->showHidden(m_due[row]);
    });

    startReview = makeButton<GlassButton>(this, "startReview", QStringLiteral("ابدأ المراجعة"),
        QRect(16, 470, 226, 32));
    connect(startReview, &QAbstractButton::clicked, this, &TFrmMemorise::startReviewClick);
    exportRecords = makeButton<GlassButton>(this, "exportRecords", QStringLiteral("تصدير السجل"),
        QRect(130, 512, 112, 30));
    connect(exportRecords, &QAbstractButton::clicked, this, &TFrmMemorise::exportRecordsClick);
    importRecords = makeButton<GlassButton>(this, "importRecords", QStringLiteral("استيراد سجل"),
        QRect(16, 512, 108, 30));
    connect(importRecords, &QAbstractButton::clicked, this, &TFrmMemorise::importRecordsClick);
}

// Takes the highest aya number seen in each sura as its count, so the rows may come in any order.
// A table that is absent or closed leaves every count at 0, which refresh takes as a sign to try
// again.
void TFrmMemorise::readAyaCounts()
{
    // 115 entries, so that a sura number is its own index; entry 0 stays 0.
    m_ayaCounts = QVector<int>(115, 0);
    const Table* t = AllData ? AllData->QrTable : nullptr;
    if (!t || !t->isOpen())
        return;
    const int sura = t->fieldIndex(u"SouraNum");
    const int aya = t->fieldIndex(u"AyaNum");
    for (int row = 0; row < t->recordCount(); ++row) {
        const int s = t->valueAt(row, sura).toInt();
        if (s >= 1 && s <= 114)
            m_ayaCounts[s] = qMax(m_ayaCounts[s], t->valueAt(row, aya).toInt());
    }
}

// Rebuilds everything shown from the records as they stand on one day. An invalid day means the
// current date; passing a date gives a picture that does not depend on the clock.
void TFrmMemorise::refresh(const QDate& day)
{
    const QDate today = day.isValid() ? day : QDate::currentDate();
    // The counts are read once and kept, but read again while they are all 0, as after a refresh
    // made before the table was open.
    if (m_ayaCounts.isEmpty()
        || std::all_of(m_ayaCounts.cbegin(), m_ayaCounts.cend(), [](int n) { return n == 0; }))
        readAyaCounts();
    const MemoriseRecords& records = m_mode->records();

    QVector<QVector<State>> states(115);
    // Each aya starts as new, since the records hold entries only for ayas with results; the loop
    // below overwrites those.
    for (int s = 1; s <= 114; ++s)
        states[s] = QVector<State>(m_ayaCounts[s], State::New);
    struct Due {
        QDate due;
        MemoriseRecords::AyaKey aya;
    };
    QList<Due> due;
    for (const auto& [key, events] : records.ayas()) {
        const ReviewSchedule::AyaReview review = ReviewSchedule::replay(events);
        const State state = review.stateOn(today);
        const auto [s, a] = key;
        // The key comes from the records and may not match the table: an aya without a cell must
        // not be written, or it would run past the vector.
        if (s >= 1 && s <= 114 && a >= 1 && a <= states[s].size())
            states[s][a - 1] = state;
        // The due day is kept beside the key only for the sorting; m_due below holds just the
        // keys.
        if (state == State::Due)
            due << Due { review.due, key };
    }
    // The longest overdue first, then in the order of the Quran.
    std::sort(due.begin(), due.end(),
        [](const Due& x, const Due& y) { return x.due != y.due ? x.due < y.due : x.aya < y.aya; });
    // The keys and the visible entries are cleared and filled in step, which the activation
    // handler relies on.
    m_due.clear();
    dueList->clear();
    for (const Due& d : due) {
        m_due << d.aya;
        dueList->addItem(
            QStringLiteral("%1 %2").arg(suraListName(d.aya.first), arabicIndicNumber(d.aya.second)));
    }
    // The strips must have the new states before the totals are taken: totals reads them back from
    // the strips, and the local table is empty once moved.
    suraStrips->setStates(std::move(states));
    // With nothing due there is no review to start.
    startReview->setEnabled(!m_due.isEmpty());

    const SuraCounts all = totals();
    memoriseTotals->setText(
        QStringLiteral("محفوظة: %1   ·   للمراجعة اليوم: %2   ·   جديدة: %3")
            .arg(arabicIndicNumber(all.memorised), arabicIndicNumber(all.due), arabicIndicNumber(all.fresh)));
}

// Counts from the states last given to the strips, not from the records, so the numbers match what
// is drawn. A sura out of range, or a call before the first refresh, gives zeros.
TFrmMemorise::SuraCounts TFrmMemorise::countsOf(int sura) const
{
    SuraCounts c;
    const auto& states = suraStrips->states();
    if (sura < 1 || sura >= states.size())
        return c;
    for (State s : states[sura]) {
        // Each comparison adds 1 or 0. An aya has one state, so the three counts add up to the
        // sura's ayas: 7 ayas with 5 memorised and 2 due leave 0 new.
        c.memorised += s == State::Memorised;
        c.due += s == State::Due;
        c.fresh += s == State::New;
    }
    return c;
}

TFrmMemorise::SuraCounts TFrmMemorise::totals() const
{
    SuraCounts all;
    for (int s = 1; s <= 114; ++s) {
        const SuraCounts c = countsOf(s);
        all.memorised += c.memorised;
        all.due += c.due;
        all.fresh += c.fresh;
    }
    return all;
}

// The review gets the ayas in the list's order, the longest overdue first.
void TFrmMemorise::startReviewClick() { m_mode->startReview(m_due); }

void TFrmMemorise::exportRecordsClick()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("تصدير سجل الحفظ"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            + QStringLiteral("/memorisation.json"),
        QStringLiteral("JSON (*.json)"));
    // An empty path means the dialog was cancelled, so nothing is written and no message appears.
    if (path.isEmpty())
        return;
    QString error;
    if (m_mode->records().exportTo(path, &error))
        Dialogs::showMessage(QStringLiteral("صدر سجل الحفظ إلى %1").arg(path), this);
    else
        Dialogs::showMessage(error, this);
}

void TFrmMemorise::importRecordsClick()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("استيراد سجل حفظ"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QStringLiteral("JSON (*.json)"));
    if (path.isEmpty())
        return;
    QString error;
    const int added = m_mode->records().importFrom(path, &error);
    // A negative number means failure, with the reason in error. Zero is a success that brought
    // nothing new, and is reported as such.
    if (added < 0) {
        Dialogs::showMessage(error, this);
        return;
    }
    Dialogs::showMessage(QStringLiteral("أضيفت %1 نتيجة إلى سجل الحفظ").arg(arabicIndicNumber(added)), this);
    // Imported results can change boxes and due days, so the states, the list and the totals are
    // all worked out again.
    refresh();
}
