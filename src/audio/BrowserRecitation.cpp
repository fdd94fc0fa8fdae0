/*
 * Recites ayat and poem verses for the browser window from sound files, guided by tables whose
 * rows name a file and a millisecond range in it. Choosing a reciter sets only ReciterCode and the
 * label; the next aya play turns the code into SoundFolder and reopens SoundTb there. SoundTb
 * follows the aya cursor, so its current row is the segment to play. When the player sends its
 * notice, RepeatAya and ContinuousPlay decide what follows, and PlayKind tells an aya play (1)
 * from a verse play (2). A notice uses up its request, so it must be requested again.
 */
#include "audio/BrowserRecitation.h"

#include "audio/PoemVerse.h"
#include "audio/Reciters.h"
#include "browser/TFrmBrowser.h"
#include "platform/media/MediaError.h"
#include "platform/media/MediaPlayer.h"
#include "platform/richtext/DBRichView.h"
#include "platform/table/PathResolver.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/widgets/Dialogs.h"
#include "recitation/ReciterSegments.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"
#include "store/StartDirectory.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QtDebug>

namespace {

const QString labelPrefix = QStringLiteral("قراءة صوتية :  ");
const QString noSegmentText = QStringLiteral("القراءة المطلوبة غير متوفرة");
const QString fileMissingText = QStringLiteral("لم يتم العثور على الملف الصوتي");
const QString fallbackText = QStringLiteral(
    "القراءة المختارة غير متوفرة .. سيتم التحول إلى قراءة حفص عن عاصم");
// Reciter 18 is recorded in sura 2 with the assimilation of the other riwaya of Ya'qub.
const QString reciter18InSura2 = QStringLiteral("روح عن يعقوب بقصر المنفصل والإدغام");

using ReciterSlot = void (BrowserRecitation::*)();

// Maps a reciter number to its menu slot, which is named N plus the number and five: 4 gives
// N9Click and 19 gives N24Click. There is no case for 5, so it gives nullptr like a number out of
// range; a new reciter needs a case here as well as a slot.
ReciterSlot reciterSlot(int number)
{
    switch (number) {
    case 0:
        return &BrowserRecitation::N5Click;
    case 1:
        return &BrowserRecitation::N6Click;
    case 2:
        return &BrowserRecitation::N7Click;
    case 3:
        return &BrowserRecitation::N8Click;
    case 4:
        return &BrowserRecitation::N9Click;
    case 6:
        return &BrowserRecitation::N11Click;
    case 7:
        return &BrowserRecitation::N12Click;
    case 8:
        return &BrowserRecitation::N13Click;
    case 9:
        return &BrowserRecitation::N14Click;
    case 10:
        return &BrowserRecitation::N15Click;
    case 11:
        return &BrowserRecitation::N16Click;
    case 12:
        return &BrowserRecitation::N17Click;
    case 13:
        return &BrowserRecitation::N18Click;
    case 14:
        return &BrowserRecitation::N19Click;
    case 15:
        return &BrowserRecitation::N20Click;
    case 16:
        return &BrowserRecitation::N21Click;
    case 17:
        return &BrowserRecitation::N22Click;
    case 18:
        return &BrowserRecitation::N23Click;
    case 19:
        return &BrowserRecitation::N24Click;
    default:
        return nullptr;
    }
}

// A stored segment file is a bare name inside its folder; anything that would lead out of
// the folder is taken as a file that is not there.
bool isBareFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..";
}

// An empty result is the one sign for a name that is not bare, a file that is not found and a path
// that is a folder, so callers test only for emptiness.
QString existingFile(const QString& folder, const QString& name)
{
    if (!isBareFileName(name))
        return {};
    const QString found = PathResolver::find(folder, name);
    return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

// Gives 0 for a closed or empty table, so that callers can read a position without first checking
// that there is a current row.
qint64 integerField(const Table* table, const char* field)
{
    if (!table->isOpen() || table->isEmpty())
        return 0;
    return table->fieldByName(QString::fromLatin1(field)).asInt64();
}

QString textField(const Table* table, const char* field)
{
    if (!table->isOpen() || table->isEmpty())
        return {};
    return table->fieldByName(QString::fromLatin1(field)).asString();
}

} // namespace

BrowserRecitation::BrowserRecitation(TFrmBrowser* browser)
    : QObject(browser)
    , m_browser(browser)
{
    setObjectName(QStringLiteral("Recitation"));

    MediaPlayer1 = new MediaPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    // The whole course of a recitation after its start hangs on this connection: repeating, moving
    // on and resetting the buttons happen in the notice handler.
    connect(MediaPlayer1, &MediaPlayer::notify, this, &BrowserRecitation::MediaPlayer1Notify);

    SoundTb = new Table(this);
    SoundTb->setObjectName(QStringLiteral("SoundTb"));
    SoundTb->setTableName(QStringLiteral("QrRead.DAT"));
    SoundTb->setSchema(contentSchema(u"QrRead.DAT"));
    // The index begins with the sura and aya that followAyaCursor() later links to the aya cursor.
    SoundTb->setIndexName(QStringLiteral("SouraAyaNum"));

    Mtoontbl = new Table(this);
    Mtoontbl->setObjectName(QStringLiteral("Mtoontbl"));
    Mtoontbl->setTableName(QStringLiteral("MRead.DAT"));
    Mtoontbl->setSchema(contentSchema(u"MRead.DAT"));

    // The menu must exist before InitReciters() runs, because that looks up the reciter items by
    // number and uses them without a null check.
    buildMenu();
    connectControls();
    InitReciters();
}

BrowserRecitation::~BrowserRecitation()
{
    // The player may still be running; nothing may answer its notice once we are gone.
    MediaPlayer1->disconnect(this);
    MediaPlayer1->stop();
}

// Finds the object by the name the constructor gave it and only among the direct children, so
// renaming it or giving it another parent makes this return nullptr.
BrowserRecitation* BrowserRecitation::of(const QObject* browser)
{
    if (!browser)
        return nullptr;
    return browser->findChild<BrowserRecitation*>(QStringLiteral("Recitation"), Qt::FindDirectChildrenOnly);
}

void BrowserRecitation::buildMenu()
{
    QMenu* menu = m_browser->PopupMenu2;
    menu->setLayoutDirection(Qt::RightToLeft);

    m_reciterMenu = new QMenu(QStringLiteral("اختيـــــــــار القــــراءة"), menu);
    m_reciterMenu->setObjectName(QStringLiteral("N50Menu"));
    m_reciterMenu->setLayoutDirection(Qt::RightToLeft);
    N50 = m_reciterMenu->menuAction();
    N50->setObjectName(QStringLiteral("N50"));
    menu->addAction(N50);

    int group = 0;
    // A separator goes in wherever the group changes. Starting from group 0 keeps one from
    // appearing above the first item: groups 1, 1, 2 give a single separator, before the third
    // item.
    for (const ReciterItem& item : reciterItems()) {
        if (group != 0 && item.group != group)
            m_reciterMenu->addSeparator();
        group = item.group;
        auto* action = new QAction(item.caption, m_reciterMenu);
        action->setObjectName(reciterItemName(item.number));
        connect(action, &QAction::triggered, this, reciterSlot(item.number));
        m_reciterMenu->addAction(action);
        m_reciterItems.insert(item.number, action);
    }
    // The list is rebuilt on every opening of the submenu, so a recitation added while the program
    // runs appears without a restart.
    connect(m_reciterMenu, &QMenu::aboutToShow, this, &BrowserRecitation::refreshExtraReciters);

    menu->addSeparator();
    auto command = [&](const char* name, const QString& text, void (BrowserRecitation::*slot)()) {
        auto* action = new QAction(text, menu);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        menu->addAction(action);
        return action;
    };
    MenuItem1 = command("MenuItem1", QStringLiteral("قراءة الآية الحالية فقط        "),
        &BrowserRecitation::MenuItem1Click);
    N26 = command("N26", QStringLiteral("قراءة الآية الحالية فقط مع التكرار      "),
        &BrowserRecitation::N26Click);
    MenuItem2 = command("MenuItem2", QStringLiteral("قراءة متتابعـــــــــــــة"),
        &BrowserRecitation::MenuItem2Click);
    MenuItem3 = command("MenuItem3", QStringLiteral("توقــــــف                  "),
        &BrowserRecitation::MenuItem3Click);
}

void BrowserRecitation::connectControls()
{
    const std::pair<QAbstractButton*, void (BrowserRecitation::*)()> buttons[] = {
        { m_browser->btn4, &BrowserRecitation::btn4Click },
        { m_browser->btn3, &BrowserRecitation::btn3Click },
        { m_browser->btn1, &BrowserRecitation::btn1Click },
        { m_browser->btn2, &BrowserRecitation::btn2Click },
        // The browser hides the poem panel; the verse being recited ends with it.
        { m_browser->AdvGlassButton9, &BrowserRecitation::AdvGlassButton9Click },
    };
    for (const auto& [button, slot] : buttons)
        connect(button, &QAbstractButton::clicked, this, slot);
}

QAction* BrowserRecitation::reciterItem(int number) const { return m_reciterItems.value(number); }

// The code is kept as the action's data when refreshExtraReciters() builds it. The actions are
// deleted at the next opening of the submenu, so the returned pointer must not be kept.
QAction* BrowserRecitation::extraReciterItem(const QString& code) const
{
    for (QAction* item : m_extraItems)
        if (item->data().toString() == code)
            return item;
    return nullptr;
}

QString BrowserRecitation::reciterFolder(const QString& code) { return ContentRoot::reciterFolder(code); }

QString BrowserRecitation::poemFolder(const QString& poemCode) { return ContentRoot::poemFolder(poemCode); }

QString BrowserRecitation::AudioFileName(const QString& stored) { return segmentFileName(stored); }

void BrowserRecitation::setLabel(const QString& text) { m_browser->Label10->setText(text); }

// Repainting at once shows the new state even when the caller goes on to open a file or show a
// message before control returns to the event loop.
void BrowserRecitation::setButton(QAbstractButton* button, bool enabled)
{
    button->setEnabled(enabled);
    button->repaint();
}

int BrowserRecitation::currentSura() const
{
    Q_ASSERT(AllData);
    return AllData->CurrentSouraNum;
}

// The table is closed before its folder changes and opened afterwards. A failure is only logged
// here; CurrentSegment() then finds the table closed and answers NoSegment.
void BrowserRecitation::reopenSoundTb(const QString& folder)
{
    SoundTb->close();
    SoundTb->setFolder(folder);
    try {
        SoundTb->open();
    } catch (const StoreError& error) {
        // A folder without its segment table: it stays closed, and every play from it reports
        // that the recitation is not available until another reciter is chosen.
        qWarning().noquote() << "recitation:" << error.message();
    }
}

// Links SoundTb to the aya cursor by sura and aya, which is why CurrentSegment() can read the
// current row without a search. Once the link stands, further calls return at once, so it is cheap
// to call before a play and on a cursor move.
void BrowserRecitation::followAyaCursor()
{
    Q_ASSERT(AllData);
    if (SoundTb->masterSource() == AllData->DataSource1)
        return;
    try {
        SoundTb->setMasterSource(AllData->DataSource1, QStringLiteral("SouraNum;AyaNum"));
    } catch (const StoreError& error) {
        qWarning().noquote() << "recitation:" << error.message();
    }
}

void BrowserRecitation::applyReciterRules(const AyaContext& aya)
{
    // The browser is created before the data module; its segment table starts to follow the
    // aya cursor on the cursor's first move.
    followAyaCursor();
    // The label comes first because the availability check may switch to the default reciter and
    // write that reciter's label, which has to be the last one set.
    UpdateReciterLabel(aya.sura);
    ApplyReciterAvailability(aya.sura);
}

// --- reciters

void BrowserRecitation::InitReciters()
{
    // The start state is the default reciter with its table closed. The table is opened below only
    // if its file exists; otherwise a play reports the recitation as not available.
    ReciterCode = QString::number(defaultReciter);
    SoundFolder = reciterFolder(ReciterCode);
    SoundTb->close();
    SoundTb->setFolder(SoundFolder);
    setLabel(labelPrefix + reciterCaption(defaultReciter));

    QAction* fallback = reciterItem(defaultReciter);
    if (!existingFile(SoundFolder, QStringLiteral("QrRead.dat")).isEmpty()) {
        fallback->setEnabled(true);
        reopenSoundTb(SoundFolder);
        setLabel(labelPrefix + reciterCaption(defaultReciter));
    } else {
        fallback->setEnabled(false);
    }
    // At the start an item is enabled only when its own folder holds a segment table. This holds
    // until the first call of ApplyReciterAvailability(), which then decides by sura alone.
    for (const ReciterItem& item : reciterItems()) {
        const QString folder = reciterFolder(QString::number(item.number));
        reciterItem(item.number)->setEnabled(!existingFile(folder, QStringLiteral("QrRead.dat")).isEmpty());
    }
    // The downloaded recitations beside the choices are read when the menu first opens, not
    // here: the start-up reads no segment table it does not need.
}

void BrowserRecitation::refreshExtraReciters()
{
    // Deleting an action also takes it out of the menu, so the old entries are gone before the new
    // ones are added and none appears twice.
    for (QAction* item : std::as_const(m_extraItems))
        delete item;
    m_extraItems.clear();
    delete m_extraSeparator;
    // Cleared because the function returns early when there are no extra reciters; the next
    // opening would otherwise delete the same separator again.
    m_extraSeparator = nullptr;
    m_extras = ExtraReciters::list();
    if (m_extras.isEmpty())
        return;
    m_extraSeparator = m_reciterMenu->addSeparator();
    for (const ExtraReciter& r : std::as_const(m_extras)) {
        auto* action = new QAction(r.caption, m_reciterMenu);
        action->setObjectName(QStringLiteral("reciter-") + r.code);
        action->setData(r.code);
        // The code is captured by value, since r refers into m_extras, which is replaced at the
        // next opening. chooseExtraReciter() looks the code up again in the list of that moment.
        connect(action, &QAction::triggered, this, [this, code = r.code] { chooseExtraReciter(code); });
        m_reciterMenu->addAction(action);
        m_extraItems << action;
    }
    applyExtraAvailability();
}

void BrowserRecitation::applyExtraAvailability()
{
    // Before the first move every one is offered, as the nineteen are.
    for (QAction* item : std::as_const(m_extraItems)) {
        const ExtraReciter* r = ExtraReciters::find(m_extras, item->data().toString());
        // Once a sura is known, an item is enabled only if its reciter is still in the list and
        // has that sura.
        item->setEnabled(m_sura <= 0 || (r && r->has(m_sura)));
    }
}

// Changes only the choice and the label. What is playing goes on, and SoundTb stays on the old
// folder until EnsureSoundFolder() runs at the next aya play. A code no longer in the list changes
// nothing.
void BrowserRecitation::chooseExtraReciter(const QString& code)
{
    const ExtraReciter* r = ExtraReciters::find(m_extras, code);
    if (!r)
        return;
    ReciterCode = code;
    setLabel(labelPrefix + r->caption);
}

void BrowserRecitation::chooseReciter(int number)
{
    // Reciter 18 goes through its own slot because its label depends on the current sura; the
    // others have one fixed caption.
    if (number == 18) {
        N23Click();
        return;
    }
    ReciterCode = QString::number(number);
    setLabel(labelPrefix + reciterCaption(number));
}

// Does nothing unless 18 is the chosen reciter. For 18, sura 2 shows the special text and any
// other sura the ordinary caption, so this has to run again whenever the sura changes.
void BrowserRecitation::UpdateReciterLabel(int sura)
{
    if (ReciterCode != u"18")
        return;
    setLabel(labelPrefix + (sura == 2 ? reciter18InSura2 : reciterCaption(18)));
}

void BrowserRecitation::ApplyReciterAvailability(int sura)
{
    // Stored before applyExtraAvailability(), which reads m_sura instead of taking a parameter.
    m_sura = sura;
    applyExtraAvailability();
    // Through sura 4 all the numbered reciters are offered and nothing is switched. From sura 5 on
    // only the two in fullQuranReciters stay enabled, and the folder in use may have to be
    // replaced.
    if (sura <= 4) {
        for (QAction* item : std::as_const(m_reciterItems))
            item->setEnabled(true);
        return;
    }
    for (auto it = m_reciterItems.cbegin(); it != m_reciterItems.cend(); ++it) {
        const int n = it.key();
        it.value()->setEnabled(n == fullQuranReciters[0] || n == fullQuranReciters[1]);
    }
    // The folder in use decides, not the choice: a reciter chosen but not yet played has not
    // left the reader with a recitation that stops at sura 5.
    for (int n : fullQuranReciters) {
        if (SoundFolder == reciterFolder(QString::number(n)))
            return;
    }
    // A downloaded recitation beside the choices goes on where it has the sura.
    for (const ExtraReciter& r : std::as_const(m_extras))
        if (r.has(sura) && SoundFolder == reciterFolder(r.code))
            return;
    // Reached only when the folder in use belongs neither to a full recitation nor to a listed
    // extra one that has this sura. Code, folder, table and label then change together, so the
    // next play finds the folder already right and the label tells what will be heard.
    Dialogs::showMessage(fallbackText, m_browser);
    ReciterCode = QString::number(defaultReciter);
    SoundFolder = reciterFolder(ReciterCode);
    reopenSoundTb(SoundFolder);
    setLabel(labelPrefix + reciterCaption(defaultReciter));
}

// This is where a reciter choice takes effect. With an unchanged folder the table is left as it
// is, so a table that failed to open is not tried again until the folder changes.
void BrowserRecitation::EnsureSoundFolder()
{
    const QString folder = reciterFolder(ReciterCode);
    if (folder == SoundFolder)
        return;
    SoundFolder = folder;
    reopenSoundTb(folder);
}

// Turns the current row of SoundTb into one of three answers: no open table or no row gives
// NoSegment, a row whose file is absent gives FileMissing with the path looked for, and otherwise
// the file comes with its range. It relies on SoundFolder and the table's folder being the same.
AudioSegment BrowserRecitation::CurrentSegment() const
{
    AudioSegment segment;
    if (!SoundTb->isOpen() || SoundTb->isEmpty())
        return segment;
    const QString name = AudioFileName(textField(SoundTb, "FileName"));
    segment.path = existingFile(SoundFolder, name);
    if (segment.path.isEmpty()) {
        segment.status = AudioSegment::Status::FileMissing;
        segment.path = SoundFolder + u'\\' + name;
        return segment;
    }
    segment.status = AudioSegment::Status::Found;
    segment.startPos = integerField(SoundTb, "StartPos");
    segment.endPos = integerField(SoundTb, "EndPos");
    return segment;
}

// --- aya playback

void BrowserRecitation::PlayAyaSegment()
{
    // The link and the folder must both be settled before CurrentSegment() reads the row;
    // otherwise it would describe another aya or the previous reciter.
    followAyaCursor();
    EnsureSoundFolder();
    MediaPlayer1->requestNotice();
    const AudioSegment segment = CurrentSegment();
    if (segment.status == AudioSegment::Status::NoSegment) {
        Dialogs::showMessage(noSegmentText, m_browser);
        return;
    }
    if (segment.status == AudioSegment::Status::FileMissing) {
        Dialogs::showMessage(fileMissingText, m_browser);
        return;
    }
    // An aya play replaces a verse play, so the verse's stop button goes off before PlayKind
    // changes to the aya kind.
    setButton(m_browser->btn2, false);
    PlayKind = 1;
    // Keeps the end of this play apart from the table, whose row moves on when the reader goes to
    // another aya. ayaSegmentEnded() compares with it later.
    m_ayaPlayEnd = segment.endPos;
    try {
        MediaPlayer1->setFileName(segment.path);
        MediaPlayer1->open();
        // The range can be set only on the opened file. With a start of 12000 and an end of 15500,
        // three and a half seconds are played out of a file that may hold many ayat.
        MediaPlayer1->setPosition(segment.startPos);
        MediaPlayer1->setEndPosition(segment.endPos);
        // Opening cut off any play in progress, and that play's notice took the request made
        // above; this play must report its own end, or the modes would stall after it.
        MediaPlayer1->requestNotice();
        MediaPlayer1->play();
    } catch (const MediaError& error) {
        Dialogs::reportError(error, m_browser);
        return;
    }
    // Must come after play(), because nothing is queued unless the player is already playing.
    queueFollowing(segment);
    setButton(m_browser->btn3, true);
}

void BrowserRecitation::queueFollowing(const AudioSegment& playing)
{
    // What the mode will play next is queued behind this play, so that it follows without a
    // gap; the notice handler then takes it up (the play step asks for that very segment), or
    // it is cut off.
    if (!MediaPlayer1->isPlaying() || MediaPlayer1->hasQueued())
        return;
    // Repetition queues the same range again, without looking at the cursor.
    if (RepeatAya) {
        MediaPlayer1->queueNext(playing.path, playing.startPos, playing.endPos);
        return;
    }
    if (!ContinuousPlay || !AllData || !AllData->QrTable->isOpen())
        return;
    const Table* quran = AllData->QrTable;
    // recNo() counts from 1 and valueAt() from 0, so the current record number is the index of the
    // following row: on record 7 the index 7 is the eighth row. In a table of 10 rows, record 10
    // gives 10, which is past the end, and nothing is queued. Reading by index leaves the cursor,
    // and with it the browser and SoundTb, where it is.
    const int next = quran->recNo(); // the row after the current one
    if (next < 1 || next >= quran->recordCount())
        return;
    // SoundTb can show only the current aya, so the folder's segments are loaded a second time for
    // looking ahead. They are kept until SoundFolder changes; after a failed load the pointer is
    // reset, so the next play tries again.
    if (!m_following || m_following->folder() != SoundFolder) {
        m_following = std::make_unique<ReciterSegments>();
        if (!m_following->load(SoundFolder)) {
            m_following.reset();
            return;
        }
    }
    const auto s = m_following->segment(
        { quran->valueAt(next, u"SouraNum").toInt(), quran->valueAt(next, u"AyaNum").toInt() });
    // A missing file is not queued. The notice handler still moves to that aya, and its play step
    // then reports the missing file.
    if (s && s->exists)
        MediaPlayer1->queueNext(s->path, s->startMs, s->endMs);
}

// The three menu commands differ only in the two mode flags, of which at most one is set. The
// flags must be set before the play, because queueFollowing() reads them during it.
void BrowserRecitation::MenuItem1Click()
{
    ContinuousPlay = false;
    RepeatAya = false;
    PlayAyaSegment();
}

void BrowserRecitation::N26Click()
{
    ContinuousPlay = false;
    RepeatAya = true;
    PlayAyaSegment();
}

void BrowserRecitation::MenuItem2Click()
{
    RepeatAya = false;
    ContinuousPlay = true;
    PlayAyaSegment();
}

void BrowserRecitation::btn4Click()
{
    ContinuousPlay = false;
    RepeatAya = false;
    // Enabled before the play, so that the stop stays at hand even when the play reports a
    // missing segment.
    setButton(m_browser->btn3, true);
    PlayAyaSegment();
}

// Errors are caught and logged here, so the stop commands and the start of a verse can call this
// without handling failures. An idle player is left untouched.
void BrowserRecitation::stopAndCloseIfPlaying()
{
    try {
        if (MediaPlayer1->isPlaying()) {
            MediaPlayer1->stop();
            MediaPlayer1->close();
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "recitation: stopping failed:" << error.what();
    }
}

void BrowserRecitation::btn3Click()
{
    // The modes are cleared before the player stops, so a notice that arrives because of the stop
    // finds nothing to repeat or continue.
    RepeatAya = false;
    ContinuousPlay = false;
    setButton(m_browser->btn3, false);
    stopAndCloseIfPlaying();
}

void BrowserRecitation::MenuItem3Click()
{
    RepeatAya = false;
    ContinuousPlay = false;
    stopAndCloseIfPlaying();
}

// Ends either kind of recitation: both modes are cleared and both stop buttons go off, whichever
// play was running.
void BrowserRecitation::endRecitation()
{
    RepeatAya = false;
    ContinuousPlay = false;
    setButton(m_browser->btn2, false);
    setButton(m_browser->btn3, false);
    stopAndCloseIfPlaying();
}

bool BrowserRecitation::ayaSegmentEnded() const
{
    // With no file open there is no position to compare: nothing has ended.
    const qint64 position = MediaPlayer1->position();
    if (position < 0)
        return false;
    // Measured against the aya current now, which the reader may have changed during the
    // play; a play that stopped at its own end has ended too, or moving on to a later aya
    // during a repetition or a continuous recitation would leave it stalled.
    if (position >= integerField(SoundTb, "EndPos"))
        return true;
    // Example: aya 1 ends at 5000 and the reader moves to aya 2, which ends at 9000, during the
    // play. The player stops at 5000, which is short of 9000, but it has reached the stored end
    // 5000, so the play counts as ended. A stored end of -1, set by a verse play, turns this test
    // off.
    return m_ayaPlayEnd >= 0 && MediaPlayer1->mode() == MediaPlayer::Mode::Stopped
        && position >= m_ayaPlayEnd;
}

// Compares with the verse row found by btn1Click(). A negative position means there is nothing to
// compare, as in ayaSegmentEnded().
bool BrowserRecitation::verseEnded() const
{
    const qint64 position = MediaPlayer1->position();
    return position >= 0 && position >= integerField(Mtoontbl, "EndPos");
}

// The notice can also come from a play that was cut off, so each branch first checks the position
// before acting. The request is renewed in the branches that expect more to happen; without it the
// next end would pass unnoticed and the mode would stall.
void BrowserRecitation::MediaPlayer1Notify()
{
    if (RepeatAya) {
        if (ayaSegmentEnded()) {
            try {
                // Going back to the start takes the position away from the end of the segment
                // before the play step runs.
                MediaPlayer1->setPosition(integerField(SoundTb, "StartPos"));
            } catch (const MediaError&) {
                // The play step opens the file again in any case.
            }
            PlayAyaSegment();
        }
        MediaPlayer1->requestNotice();
    }
    if (ContinuousPlay) {
        if (ayaSegmentEnded()) {
            // Moves the browser itself to the next aya. SoundTb follows the cursor, so the play
            // step below finds the new aya's segment without being told which one it is.
            m_browser->NxtBtnClick();
            Q_ASSERT(AllData);
            if (AllData->QrTable->eof()) {
                // There is no aya after the last one, so the mode ends here, and returning at once
                // leaves no further notice requested.
                ContinuousPlay = false;
                setButton(m_browser->btn3, false);
                return;
            }
            PlayAyaSegment();
        }
        MediaPlayer1->requestNotice();
    }
    // PlayKind keeps the two kinds apart: an aya's end switches off btn3 and a verse's end btn2.
    // After a repeat or a move to the next aya the new play is normally short of its end, so btn3
    // stays enabled.
    if (ayaSegmentEnded() && PlayKind == 1) {
        setButton(m_browser->btn3, false);
        MediaPlayer1->requestNotice();
    }
    if (Mtoontbl->isOpen() && verseEnded() && PlayKind == 2) {
        setButton(m_browser->btn2, false);
        MediaPlayer1->requestNotice();
    }
}

// --- poem verses

void BrowserRecitation::btn1Click()
{
    RepeatAya = false;
    ContinuousPlay = false;
    stopAndCloseIfPlaying();

    // Whatever goes wrong from here on (no verse table, no verse number in the line, a file
    // the player cannot open) ends the command without a word.
    try {
        const QString code = m_browser->PoemCode;
        const QString folder = poemFolder(code);
        // The verse table belongs to the poem shown, so it is closed, pointed at that poem's
        // folder and opened again for every verse.
        Mtoontbl->close();
        Mtoontbl->setFolder(folder);
        Mtoontbl->open();

        // The chosen line must be read from the view that shows this poem: code 200 has one of its
        // own, 300 another, and the rest share the third.
        const RichView* view = code == u"200" ? m_browser->RxDBRichEdit12
            : code == u"300"                  ? m_browser->RxDBRichEdit14
                                              : m_browser->RxDBRichEdit13;
        const PoemVerse::Choice choice = PoemVerse::verseOf(code, PoemVerse::chosenLine(view, code));
        if (choice.kind == PoemVerse::Choice::Kind::Nothing)
            return;
        // Only a numbered choice is searched for: number 12 goes to the row whose LineNum is 12,
        // and without such a row nothing is played. A choice that is neither Nothing nor Number
        // uses the row on which the newly opened table stands.
        if (choice.kind == PoemVerse::Choice::Kind::Number
            && !Mtoontbl->locate(QStringLiteral("LineNum"), { choice.number }))
            return;
        // An empty verse table names no file: that is reported as a file not found.
        MediaPlayer1->requestNotice();
        const QString name = AudioFileName(textField(Mtoontbl, "FileName"));
        const QString path = existingFile(folder, name);
        if (path.isEmpty()) {
            Dialogs::showMessage(fileMissingText, m_browser);
            return;
        }
        PlayKind = 2;
        // A verse has no aya end. Without this reset the end of an earlier aya play could make
        // ayaSegmentEnded() true for a stopped verse.
        m_ayaPlayEnd = -1;
        setButton(m_browser->btn3, false);
        MediaPlayer1->setFileName(path);
        MediaPlayer1->open();
        MediaPlayer1->setPosition(integerField(Mtoontbl, "StartPos"));
        MediaPlayer1->setEndPosition(integerField(Mtoontbl, "EndPos"));
        MediaPlayer1->requestNotice();
        MediaPlayer1->play();
        // Enabled only once play() has returned without an error, so a file that cannot be opened
        // leaves no stop button for a play that never began.
        setButton(m_browser->btn2, true);
    } catch (const std::exception& error) {
        qDebug().noquote() << "recitation: no verse recited:" << error.what();
    }
}

// The verse counterpart of btn3Click(): it stops the same player but switches off the verse's own
// button.
void BrowserRecitation::btn2Click()
{
    RepeatAya = false;
    ContinuousPlay = false;
    setButton(m_browser->btn2, false);
    stopAndCloseIfPlaying();
}

void BrowserRecitation::AdvGlassButton9Click() { stopAndCloseIfPlaying(); }

// --- the reciter items

void BrowserRecitation::N5Click() { chooseReciter(0); }
// Each of these slots passes on one fixed number, which must agree with the case in reciterSlot():
// N12Click belongs to 7 in both places.
void BrowserRecitation::N6Click() { chooseReciter(1); }
void BrowserRecitation::N7Click() { chooseReciter(2); }
void BrowserRecitation::N8Click() { chooseReciter(3); }
void BrowserRecitation::N9Click() { chooseReciter(4); }
void BrowserRecitation::N11Click() { chooseReciter(6); }
void BrowserRecitation::N12Click() { chooseReciter(7); }
void BrowserRecitation::N13Click() { chooseReciter(8); }
void BrowserRecitation::N14Click() { chooseReciter(9); }
void BrowserRecitation::N15Click() { chooseReciter(10); }
void BrowserRecitation::N16Click() { chooseReciter(11); }
void BrowserRecitation::N17Click() { chooseReciter(12); }
void BrowserRecitation::N18Click() { chooseReciter(13); }
void BrowserRecitation::N19Click() { chooseReciter(14); }
void BrowserRecitation::N20Click() { chooseReciter(15); }
void BrowserRecitation::N21Click() { chooseReciter(16); }
void BrowserRecitation::N22Click() { chooseReciter(17); }
void BrowserRecitation::N24Click() { chooseReciter(19); }

// The code is set first because UpdateReciterLabel() returns without a change unless the choice is
// already 18. The current sura then picks the text: sura 2 gets the special one, sura 3 the
// ordinary caption. currentSura() needs the data module to exist.
void BrowserRecitation::N23Click()
{
    ReciterCode = QStringLiteral("18");
    UpdateReciterLabel(currentSura());
}
