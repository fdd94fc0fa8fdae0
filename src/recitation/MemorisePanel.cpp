/*
 * Repeats a range of ayas for memorising, from a panel laid over the browser window. The fields
 * are kept in the settings and gathered by settings(); playClicked() turns them into a
 * RecitationPlan, using the aya counts of the Quran table and the reciter's segments, and hands it
 * to RecitationPlayer. The player reports back through signals that update the counter and the
 * status and move the window's current aya. Only one recitation should sound at a time, so
 * starting here ends the window's own, and the window's play controls call stop().
 */
#include "recitation/MemorisePanel.h"

#include "audio/BrowserRecitation.h"
#include "browser/BrowserKeys.h"
#include "browser/TFrmBrowser.h"
#include "platform/media/MediaPlayer.h"
#include "platform/table/Table.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/ImageButton.h"
#include "reader/Shortcuts.h"
#include "recitation/RecitationPlayer.h"
#include "recitation/ReciterSegments.h"
#include "store/TAllData.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The settings group shared by load() and save(); both must use the same keys inside it.
const QString group = QStringLiteral("memorise");

// What the pause field offers, as the plan writes a pause.
const struct {
    // Stored as the combo box's item data, written to the settings and read by
    // RecitationPause::parse. Changing a value here makes a choice saved under the old one unknown
    // to load(), which then selects the first row.
    const char* value;
    const char* caption;
} pauseChoices[] = {
    { "none", "بلا وقفة" },
    { "x0.5", "نصف طول الآية" },
    { "x1", "بطول الآية" },
    { "x1.5", "مرة ونصف طول الآية" },
    { "x2", "ضعف طول الآية" },
    { "0.5", "نصف ثانية" },
    { "1", "ثانية" },
    { "2", "ثانيتان" },
    { "3", "٣ ثوان" },
    { "5", "٥ ثوان" },
    { "10", "١٠ ثوان" },
    { "20", "٢٠ ثانية" },
    { "30", "٣٠ ثانية" },
    { "60", "دقيقة" },
};

QString arabicAya(AyaRef a) { return MemorisePanel::arabicDigits(a.text()); }

// Reads "S:A" written with either kind of digits.
std::optional<AyaRef> readAya(const QString& text)
{
    // Arabic-Indic digits (U+0660 to U+0669) and their extended forms (U+06F0 to U+06F9) are moved
    // onto ASCII before parsing, so "٢:٢٥٥" becomes "2:255". Other characters pass unchanged and
    // are left for AyaRef::parse to judge.
    QString latin = text;
    for (QChar& c : latin) {
        if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669)
            c = QChar(u'0' + (c.unicode() - 0x0660));
        else if (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9)
            c = QChar(u'0' + (c.unicode() - 0x06F0));
    }
    return AyaRef::parse(latin);
}

} // namespace

// Replaces ASCII digits one for one and leaves the rest, so "2:255" keeps its colon. readAya()
// undoes this, which is why the panel can write its fields in these digits and read them back.
QString MemorisePanel::arabicDigits(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= u'0' && c <= u'9')
            c = QChar(0x0660 + (c.unicode() - u'0'));
    }
    return out;
}

// Builds the counter from up to three parts. A step with repetition 0 gets no repetition part, and
// with rounds at 0, meaning without end, the round is shown without a total. With each 3 and
// rounds 0, a step of index 2, repetition 1, round 4 among 7 ayas reads as aya 2 of 7, time 1 of
// 3, round 4.
QString MemorisePanel::counterText(const RecitationStep& step, const RecitationSettings& settings,
    int ayaCount)
{
    const auto n = [](int v) { return arabicDigits(QString::number(v)); };
    QString text = QStringLiteral("الآية %1 من %2").arg(n(step.index), n(ayaCount));
    if (step.repetition > 0)
        text += QStringLiteral(" · المرة %1 من %2").arg(n(step.repetition), n(settings.each));
    text += settings.rounds > 0 ? QStringLiteral(" · الجولة %1 من %2").arg(n(step.round), n(settings.rounds))
                                : QStringLiteral(" · الجولة %1").arg(n(step.round));
    return text;
}

// The order matters: build() ends in showState(), which asks the player for its state, and load()
// fills the widgets that build() makes. The explicit hide() keeps the panel from appearing
// together with its parent window.
MemorisePanel::MemorisePanel(TFrmBrowser* browser)
    : QFrame(browser)
    , m_browser(browser)
    , m_player(new RecitationPlayer(nullptr, this))
{
    setObjectName(QStringLiteral("memorisePanel"));
    build();
    load();
    hide();

    connect(m_player, &RecitationPlayer::stepHeard, this, &MemorisePanel::onStepHeard);
    connect(m_player, &RecitationPlayer::skipped, this, &MemorisePanel::onSkipped);
    connect(m_player, &RecitationPlayer::finished, this, &MemorisePanel::onFinished);
    connect(m_player, &RecitationPlayer::failed, this, &MemorisePanel::onFailed);

    // One recitation at a time: the window's own plays end this one.
    for (const char* name : { "btn4", "btn1" }) {
        // The window's controls are found by object name, and a name that is not there is passed
        // over. Renaming one of them in the window would silently end this link.
        if (auto* b = browser->findChild<QAbstractButton*>(QString::fromLatin1(name)))
            connect(b, &QAbstractButton::clicked, this, &MemorisePanel::stop);
    }
    for (const char* name : { "MenuItem1", "N26", "MenuItem2" }) {
        if (auto* a = browser->findChild<QAction*>(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, &MemorisePanel::stop);
    }
}

MemorisePanel::~MemorisePanel()
{
    // The player is stopped while the panel is still whole, before its parts are taken down.
    m_player->stop();
    // What it put on the window goes with it.
    delete m_opener;
    delete m_key;
}

// Finds the panel by the object name set in the constructor, among the direct children only;
// nullptr for a null window or one without a panel.
MemorisePanel* MemorisePanel::of(const QWidget* browser)
{
    return browser
        ? browser->findChild<MemorisePanel*>(QStringLiteral("memorisePanel"), Qt::FindDirectChildrenOnly)
        : nullptr;
}

void MemorisePanel::build()
{
    setLayoutDirection(Qt::RightToLeft);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(254, 247, 228));
    setPalette(p);
    setStyleSheet(QStringLiteral("#memorisePanel { background-color: rgb(254, 247, 228);"
                                 " border: 1px solid #8a6d3b; border-radius: 6px; }"));
    setGeometry(150, 290, 500, 260);

    const auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
        return l;
    };
    auto* title = new QLabel(QStringLiteral("الحفظ والتكرار"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    title->setFont(titleFont);

    memoriseFrom = new QLineEdit(this);
    memoriseFrom->setObjectName(QStringLiteral("memoriseFrom"));
    memoriseFrom->setPlaceholderText(QStringLiteral("سورة:آية"));
    memoriseTo = new QLineEdit(this);
    memoriseTo->setObjectName(QStringLiteral("memoriseTo"));
    memoriseTo->setPlaceholderText(QStringLiteral("سورة:آية"));
    // The panel runs right to left, but these two fields run left to right so that the sura stays
    // before the colon and the aya after it.
    for (QLineEdit* e : { memoriseFrom, memoriseTo }) {
        e->setLayoutDirection(Qt::LeftToRight);
        e->setAlignment(Qt::AlignCenter);
    }

    memoriseEach = new QSpinBox(this);
    memoriseEach->setObjectName(QStringLiteral("memoriseEach"));
    memoriseEach->setRange(1, RecitationSettings::maxEach);
    memoriseRounds = new QSpinBox(this);
    memoriseRounds->setObjectName(QStringLiteral("memoriseRounds"));
    // The special text stands in for the lowest value of the range, so 0 shows as "without end";
    // raising the minimum would put that text on a finite number of rounds.
    memoriseRounds->setRange(0, RecitationSettings::maxRounds);
    memoriseRounds->setSpecialValueText(QStringLiteral("بلا نهاية"));

    memorisePause = new QComboBox(this);
    memorisePause->setObjectName(QStringLiteral("memorisePause"));
    // The caption is only for the eye; load(), save() and settings() work with the value kept as
    // item data.
    for (const auto& c : pauseChoices)
        memorisePause->addItem(QString::fromUtf8(c.caption), QString::fromLatin1(c.value));
    memoriseRoundPause = new QDoubleSpinBox(this);
    memoriseRoundPause->setObjectName(QStringLiteral("memoriseRoundPause"));
    memoriseRoundPause->setRange(0, RecitationSettings::maxRoundPauseSeconds);
    memoriseRoundPause->setDecimals(1);
    memoriseRoundPause->setSingleStep(0.5);
    memoriseRoundPause->setSuffix(QStringLiteral(" ث"));

    memoriseBasmala = new QCheckBox(QStringLiteral("البسملة قبل أول السورة"), this);
    memoriseBasmala->setObjectName(QStringLiteral("memoriseBasmala"));
    recitationSpeed = new QDoubleSpinBox(this);
    recitationSpeed->setObjectName(QStringLiteral("recitationSpeed"));
    recitationSpeed->setRange(RecitationPlayer::minSpeed, RecitationPlayer::maxSpeed);
    recitationSpeed->setSingleStep(0.05);
    recitationSpeed->setDecimals(2);
    // Set before valueChanged is connected further down, so this first value is neither applied
    // nor saved over the stored speed.
    recitationSpeed->setValue(1.0);
    recitationSpeed->setPrefix(QStringLiteral("× "));

    auto* play = new GlassButton(this);
    play->setObjectName(QStringLiteral("memorisePlay"));
    memorisePlay = play;
    auto* stopButton = new GlassButton(this);
    stopButton->setObjectName(QStringLiteral("memoriseStop"));
    stopButton->setText(QStringLiteral("إيقاف"));
    memoriseStop = stopButton;
    auto* close = new GlassButton(this);
    close->setObjectName(QStringLiteral("memoriseClose"));
    close->setText(QStringLiteral("X"));
    close->setToolTip(QStringLiteral("إغلاق"));
    close->setFixedWidth(32);
    memoriseClose = close;

    memoriseCounter = new QLabel(this);
    memoriseCounter->setObjectName(QStringLiteral("memoriseCounter"));
    memoriseCounter->setAlignment(Qt::AlignCenter);
    memoriseStatus = new QLabel(this);
    memoriseStatus->setObjectName(QStringLiteral("memoriseStatus"));
    memoriseStatus->setAlignment(Qt::AlignCenter);
    memoriseStatus->setWordWrap(true);
    QPalette sp = memoriseStatus->palette();
    sp.setColor(QPalette::WindowText, QColor(130, 40, 20));
    memoriseStatus->setPalette(sp);

    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(close);
    auto* grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("من الآية")), 0, 0);
    grid->addWidget(memoriseFrom, 0, 1);
    grid->addWidget(label(QStringLiteral("إلى الآية")), 0, 2);
    grid->addWidget(memoriseTo, 0, 3);
    grid->addWidget(label(QStringLiteral("تكرار كل آية")), 1, 0);
    grid->addWidget(memoriseEach, 1, 1);
    grid->addWidget(label(QStringLiteral("عدد الجولات")), 1, 2);
    grid->addWidget(memoriseRounds, 1, 3);
    grid->addWidget(label(QStringLiteral("وقفة بعد الآية")), 2, 0);
    grid->addWidget(memorisePause, 2, 1);
    grid->addWidget(label(QStringLiteral("وقفة بين الجولات")), 2, 2);
    grid->addWidget(memoriseRoundPause, 2, 3);
    grid->addWidget(memoriseBasmala, 3, 0, 1, 2);
    grid->addWidget(label(QStringLiteral("السرعة")), 3, 2);
    grid->addWidget(recitationSpeed, 3, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(memorisePlay);
    buttons->addWidget(memoriseStop);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 6);
    column->addLayout(top);
    column->addLayout(grid);
    column->addLayout(buttons);
    column->addWidget(memoriseCounter);
    column->addWidget(memoriseStatus);

    // The button that opens it, beside the window's recitation buttons, and its key.
    auto* opener = new ImageButton(m_browser);
    opener->setObjectName(QStringLiteral("memoriseButton"));
    opener->setText(QStringLiteral("↻"));
    opener->setToolTip(QStringLiteral("الحفظ والتكرار"));
    opener->setGeometry(244, 557, 30, 30);
    opener->setFont(QFont(QStringLiteral("DejaVu Sans"), 13, QFont::Bold));
    memoriseButton = opener;
    m_opener = opener;
    connect(opener, &QAbstractButton::clicked, this, &MemorisePanel::open);
    // The key opens and closes the panel, whereas the button only opens it. Hiding the panel does
    // not stop a recitation.
    m_key = BrowserKeys::addCommand(m_browser, u"memorisePanel", [this] {
        if (isVisible())
            hide();
        else
            open();
    });
    Shortcuts::showInHint(opener, u"memorisePanel");

    connect(memorisePlay, &QAbstractButton::clicked, this, &MemorisePanel::playClicked);
    connect(memoriseStop, &QAbstractButton::clicked, this, &MemorisePanel::stop);
    connect(memoriseClose, &QAbstractButton::clicked, this, &QWidget::hide);
    // Speed acts at once, even on a running recitation. The other fields are saved when changed
    // but only read when playClicked() makes a new plan.
    connect(recitationSpeed, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        applySpeed(v);
        save();
    });
    const auto saveNow = [this] { save(); };
    // editingFinished waits until the reader is done with the field, so half-typed places are not
    // saved. It is not emitted by setText(), so code that fills these fields has to call save()
    // itself.
    connect(memoriseFrom, &QLineEdit::editingFinished, this, saveNow);
    connect(memoriseTo, &QLineEdit::editingFinished, this, saveNow);
    connect(memoriseEach, &QSpinBox::valueChanged, this, saveNow);
    connect(memoriseRounds, &QSpinBox::valueChanged, this, saveNow);
    connect(memorisePause, &QComboBox::currentIndexChanged, this, saveNow);
    connect(memoriseRoundPause, &QDoubleSpinBox::valueChanged, this, saveNow);
    connect(memoriseBasmala, &QCheckBox::toggled, this, saveNow);
    showState();
}

void MemorisePanel::load()
{
    // Setting the widgets below fires the signals that build() tied to save(). Without this flag,
    // the first changed number would write the fields not yet loaded over their stored values.
    m_loading = true;
    QSettings s;
    s.beginGroup(group);
    memoriseFrom->setText(s.value(QStringLiteral("from")).toString());
    memoriseTo->setText(s.value(QStringLiteral("to")).toString());
    memoriseEach->setValue(s.value(QStringLiteral("each"), 1).toInt());
    memoriseRounds->setValue(s.value(QStringLiteral("rounds"), 1).toInt());
    const int pause = memorisePause->findData(s.value(QStringLiteral("pause"), "none").toString());
    // findData() gives -1 for a pause that is not on the list; the first row, no pause, is taken
    // instead.
    memorisePause->setCurrentIndex(std::max(0, pause));
    memoriseRoundPause->setValue(s.value(QStringLiteral("roundPause"), 0.0).toDouble());
    memoriseBasmala->setChecked(s.value(QStringLiteral("basmala"), false).toBool());
    recitationSpeed->setValue(RecitationPlayer::clampSpeed(s.value(QStringLiteral("speed"), 1.0).toDouble()));
    s.endGroup();
    // Applied explicitly because valueChanged stays silent when the stored speed equals the one
    // already shown, as with 1.0.
    applySpeed(recitationSpeed->value());
    m_loading = false;
}

void MemorisePanel::applySpeed(double speed)
{
    // One speed for every recitation: this panel's and the window's own modes and verses.
    m_player->setSpeed(speed);
    if (BrowserRecitation* recitation = BrowserRecitation::of(m_browser))
        recitation->MediaPlayer1->setSpeed(RecitationPlayer::clampSpeed(speed));
}

void MemorisePanel::save() const
{
    if (m_loading)
        return;
    QSettings s;
    s.beginGroup(group);
    s.setValue(QStringLiteral("from"), memoriseFrom->text());
    s.setValue(QStringLiteral("to"), memoriseTo->text());
    s.setValue(QStringLiteral("each"), memoriseEach->value());
    s.setValue(QStringLiteral("rounds"), memoriseRounds->value());
    s.setValue(QStringLiteral("pause"), memorisePause->currentData().toString());
    s.setValue(QStringLiteral("roundPause"), memoriseRoundPause->value());
    s.setValue(QStringLiteral("basmala"), memoriseBasmala->isChecked());
    s.setValue(QStringLiteral("speed"), recitationSpeed->value());
    s.endGroup();
}

// Gives the highest aya number of each sura, with sura s at index s - 1. It is worked out from the
// Quran table on first need and then kept; while the table is not open the list stays empty and
// the next call tries again.
const QList<int>& MemorisePanel::ayaCounts()
{
    if (m_ayaCounts.isEmpty() && AllData && AllData->QrTable->isOpen()) {
        const Table* quran = AllData->QrTable;
        for (int row = 0; row < quran->recordCount(); ++row) {
            const int sura = quran->valueAt(row, u"SouraNum").toInt();
            const int aya = quran->valueAt(row, u"AyaNum").toInt();
            // A sura below 1 would give a negative index, and the upper bound keeps a stray number
            // from growing the list without limit.
            if (sura < 1 || sura > 1000)
                continue;
            // The list grows to the largest sura met, with 0 for those not seen yet. Taking the
            // maximum makes the order of the rows irrelevant: ayas 255 and 286 of sura 2 leave 286
            // at index 1, whichever comes first.
            if (m_ayaCounts.size() < sura)
                m_ayaCounts.resize(sura, 0);
            m_ayaCounts[sura - 1] = std::max(m_ayaCounts[sura - 1], aya);
        }
    }
    return m_ayaCounts;
}

void MemorisePanel::setRangeToCurrentAya()
{
    if (!AllData)
        return;
    const int sura = AllData->CurrentSouraNum;
    const int aya = AllData->CurrentAyaNum;
    // The range runs from the current aya to the end of its sura: at 2:255 it becomes 2:255 to
    // 2:286. When the sura has no count, the range is the current aya alone.
    const int last = sura >= 1 && sura <= ayaCounts().size() ? ayaCounts()[sura - 1] : aya;
    memoriseFrom->setText(arabicAya({ sura, aya }));
    memoriseTo->setText(arabicAya({ sura, last }));
    save();
}

void MemorisePanel::open()
{
    // A range already in the fields is kept; one empty field is enough to have both filled from
    // the current aya.
    if (memoriseFrom->text().trimmed().isEmpty() || memoriseTo->text().trimmed().isEmpty())
        setRangeToCurrentAya();
    show();
    raise();
}

// Gathers the fields into one value, held to its limits by clamped(). An unreadable place becomes
// a default AyaRef without any notice, so playClicked() checks the two texts itself.
RecitationSettings MemorisePanel::settings() const
{
    RecitationSettings s;
    s.from = readAya(memoriseFrom->text()).value_or(AyaRef {});
    s.to = readAya(memoriseTo->text()).value_or(AyaRef {});
    s.each = memoriseEach->value();
    s.rounds = memoriseRounds->value();
    s.pause = RecitationPause::parse(memorisePause->currentData().toString())
                  .value_or(RecitationPause::none());
    s.roundPauseSeconds = memoriseRoundPause->value();
    s.basmala = memoriseBasmala->isChecked();
    return s.clamped();
}

// One button serves three states: it pauses while playing, resumes while paused, and makes a new
// plan only from Idle. Fields changed during a pause therefore do not affect the recitation that
// resumes.
void MemorisePanel::playClicked()
{
    switch (m_player->state()) {
    case RecitationPlayer::State::Playing:
        m_player->pause();
        showState();
        return;
    case RecitationPlayer::State::Paused:
        m_player->resume();
        showState();
        return;
    case RecitationPlayer::State::Idle:
        break;
    }
    memoriseStatus->clear();
    BrowserRecitation* recitation = BrowserRecitation::of(m_browser);
    if (!recitation)
        return;
    const RecitationSettings wanted = settings();
    // Checked before planning so that text that is not a place gets a hint on how to write one,
    // while a well-formed place that does not exist is reported by the plan as NotAnAya.
    if (!readAya(memoriseFrom->text()) || !readAya(memoriseTo->text())) {
        memoriseStatus->setText(QStringLiteral("اكتب الآيتين بالسورة ثم الآية، مثل ٢:٢٥٥"));
        return;
    }
    ReciterSegments segments;
    if (!segments.load(BrowserRecitation::reciterFolder(recitation->ReciterCode))) {
        memoriseStatus->setText(QStringLiteral("القراءة المطلوبة غير متوفرة"));
        return;
    }
    // The plan is judged before the window's recitation is ended, so a refused range leaves that
    // one playing.
    const RecitationPlan plan = RecitationPlan::make(wanted, ayaCounts(), segments.last());
    switch (plan.problem()) {
    case RecitationPlan::Problem::None:
        break;
    case RecitationPlan::Problem::StartAfterEnd:
        memoriseStatus->setText(QStringLiteral("بداية المقطع بعد نهايته: اجعل الآية الأولى قبل الأخيرة"));
        return;
    case RecitationPlan::Problem::NotAnAya:
        memoriseStatus->setText(QStringLiteral("لا توجد في المصحف آية بهذا الرقم"));
        return;
    case RecitationPlan::Problem::NothingAvailable:
    case RecitationPlan::Problem::OutOfRange:
        memoriseStatus->setText(QStringLiteral("القراءة المطلوبة غير متوفرة"));
        return;
    }
    // The window's own recitation ends first: one stream at a time.
    recitation->btn3Click();
    // By now the window's recitation has ended, and a failed start does not bring it back; the
    // button and the status are brought up to date instead.
    if (!m_player->start(plan, segments)) {
        memoriseStatus->setText(QStringLiteral("تعذر بدء التلاوة: ") + m_player->error());
        showState();
        return;
    }
    // A cut plan is not a problem: it plays, but ends before the aya asked for, so the status
    // names the last aya it really contains. Reading last() relies on the problem check above
    // having let the plan through.
    if (plan.cut() == RecitationPlan::Cut::ReciterEnd)
        memoriseStatus->setText(
            QStringLiteral("ينتهي المقطع عند آخر آية لدى القارئ: ") + arabicAya(plan.ayas().last()));
    else if (plan.cut() == RecitationPlan::Cut::QuranEnd)
        memoriseStatus->setText(QStringLiteral("ينتهي المقطع عند ") + arabicAya(plan.ayas().last()));
    showState();
}

void MemorisePanel::stop()
{
    // The window's play controls call this on every use, so with nothing active it must do
    // nothing.
    if (!m_player->isActive())
        return;
    m_player->stop();
    showState();
}

void MemorisePanel::onStepHeard(const RecitationStep& step)
{
    // The counter is set for every step, before the filters below, so steps that are not an aya
    // are counted on screen too.
    memoriseCounter->setText(counterText(step, m_player->plan().settings(), m_player->plan().ayaCount()));
    // The window follows the recitation: the aya heard becomes the current aya. The move's
    // work runs here, on the event loop, while the decoded frames ahead keep the sound going.
    if (step.kind != RecitationStep::Kind::Aya || !AllData)
        return;
    // When an aya is repeated and is still the current one, the table is not moved again; with
    // each at 3, the second and third hearing need no new search.
    if (AllData->CurrentSouraNum == step.aya.sura && AllData->CurrentAyaNum == step.aya.aya)
        return;
    AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { step.aya.sura, step.aya.aya });
}

// Only tells the reader which aya was left out. It neither stops the player nor touches the
// buttons.
void MemorisePanel::onSkipped(const RecitationStep& step, const QString& why)
{
    Q_UNUSED(why);
    memoriseStatus->setText(
        QStringLiteral("لم يتم العثور على الملف الصوتي للآية %1: تخطيناها").arg(arabicAya(step.aya)));
}

void MemorisePanel::onFinished() { showState(); }

void MemorisePanel::onFailed(const QString& why)
{
    Q_UNUSED(why);
    // The button and the status are put right before the dialog is shown, so the panel already
    // matches the player by then.
    showState();
    memoriseStatus->setText(QStringLiteral("توقفت التلاوة: جهاز الصوت لم يعد متاحا"));
    Dialogs::showMessage(QStringLiteral("توقفت التلاوة: جهاز الصوت لم يعد متاحا"), m_browser);
}

// Reads the player's state afresh instead of tracking it, so it has to be called after each
// change, whether made here or reported by a signal. The stop button is enabled just while the
// player is active, the same test stop() uses.
void MemorisePanel::showState()
{
    switch (m_player->state()) {
    case RecitationPlayer::State::Idle:
        memorisePlay->setText(QStringLiteral("تشغيل"));
        break;
    case RecitationPlayer::State::Playing:
        memorisePlay->setText(QStringLiteral("إيقاف مؤقت"));
        break;
    case RecitationPlayer::State::Paused:
        memorisePlay->setText(QStringLiteral("متابعة"));
        break;
    }
    memoriseStop->setEnabled(m_player->isActive());
}
