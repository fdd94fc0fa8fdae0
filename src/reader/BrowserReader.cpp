/*
 * Ties the aya cursor of the browser to the notes, bookmarks and history on disk. A scroll of the
 * aya table reaches ayaMoved, which saves the edited note of the aya being left, tells the history
 * of a jump, and then loads the note and marks of the new aya. Buttons and keys share the same
 * slots, which change a store, save it and redraw the marks from it. The text in the editor
 * belongs to m_place, so saveNote has to run before m_place changes. Short-lived flags tell the
 * handlers whether a change came from the reader or from this code.
 */
#include "reader/BrowserReader.h"

#include "browser/BrowserKeys.h"
#include "browser/BrowserLook.h"
#include "browser/TFrmBrowser.h"
#include "platform/table/Dataset.h"
#include "platform/widgets/CalmPanel.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GlassButton.h"
#include "reader/Shortcuts.h"
#include "reader/UserData.h"
#include "store/TAllData.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>

using namespace BrowserLook;

namespace {

// Set by the constructor and cleared by the destructor; it does not own the object. A later
// instance takes the place of an earlier one.
BrowserReader* theReader = nullptr;

// A small round badge on the corner of the aya number: the bookmark's colour, or a folded leaf
// for a note.
class AyaMark : public QWidget {
public:
    enum Kind { BookmarkBadge, NoteBadge };
    AyaMark(Kind kind, QWidget* parent)
        : QWidget(parent)
        , m_kind(kind)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // Hidden until refreshMarks finds a note or a bookmark on the current aya.
        hide();
    }
    void setColour(const QColor& c)
    {
        m_colour = c;
        update();
    }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half of the 1.5 wide outline, 0.75, falls outside the ellipse, so an inset of 1 keeps it
        // from being clipped. A 14 by 14 badge gets a 12 by 12 ellipse.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(QColor(255, 251, 238), 1.5));
        p.setBrush(m_colour);
        p.drawEllipse(r);
        if (m_kind == NoteBadge) {
            // Two short lines of writing on the badge.
            p.setPen(QPen(QColor(255, 251, 238), 1.2));
            // On a 14 by 14 badge the centre is (7, 7): the upper line runs from x 4 to 10 at y
            // 5.5, the shorter lower one from x 4 to 8.5 at y 8.5.
            const qreal cx = r.center().x(), cy = r.center().y();
            p.drawLine(QPointF(cx - 3, cy - 1.5), QPointF(cx + 3, cy - 1.5));
            p.drawLine(QPointF(cx - 3, cy + 1.5), QPointF(cx + 1.5, cy + 1.5));
        }
    }

private:
    Kind m_kind;
    // The note badge keeps this colour; refreshMarks sets a colour on the bookmark badge alone.
    QColor m_colour = QColor(40, 110, 60);
};

// Reads the place from the table's current row. With no table, or a closed or empty one, it
// returns a default place and leaves `id` untouched, so the caller must give `id` a value first,
// as ayaMoved does with 0.
AyaPlace currentPlace(const Dataset* ayas, int* id = nullptr)
{
    if (!ayas || !ayas->isOpen() || ayas->isEmpty())
        return {};
    if (id)
        *id = TAllData::fieldText(ayas, QStringLiteral("id")).toInt();
    return { TAllData::fieldText(ayas, QStringLiteral("SouraNum")).toInt(),
        TAllData::fieldText(ayas, QStringLiteral("AyaNum")).toInt() };
}

} // namespace

BrowserReader* BrowserReader::instance() { return theReader; }

// The order matters: the stores are loaded first, then the controls are built, and only then does
// ayaMoved run, which reads the stores and writes to the controls without checking the pointers.
// The browser is the QObject parent and so deletes this object.
BrowserReader::BrowserReader(TFrmBrowser* browser, Dataset* ayas)
    : QObject(browser)
    , m_browser(browser)
    , m_ayas(ayas)
    , m_notes(UserData::filePath(QStringLiteral("notes.json")))
    , m_bookmarks(UserData::filePath(QStringLiteral("bookmarks.json")))
    , m_history(UserData::filePath(QStringLiteral("history.json")))
{
    setObjectName(QStringLiteral("BrowserReader"));
    theReader = this;
    // The messages are only collected here; they are shown once the browser has appeared.
    for (const QString& message : { m_notes.load(), m_bookmarks.load(), m_history.load() }) {
        if (!message.isEmpty())
            m_loadMessages << message;
    }
    buildControls();
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &BrowserReader::saveNote);
    if (m_ayas)
        connect(m_ayas, &Dataset::afterScroll, this, &BrowserReader::ayaMoved);
    m_browser->installEventFilter(this);
    // Takes up the aya the table already stands on. m_recording is still false, so this first
    // placement does not enter the history as a jump.
    ayaMoved();
}

BrowserReader::~BrowserReader()
{
    // With a change pending this reads noteEdit and redraws the badges, so those widgets must
    // still exist at this point.
    saveNote();
    if (theReader == this)
        theReader = nullptr;
}

// Creates the controls at fixed pixel positions. It must run once, before anything that calls
// ayaMoved or refreshMarks.
void BrowserReader::buildControls()
{
    TFrmBrowser* b = m_browser;
    // Takes the parent as an argument because two of the buttons sit in the note pane; `button`
    // below fixes it to the browser.
    auto buttonOn = [](QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                        const QString& hint, const char16_t* key) {
        auto* button = makeButton<GlassButton>(parent, name, caption, geometry);
        button->setToolTip(hint);
        Shortcuts::showInHint(button, key);
        return button;
    };
    auto button = [b, buttonOn](const char* name, const QString& caption, const QRect& geometry,
                      const QString& hint,
                      const char16_t* key) { return buttonOn(b, name, caption, geometry, hint, key); };
    // The strip above the header, right to left: back, forward, bookmark, note; then the page view
    // and the translation choice. It has no room for more: the two windows open from the note
    // pane's head and by their keys.
    const QFont symbols = arabicFont(QStringLiteral("DejaVu Sans"), 14, true);
    historyBack = button("historyBack", QStringLiteral("→"), QRect(678, 4, 24, 22), QStringLiteral("رجوع"),
        u"historyBack");
    historyForward = button("historyForward", QStringLiteral("←"), QRect(652, 4, 24, 22),
        QStringLiteral("تقدم"), u"historyForward");
    bookmarkToggle = button("bookmarkToggle", QStringLiteral("☆"), QRect(626, 4, 24, 22),
        QStringLiteral("علامة على الآية"), u"bookmark");
    for (QAbstractButton* sym : { historyBack, historyForward, bookmarkToggle })
        sym->setFont(symbols);
    bookmarkToggle->setCheckable(true);
    noteToggle = button("noteToggle", QStringLiteral("ملاحظة"), QRect(570, 4, 52, 22),
        QStringLiteral("ملاحظة على الآية"), u"note");
    noteToggle->setCheckable(true);
    connect(historyBack, &QAbstractButton::clicked, this, &BrowserReader::goBack);
    connect(historyForward, &QAbstractButton::clicked, this, &BrowserReader::goForward);
    connect(bookmarkToggle, &QAbstractButton::clicked, this, &BrowserReader::toggleBookmark);
    connect(noteToggle, &QAbstractButton::clicked, this, &BrowserReader::toggleNotePane);

    BrowserKeys::addCommand(b, u"historyBack", [this] { goBack(); });
    BrowserKeys::addCommand(b, u"historyForward", [this] { goForward(); });
    BrowserKeys::addCommand(b, u"bookmark", [this] { toggleBookmark(); });
    BrowserKeys::addCommand(b, u"note", [this] { toggleNotePane(); });

    // Badges on the corners of the aya number.
    auto* bookmark = new AyaMark(AyaMark::BookmarkBadge, b);
    bookmark->setObjectName(QStringLiteral("bookmarkMark"));
    bookmark->setGeometry(354, 32, 14, 14);
    bookmarkMark = bookmark;
    auto* note = new AyaMark(AyaMark::NoteBadge, b);
    note->setObjectName(QStringLiteral("noteMark"));
    note->setGeometry(410, 32, 14, 14);
    note->setToolTip(QStringLiteral("للآية ملاحظة"));
    noteMark = note;

    // The note pane over the left of the page control, so that the aya and its tabs stay in view.
    auto* pane = new CalmPanel(b);
    pane->setObjectName(QStringLiteral("notePane"));
    pane->setGeometry(10, 253, 400, 295);
    notePane = pane;
    noteTitle = new QLabel(pane);
    noteTitle->setObjectName(QStringLiteral("noteTitle"));
    noteTitle->setGeometry(146, 8, 214, 28);
    noteTitle->setAlignment(Qt::AlignCenter);
    noteTitle->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16, true));
    setTextColour(noteTitle, maroon());
    noteClose = makeButton<GlassButton>(pane, "noteClose", QStringLiteral("X"), QRect(364, 10, 26, 22));
    // The windows of every note and every bookmark, at the head's other end.
    notesWindowButton = buttonOn(pane, "notesWindowButton", QStringLiteral("الملاحظات"),
        QRect(10, 10, 70, 22), QStringLiteral("كل الملاحظات"), u"notesWindow");
    bookmarksWindowButton = buttonOn(pane, "bookmarksWindowButton", QStringLiteral("العلامات"),
        QRect(84, 10, 58, 22), QStringLiteral("كل العلامات"), u"bookmarksWindow");
    // The X can be clicked only while the pane is open, so the toggle always closes it here, with
    // the same save as the other ways.
    connect(noteClose, &QAbstractButton::clicked, this, &BrowserReader::toggleNotePane);
    noteEdit = new QPlainTextEdit(pane);
    noteEdit->setObjectName(QStringLiteral("noteEdit"));
    noteEdit->setGeometry(12, 42, 376, 240);
    noteEdit->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 17));
    noteEdit->setPlaceholderText(QStringLiteral("اكتب هنا ما تتدبره في هذه الآية؛ يحفظ وحده"));
    noteEdit->setLayoutDirection(Qt::RightToLeft);
    QPalette pal = noteEdit->palette();
    pal.setColor(QPalette::Base, pageColour());
    pal.setColor(QPalette::Text, Qt::black);
    noteEdit->setPalette(pal);
    calmScrollBars(noteEdit);
    connect(noteEdit, &QPlainTextEdit::textChanged, this, &BrowserReader::noteEdited);
    // Without an explicit hide the pane would appear together with the browser.
    pane->hide();
}

void BrowserReader::showLoadMessages()
{
    if (m_messagesShown || m_loadMessages.isEmpty())
        return;
    // Set before the dialog opens, so that another Show event arriving meanwhile cannot bring up a
    // second one.
    m_messagesShown = true;
    Dialogs::showMessage(m_loadMessages.join(QStringLiteral("\n\n")), m_browser);
}

// Only watches: the base class returns false, so the browser still handles the events itself.
bool BrowserReader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_browser) {
        if (event->type() == QEvent::Show) {
            m_recording = true;
            // The zero timer waits for the event loop, so the dialog does not open from inside the
            // handling of the Show event.
            QTimer::singleShot(0, this, &BrowserReader::showLoadMessages);
        } else if (event->type() == QEvent::Hide) {
            saveNote();
        }
    }
    return QObject::eventFilter(watched, event);
}

void BrowserReader::ayaMoved()
{
    // A scan of the aya table with its controls suspended is not the reader's move.
    if (m_ayas && m_ayas->controlsDisabled())
        return;
    int id = 0;
    const AyaPlace now = currentPlace(m_ayas, &id);
    // The table may report the aya it already stood on. The editor is then left alone, so typing
    // that is not yet saved stays in place.
    if (now == m_place) {
        refreshMarks();
        return;
    }
    // Must come before m_place changes, or the old aya's text would be stored under the new aya.
    saveNote();
    // Reading on to the next or the previous aya is not a jump.
    const bool step = !m_jumpAsked && m_placeId > 0 && id > 0 && qAbs(id - m_placeId) == 1;
    // From id 300 to 301 is a step and is not recorded; 300 to 310 is a jump, and so is 300 to 301
    // when goTo asked for it. Moves by back and forward are left out because the history has
    // already moved its own position, and recording them would drop the places ahead.
    if (m_recording && !m_walkingHistory && !step && m_place.isValid() && now.isValid()) {
        m_history.jumped(m_place, now);
        saveHistory();
    }
    m_place = now;
    m_placeId = id;
    // setPlainText emits textChanged at once; without the flag noteEdited would take the loaded
    // text for the reader's typing.
    m_loadingNote = true;
    noteEdit->setPlainText(m_notes.text(now));
    m_loadingNote = false;
    noteTitle->setText(now.isValid() ? QStringLiteral("ملاحظة على ") + now.heading() : QString());
    refreshMarks();
}

void BrowserReader::noteEdited()
{
    if (m_loadingNote)
        return;
    // With the first key at 0 ms and more at 300 and 600, the note is written at about 700; a key
    // at 800 then starts the next wait.
    m_noteDirty = true;
    // Not restarted by further keys: a long spell of typing is still written every interval.
    if (!m_saveTimer.isActive())
        m_saveTimer.start();
}

// Called by the timer, on a move to another aya, when the pane or the browser is hidden, and at
// destruction. Without a pending change it does no more than stop the timer.
void BrowserReader::saveNote()
{
    m_saveTimer.stop();
    if (!m_noteDirty)
        return;
    m_noteDirty = false;
    // False when the store already holds this text, for instance after typing and undoing; then
    // neither the file nor the listeners are touched. An emptied editor removes the note.
    if (!m_notes.setText(m_place, noteEdit->toPlainText()))
        return;
    QString error;
    // A failed write is only logged. The text stays in m_notes and goes out with the next save
    // that succeeds.
    if (!m_notes.save(&error))
        qWarning("notes not saved: %s", qUtf8Printable(error));
    refreshMarks();
    emit notesChanged();
}

// Drops whatever is pending in the editor, since saving it later would overwrite the stored text.
// A caller that wants to keep it must call saveNote before changing the store.
void BrowserReader::reloadNote()
{
    m_saveTimer.stop();
    m_noteDirty = false;
    m_loadingNote = true;
    noteEdit->setPlainText(m_notes.text(m_place));
    m_loadingNote = false;
    refreshMarks();
}

void BrowserReader::saveHistory()
{
    QString error;
    if (!m_history.save(&error))
        qWarning("history not saved: %s", qUtf8Printable(error));
}

void BrowserReader::saveBookmarks()
{
    QString error;
    if (!m_bookmarks.save(&error))
        qWarning("bookmarks not saved: %s", qUtf8Printable(error));
    // Runs even when the write failed, because the marks follow the store in memory and not the
    // file.
    refreshMarks();
    emit bookmarksChanged();
}

// Derives badges and buttons from m_place and the stores and changes no store, so it can be called
// repeatedly.
void BrowserReader::refreshMarks()
{
    const bool hasNote = m_notes.has(m_place);
    noteMark->setVisible(hasNote);
    // The hint is the note's first line, cut to 80 characters.
    if (hasNote)
        noteMark->setToolTip(m_notes.text(m_place).section(u'\n', 0, 0).left(80));
    const bool marked = m_bookmarks.has(m_place);
    bookmarkMark->setVisible(marked);
    if (marked) {
        const Bookmark b = m_bookmarks.at(m_place);
        // The cast relies on buildControls having put an AyaMark into bookmarkMark, which is
        // declared as a plain QWidget.
        static_cast<AyaMark*>(bookmarkMark)->setColour(BookmarkStore::colour(b.colour));
        bookmarkMark->setToolTip(b.name);
    }
    // A click has already flipped the button while the key has not; setting it from the store is
    // right for both. setChecked does not emit clicked, so toggleBookmark is not called again.
    bookmarkToggle->setChecked(marked);
    bookmarkToggle->setText(marked ? QStringLiteral("★") : QStringLiteral("☆"));
    historyBack->setEnabled(m_history.canGoBack());
    historyForward->setEnabled(m_history.canGoForward());
    noteMark->raise();
    bookmarkMark->raise();
}

void BrowserReader::toggleNotePane()
{
    // isHidden asks about the pane's own state; isVisible would also be false whenever the browser
    // itself is hidden.
    if (notePane->isHidden()) {
        notePane->raise();
        notePane->show();
        noteEdit->setFocus();
    } else {
        saveNote();
        notePane->hide();
    }
    noteToggle->setChecked(!notePane->isHidden());
}

void BrowserReader::toggleBookmark()
{
    if (!m_place.isValid())
        return;
    m_bookmarks.toggle(m_place);
    saveBookmarks();
}

void BrowserReader::goTo(AyaPlace place)
{
    if (m_ayas && m_ayas->isOpen() && place.isValid()) {
        // Raised only during locate, so it marks just the ayaMoved that afterScroll triggers
        // within that call.
        m_jumpAsked = true;
        m_ayas->locate(QStringLiteral("SouraNum;AyaNum"), { place.sura, place.aya });
        m_jumpAsked = false;
    }
}

void BrowserReader::goBack()
{
    const std::optional<AyaPlace> to = m_history.back(m_place);
    if (!to)
        return;
    // goTo also sets m_jumpAsked, but ayaMoved records nothing while this flag is up.
    m_walkingHistory = true;
    goTo(*to);
    m_walkingHistory = false;
    saveHistory();
    // The position in the history has changed even if the cursor did not move, so the two arrows
    // are refreshed here as well.
    refreshMarks();
}

void BrowserReader::goForward()
{
    const std::optional<AyaPlace> to = m_history.forward(m_place);
    if (!to)
        return;
    m_walkingHistory = true;
    goTo(*to);
    m_walkingHistory = false;
    // Saved after the move so that the file holds the new position, as in goBack.
    saveHistory();
    refreshMarks();
}
