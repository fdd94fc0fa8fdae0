/*
 * Adds a memorising mode to the browser: the aya on show is hidden, given back by word or as a
 * whole, tested against a typed answer, and the outcome recorded. setOn() is the one switch for
 * the veil, the key filter, the view's interaction and the panel. While it is on, each filling of
 * the browser's view comes in through ayaShown(), which either covers a new aya or brings back the
 * state of the same one. Results pass through record(), which also moves a running review to its
 * next aya. A review is a list with an index, and both are cleared when the mode goes off.
 */
#include "memorise/MemoriseMode.h"

#include "platform/widgets/NightLook.h"

#include "app/ArabicKeyboard.h"
#include "browser/BrowserKeys.h"
#include "browser/BrowserLook.h"
#include "browser/TFrmBrowser.h"
#include "memorise/MemoriseRecitation.h"
#include "memorise/TFrmMemorise.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/CalmPanel.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GlassButton.h"
#include "reader/Shortcuts.h"
#include "store/TAllData.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

using namespace BrowserLook;

namespace {

QColor rightColour() { return QColor(20, 110, 40); }
QColor wrongColour() { return QColor(190, 20, 20); }
QColor missingColour() { return QColor(120, 110, 100); }
QColor extraColour() { return QColor(200, 110, 0); }

QString fieldAt(const Table* t, int row, const char* field)
{
    return t->valueAt(row, QString::fromLatin1(field)).toString();
}

} // namespace

// Hangs on the browser as a child object, which must already have its rtfAyatBrowser view because
// the veil is built on it. Without records handed in, a default set is made, but nothing is read
// until records() is first called.
MemoriseMode::MemoriseMode(TFrmBrowser* browser, std::unique_ptr<MemoriseRecords> records)
    : QObject(browser)
    , m_browser(browser)
    , m_veil(browser->rtfAyatBrowser)
    , m_records(records ? std::move(records) : std::make_unique<MemoriseRecords>())
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    // of() finds the mode by this name, so the two strings must stay the same.
    setObjectName(QStringLiteral("memorise"));
    memoriseMode = makeButton<GlassButton>(browser, "memoriseMode", QStringLiteral("تحفيظ"),
        QRect(24, 4, 76, 22));
    memoriseMode->setCheckable(true);
    // In the top strip, at the left end that the reciter's name leaves free.
    connect(memoriseMode, &QAbstractButton::clicked, this, [this](bool on) { setOn(on); });

    buildPanel();

    BrowserKeys::addCommand(browser, u"memoriseMode", [this] { toggle(); });
    memoriseMode->setToolTip(
        Shortcuts::hintWithKey(QStringLiteral("إخفاء الآية للحفظ والمراجعة"), u"memoriseMode"));
    // Connected for the whole life of the object; ayaShown() itself ignores the signal while the
    // mode is off.
    connect(browser, &TFrmBrowser::ayaViewFilled, this, &MemoriseMode::ayaShown);
}

MemoriseMode::~MemoriseMode()
{
    if (m_browser->ayaWordHidden)
        m_browser->ayaWordHidden = nullptr;
    delete m_window;
}

// Gives null for a null browser and for one without this mode. Only direct children are searched,
// so an object of the same name deeper in the window is not taken by mistake.
MemoriseMode* MemoriseMode::of(const TFrmBrowser* browser)
{
    return browser ? browser->findChild<MemoriseMode*>(QStringLiteral("memorise"), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

// Builds the panel once, hidden, and setOn() shows and hides it afterwards. The controls are
// placed at fixed positions within the panel's 779 by 295 pixels.
void MemoriseMode::buildPanel()
{
    QWidget* b = m_browser;
    memoriseModePanel = new CalmPanel(b);
    memoriseModePanel->setObjectName(QStringLiteral("memoriseModePanel"));
    memoriseModePanel->setGeometry(10, 253, 779, 295);
    CalmPanel* p = memoriseModePanel;

    auto* caption = new QLabel(QStringLiteral("الحفظ والمراجعة"), p);
    caption->setGeometry(240, 6, 300, 28);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(arabicFont(QStringLiteral("Monotype Koufi"), 17, true));
    setTextColour(caption, maroon());
    auto* close = makeButton<GlassButton>(p, "memoriseModeClose", QStringLiteral("X"),
        QRect(743, 10, 26, 22));
    connect(close, &QAbstractButton::clicked, this, [this] { setOn(false); });

    const QFont small = arabicFont(QStringLiteral("Simplified Arabic"), 15, true);
    auto check = [&](const char* name, const QString& text, const QRect& g) {
        auto* c = new QCheckBox(text, p);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(g);
        c->setFont(small);
        c->setCursor(Qt::PointingHandCursor);
        setTextColour(c, ink());
        return c;
    };
    showPrevious = check("showPrevious", QStringLiteral("إظهار الآية السابقة"), QRect(560, 38, 190, 24));
    memoriseWithMarks = check("memoriseWithMarks", QStringLiteral("احتساب الحركات"), QRect(380, 38, 170, 24));
    reviewStatus = new QLabel(p);
    reviewStatus->setObjectName(QStringLiteral("reviewStatus"));
    reviewStatus->setGeometry(14, 8, 226, 26);
    reviewStatus->setFont(small);
    setTextColour(reviewStatus, maroon());

    previousAya = new QLabel(p);
    previousAya->setObjectName(QStringLiteral("previousAya"));
    previousAya->setGeometry(14, 64, 751, 58);
    previousAya->setWordWrap(true);
    // In a right-to-left layout Qt mirrors AlignRight to the left. AlignAbsolute keeps it at the
    // real right edge.
    previousAya->setAlignment(Qt::AlignTop | Qt::AlignAbsolute | Qt::AlignRight);
    previousAya->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 20, true));
    setTextColour(previousAya, QColor(110, 90, 70));
    previousAya->hide();
    connect(showPrevious, &QCheckBox::toggled, this, &MemoriseMode::showPreviousAya);

    auto button = [&](const char* name, const QString& text, const QRect& g, void (MemoriseMode::*slot)()) {
        auto* btn = makeButton<GlassButton>(p, name, text, g);
        connect(btn, &QAbstractButton::clicked, this, slot);
        return btn;
    };
    // From the right, in the order a reader uses them.
    revealWord = button("revealWord", QStringLiteral("الكلمة التالية"), QRect(655, 126, 110, 30),
        &MemoriseMode::revealNextWord);
    revealWord->setToolTip(QStringLiteral("المسافة"));
    revealHint = button("revealHint", QStringLiteral("أوائل الكلمات"), QRect(539, 126, 110, 30),
        &MemoriseMode::toggleHint);
    revealAya = button("revealAya", QStringLiteral("الآية كاملة"), QRect(423, 126, 110, 30),
        &MemoriseMode::revealWholeAya);
    revealAya->setToolTip(QStringLiteral("الإدخال"));
    knewIt = button("knewIt", QStringLiteral("حفظتها"), QRect(317, 126, 96, 30), &MemoriseMode::recordKnew);
    missedIt = button("missedIt", QStringLiteral("لم أحفظها"), QRect(215, 126, 96, 30),
        &MemoriseMode::recordMissed);
    reviewNext = button("reviewNext", QStringLiteral("التالية"), QRect(119, 126, 90, 30),
        &MemoriseMode::stepReview);
    reviewNext->hide();
    openRecords = makeButton<GlassButton>(p, "openRecords", QStringLiteral("سجل الحفظ"),
        QRect(14, 126, 96, 30));
    // The window is refreshed before it is shown, since record() refreshes it only while it is
    // visible and it may have missed events in between.
    connect(openRecords, &QAbstractButton::clicked, this, [this] {
        TFrmMemorise* w = window();
        w->refresh();
        w->show();
        w->raise();
    });

    memoriseAnswer = new QLineEdit(p);
    memoriseAnswer->setObjectName(QStringLiteral("memoriseAnswer"));
    memoriseAnswer->setGeometry(200, 164, 565, 34);
    memoriseAnswer->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 22, true));
    memoriseAnswer->setPlaceholderText(QStringLiteral("اكتب الآية من حفظك ثم اضغط الإدخال"));
    memoriseAnswer->setLayoutDirection(Qt::RightToLeft);
    ArabicKeyboard::markArabicText(memoriseAnswer);
    connect(memoriseAnswer, &QLineEdit::returnPressed, this, &MemoriseMode::checkAnswer);
    memoriseTest = button("memoriseTest", QStringLiteral("تحقق"), QRect(110, 166, 84, 30),
        &MemoriseMode::checkAnswer);
    memoriseScore = new QLabel(p);
    memoriseScore->setObjectName(QStringLiteral("memoriseScore"));
    memoriseScore->setGeometry(14, 166, 92, 30);
    memoriseScore->setAlignment(Qt::AlignCenter);
    memoriseScore->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 17, true));
    setTextColour(memoriseScore, maroon());

    memoriseResult = new QTextEdit(p);
    memoriseResult->setObjectName(QStringLiteral("memoriseResult"));
    memoriseResult->setGeometry(14, 204, 751, 82);
    memoriseResult->setReadOnly(true);
    memoriseResult->setFrameShape(QFrame::NoFrame);
    memoriseResult->setLayoutDirection(Qt::RightToLeft);
    memoriseResult->setFont(arabicFont(QStringLiteral("Traditional Arabic"), 21, true));
    QPalette pal = memoriseResult->palette();
    pal.setColor(QPalette::Base, windowColour());
    memoriseResult->setPalette(pal);
    calmScrollBars(memoriseResult);

    // Made after the other controls, because it is handed the finished panel as well as the mode
    // and the browser.
    m_recitation = new MemoriseRecitation(this, m_browser, p);
    memoriseModePanel->hide();
}

// Reads the records at the first need. The flag is set before loading, so a failure is told once
// and not tried again on each call, and a call made while the message is open does not load a
// second time.
MemoriseRecords& MemoriseMode::records()
{
    if (!m_recordsLoaded) {
        m_recordsLoaded = true;
        m_records->load();
        if (!m_records->message().isEmpty())
            Dialogs::showMessage(m_records->message(), m_browser);
    }
    return *m_records;
}

// Exchanges the record set and hands the old one back to the caller, who then owns it. The loaded
// flags change places with the sets: a new set is read at the next records(), and putting the
// first one back does not read it again. Unlike in the constructor, nothing replaces a null
// argument, so a real set must be passed.
std::unique_ptr<MemoriseRecords> MemoriseMode::replaceRecords(std::unique_ptr<MemoriseRecords> records)
{
    std::swap(m_records, records);
    std::swap(m_recordsLoaded, m_otherLoaded);
    return records;
}

// The pair (0, 0) means that there is no aya; record() refuses numbers below 1, so nothing is
// stored under it.
MemoriseMode::AyaKey MemoriseMode::currentAya() const
{
    if (!AllData)
        return { 0, 0 };
    return { AllData->CurrentSouraNum, AllData->CurrentAyaNum };
}

void MemoriseMode::setOn(bool on)
{
    // A click has already flipped the checkable button, and the mode can also be switched from the
    // panel, a key or a review. Setting the check again keeps the button in step even when nothing
    // else changes.
    if (on == m_on) {
        memoriseMode->setChecked(on);
        return;
    }
    m_on = on;
    memoriseMode->setChecked(on);
    // Space and Enter reveal wherever the focus is in the browser but in a text field, which
    // takes them for itself; the button a move leaves focused would otherwise take a press.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    RichView* view = m_browser->rtfAyatBrowser;
    if (on) {
        // No selection by the mouse either: it would show the hidden letters in its colours.
        m_interactionFlags = int(view->textInteractionFlags());
        // The view's former flags are kept in m_interactionFlags and given back when the mode goes
        // off.
        view->setTextInteractionFlags(Qt::NoTextInteraction);
        // Lets the browser ask whether the character at a position is veiled. The function holds a
        // pointer to this object, so it is removed when the mode is switched off.
        m_browser->ayaWordHidden = [this](int position) { return m_veil.isHidden(position); };
        memoriseModePanel->show();
        memoriseModePanel->raise();
        coverAya();
    } else {
        // The recitation is stopped before the veil is lifted, while the words it may refer to are
        // still there.
        m_recitation->stop();
        m_veil.lift();
        view->setTextInteractionFlags(Qt::TextInteractionFlags(m_interactionFlags));
        m_browser->ayaWordHidden = nullptr;
        memoriseModePanel->hide();
        // Leaving the mode ends a review for good. The list is cleared before the status is
        // updated, so the counter and the next button go too.
        m_review.clear();
        m_reviewIndex = -1;
        updateReviewStatus();
    }
}

void MemoriseMode::ayaShown()
{
    if (!m_on)
        return;
    if (currentAya() == m_shownAya) {
        // The same aya shown again (the window came back to the front): as it was.
        const int revealed = m_veil.revealedCount();
        const bool hint = m_veil.hint();
        // cover() sets the revealed count and the hint back to their start, which is why both were
        // read before it. With three words open before, three calls of revealNext() open the same
        // three again.
        m_veil.cover();
        for (int i = 0; i < revealed; ++i)
            m_veil.revealNext();
        m_veil.setHint(hint);
        return;
    }
    coverAya();
}

// Starts a fresh trial: the typed answer, the marking and the score belong to the aya before and
// are emptied. m_shownAya is set here so that ayaShown() can tell a repeated filling from a new
// aya.
void MemoriseMode::coverAya()
{
    m_shownAya = currentAya();
    m_veil.cover();
    memoriseAnswer->clear();
    memoriseResult->clear();
    memoriseScore->clear();
    m_lastCheck = {};
    showPreviousAya();
}

// Runs on the check box and on each newly covered aya. The text stays empty, and the label hidden,
// when the box is off, the table is closed or there is no earlier aya in the same sura.
void MemoriseMode::showPreviousAya()
{
    QString text;
    const Table* t = AllData ? AllData->QrTable : nullptr;
    if (showPrevious->isChecked() && t && t->isOpen() && t->recNo() >= 2) {
        // recNo() counts from one and rows from zero, so the current row is recNo() - 1 and the
        // one before it recNo() - 2. At record 12 this reads row 10.
        const int row = t->recNo() - 2;
        const auto [sura, aya] = currentAya();
        // The row before may belong to another sura, so both numbers are checked. For aya 1 the
        // row would need aya 0, and nothing is shown.
        if (fieldAt(t, row, "SouraNum").toInt() == sura && fieldAt(t, row, "AyaNum").toInt() == aya - 1)
            text = fieldAt(t, row, "Ayat").trimmed();
    }
    // A long aya is cut at its start: its last words lead into the hidden one.
    const QFontMetrics metrics(previousAya->font());
    // The room is two lines of the label less 60 pixels: with a width of 751 that is 2 * 751 - 60
    // = 1442.
    const int room = 2 * previousAya->width() - 60;
    if (metrics.horizontalAdvance(text) > room) {
        QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        // The ellipsis is measured along with the words, as it takes room too. The last word is
        // kept even if it is too wide alone, so the loop ends with some text left.
        while (words.size() > 1 && metrics.horizontalAdvance(QStringLiteral("… ") + words.join(u' ')) > room)
            words.removeFirst();
        text = QStringLiteral("… ") + words.join(u' ');
    }
    previousAya->setText(text);
    previousAya->setVisible(!text.isEmpty());
}

void MemoriseMode::revealNextWord()
{
    if (m_on)
        m_veil.revealNext();
}

void MemoriseMode::revealWholeAya()
{
    if (m_on)
        m_veil.revealAll();
}

void MemoriseMode::toggleHint()
{
    if (m_on)
        m_veil.setHint(!m_veil.hint());
}

// Compares the typed text with the aya, shows the marking, opens the aya and records the result.
// Each press records a test of its own, so checking the same answer twice leaves two events.
void MemoriseMode::checkAnswer()
{
    if (!m_on)
        return;
    // The veil changes only formats, so plainText() gives the whole aya even while its words are
    // hidden.
    const AnswerCheck check = AnswerCheck::compare(m_browser->rtfAyatBrowser->plainText(),
        memoriseAnswer->text(), memoriseWithMarks->isChecked());
    m_lastCheck = check;
    showCheck(check);
    m_veil.revealAll();
    // An aya without words to compare gives a total of 0 and is not recorded.
    if (check.total > 0)
        record(MemoriseEvent::Test, check.right, check.total);
}

// Writes the words in the order of the check, each in the colour of its kind. A wrong word is
// struck out and followed by the expected one in brackets, so writing "a" for "b" appears as a
// struck a and then (b).
void MemoriseMode::showCheck(const AnswerCheck& check)
{
    memoriseScore->setText(
        QStringLiteral("%1 من %2").arg(arabicIndicNumber(check.right), arabicIndicNumber(check.total)));
    memoriseResult->clear();
    QTextCursor c(memoriseResult->document());
    QTextBlockFormat block;
    block.setLayoutDirection(Qt::RightToLeft);
    block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    c.setBlockFormat(block);
    auto put = [&c](const QString& text, const QColor& colour, bool strike = false, bool small = false) {
        QTextCharFormat f;
        f.setForeground(colour);
        f.setFontStrikeOut(strike);
        if (small)
            f.setFontPointSize(
                c.charFormat().fontPointSize() > 0 ? c.charFormat().fontPointSize() * 0.8 : 12);
        c.insertText(text, f);
    };
    bool first = true;
    for (const CheckedWord& w : check.words) {
        // The space is put before each word but the first, in a format of its own, so the
        // strike-out of a word does not run on into the gap.
        if (!first)
            put(QStringLiteral(" "), ink());
        first = false;
        switch (w.kind) {
        case CheckedWord::Right:
            put(w.written, rightColour());
            break;
        case CheckedWord::Wrong:
            put(w.written, wrongColour(), true);
            put(QStringLiteral(" (") + w.expected + u')', rightColour());
            break;
        case CheckedWord::Missing:
            put(QStringLiteral("[") + w.expected + u']', missingColour());
            break;
        case CheckedWord::Extra:
            put(w.written, extraColour(), true);
            break;
        }
    }
    memoriseResult->setToolTip(
        QStringLiteral("أخضر: صحيحة · أحمر: خطأ وبجانبها الصواب · بين معقوفين: ناقصة · برتقالي: زائدة"));
    // The marking colours are day colours: at night they turn as every text's.
    NightLook::applyTo(memoriseResult);
}

// Stores one event for the current aya and then decides what the reader sees next. Without a valid
// aya it returns before anything is stored or announced.
void MemoriseMode::record(MemoriseEvent::Kind kind, int right, int words)
{
    const AyaKey aya = currentAya();
    if (aya.first < 1 || aya.second < 1)
        return;
    const QDateTime now = m_clock();
    // The time is cut to whole seconds: 10:15:42.730 is stored as 10:15:42.
    MemoriseEvent e { now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()), kind,
        right, words };
    if (!records().add(aya.first, aya.second, e))
        Dialogs::showMessage(records().message(), m_browser);
    emit recorded(aya.first, aya.second);
    if (m_window && m_window->isVisible())
        m_window->refresh();
    // After a test the marking has to stay readable. Moving on to the next aya would clear it
    // through coverAya(), so a test stops here even during a review.
    if (kind == MemoriseEvent::Test)
        return;
    // In a review the answer leads straight to the next aya. Outside one the aya is opened, and
    // the status line confirms what was recorded.
    if (isReviewing()) {
        stepReview();
    } else {
        m_veil.revealAll();
        updateReviewStatus(
            kind == MemoriseEvent::Knew ? QStringLiteral("سجلت: حفظتها") : QStringLiteral("سجلت: لم أحفظها"));
    }
}

// Replaces any review under way. An empty list ends it with a note and leaves the mode as it was,
// on or off.
void MemoriseMode::startReview(const QList<AyaKey>& ayas)
{
    m_review = ayas;
    m_reviewIndex = -1;
    if (ayas.isEmpty()) {
        updateReviewStatus(QStringLiteral("لا آيات للمراجعة اليوم"));
        return;
    }
    // The mode is switched on before goTo(), which covers the aya only while the mode is on.
    setOn(true);
    m_reviewIndex = 0;
    m_browser->show();
    m_browser->raise();
    goTo(m_review.first());
    updateReviewStatus();
}

// Moves to the next aya of the review. With three ayas the index runs 0, 1, 2; the step to 3 ends
// the review, opens the last aya and leaves the closing note.
void MemoriseMode::stepReview()
{
    if (!isReviewing())
        return;
    ++m_reviewIndex;
    if (m_reviewIndex >= m_review.size()) {
        // Cleared before the status is updated, so that the note is shown there and not the
        // counter.
        m_review.clear();
        m_reviewIndex = -1;
        m_veil.revealAll();
        updateReviewStatus(QStringLiteral("انتهت مراجعة اليوم"));
        return;
    }
    goTo(m_review[m_reviewIndex]);
    updateReviewStatus();
}

// The note appears only outside a review; during one the counter takes its place. Index 1 in a
// list of five reads as 2 of 5.
void MemoriseMode::updateReviewStatus(const QString& note)
{
    reviewNext->setVisible(isReviewing());
    if (isReviewing()) {
        reviewStatus->setText(
            QStringLiteral("المراجعة: %1 من %2")
                .arg(arabicIndicNumber(m_reviewIndex + 1), arabicIndicNumber(int(m_review.size()))));
    } else {
        reviewStatus->setText(note);
    }
}

bool MemoriseMode::goTo(const AyaKey& aya)
{
    // Aya numbers start again in each sura, so the row is looked up by both numbers. The tests run
    // from left to right, and without the store or with a closed table the lookup is not tried and
    // the result is false.
    const bool found = AllData && AllData->QrTable->isOpen()
        && AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { aya.first, aya.second });
    // Hidden afresh even when the browser stood on that aya already.
    if (m_on)
        coverAya();
    return found;
}

// Opens the browser on one aya with the mode on, without making a review of it. As in
// startReview(), the mode has to be on before goTo() so that the aya comes up covered.
void MemoriseMode::showHidden(const AyaKey& aya)
{
    setOn(true);
    m_browser->show();
    m_browser->raise();
    goTo(aya);
}

// The records window is made at the first request and the same one is given afterwards. It belongs
// to this object, whose destructor deletes it.
TFrmMemorise* MemoriseMode::window()
{
    if (!m_window)
        m_window = new TFrmMemorise(this);
    return m_window;
}

// Installed on the application, so it sees the events of all objects in the program while the mode
// is on. It must let everything pass except the plain reveal keys pressed in the browser.
bool MemoriseMode::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_on)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Qt may offer a key press to objects that are not widgets first; those pass through. Other
    // windows, the records window among them, keep their own keys, and so do line edits, where the
    // answer is typed with spaces and finished with Enter.
    if (!widget || widget->window() != m_browser || qobject_cast<QLineEdit*>(widget))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries the keypad modifier and is accepted. Combinations with Ctrl,
    // Alt or Shift are left to others.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return QObject::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Space:
        revealNextWord();
        // Returning true ends the event here, so a focused button is not pressed by the same key.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        revealWholeAya();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
