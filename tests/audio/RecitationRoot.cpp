/*
 * Writes a small Quran data root to disk, runs the application's windows on it and gives tests
 * handles to the recitation. Segment tables, audio files and poem texts are added first; start()
 * then writes the aya tables, enters the root and creates the forms. The cursor and lookup helpers
 * go through the global FrmBrowser and AllData, so they need start() to have run. The destructor
 * takes the forms down before it leaves the root.
 */
#include "audio/RecitationRoot.h"

#include "app/Forms.h"
#include "audio/BrowserRecitation.h"
#include "browser/TFrmBrowser.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/table/Table.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/ContentSchemas.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

struct Sura {
    int number;
    int ayas;
};
// The order matters: aya ids count up through this list, so 1:1 is 1, 2:1 is 4, 4:1 is 6 and 114:1
// is 9.
const Sura suras[] = { { 1, 3 }, { 2, 2 }, { 4, 1 }, { 5, 2 }, { 114, 1 } };

QString fixturePath(const char* name)
{
    return QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/") + QLatin1String(name);
}

} // namespace

RecitationRoot::RecitationRoot()
    : m_dialogs(std::make_unique<ScriptedDialogs>())
{ }

// The forms go while the root is still the working directory. Without start() there are no forms
// and no saved setting to put back.
RecitationRoot::~RecitationRoot()
{
    if (m_started) {
        destroyForms();
        qputenv("TOVANEL_AUDIO", m_audioBefore);
    }
    m_cwd.reset();
}

// Adds the ayas of the suras before the wanted one: 5:2 is 3 + 2 + 1 + 2 = 8. A sura not in the
// list gives -1; the aya is not checked against the sura's length.
int RecitationRoot::idOf(int sura, int aya)
{
    int id = 0;
    for (const Sura& s : suras) {
        if (s.number == sura)
            return id + aya;
        id += s.ayas;
    }
    return -1;
}

void RecitationRoot::addSegments(int reciter, const QList<Segment>& segments)
{
    QList<QVariantMap> rows;
    for (const Segment& s : segments)
        rows << QVariantMap { { "SouraNum", s.sura }, { "AyaNum", s.aya }, { "StartPos", s.start },
            { "EndPos", s.end }, { "FileName", s.file } };
    root.table(QStringLiteral("sound/%1").arg(reciter), QStringLiteral("QrRead.DAT")).rows(rows);
}

void RecitationRoot::addVerses(const QString& poemCode, const QList<Verse>& verses)
{
    QList<QVariantMap> rows;
    for (const Verse& v : verses)
        rows << QVariantMap { { "LineNum", v.line }, { "StartPos", v.start }, { "EndPos", v.end },
            { "FileName", v.file } };
    root.table(QStringLiteral("sound/") + poemCode, QStringLiteral("MRead.DAT")).rows(rows);
}

void RecitationRoot::addAudio(const QString& folder, const char* fixture, const QString& name)
{
    const QString target = root.folder(folder) + u'/' + name;
    // QFile::copy does not overwrite, so an earlier file of that name has to go first.
    QFile::remove(target);
    QFile::copy(fixturePath(fixture), target);
}

void RecitationRoot::setPoems(int sura, int aya, const QString& shatbia, const QString& tayppa,
    const QString& dorra)
{
    const int id = idOf(sura, aya);
    // Keyed by aya id, so a second call for the same aya replaces the first. The entries reach the
    // table in start(), so call this before it.
    m_info[id] = { QVariantMap { { "id", id }, { "Shatbia", shatbia }, { "Shatbia_", shatbia },
        { "Tayppa", tayppa }, { "Tayppa_", tayppa }, { "Dorra", dorra }, { "Dorra_", dorra } } };
}

void RecitationRoot::start()
{
    QList<QVariantMap> ayas;
    int id = 0;
    for (const Sura& s : suras) {
        for (int aya = 1; aya <= s.ayas; ++aya) {
            // Runs on across the suras, in step with idOf().
            ++id;
            const QString text = QStringLiteral(" كلمة اولى ثانية ");
            ayas << QVariantMap { { "id", id }, { "AyaNum", aya }, { "SouraNum", s.number },
                { "SouraName", QStringLiteral("سورة") }, { "Ayat", text }, { "Ayatforsrch", text },
                { "SouraName2", QStringLiteral("سورة") }, { "AyatCount", s.ayas },
                { "ForReverse", s.number } };
        }
    }
    root.table(QStringLiteral("AlAyat.DAT")).rows(ayas);
    QList<QVariantMap> info;
    // QMap iterates by key, so the rows come out in aya id order.
    for (const QList<QVariantMap>& rows : std::as_const(m_info))
        info << rows;
    root.table(QStringLiteral("InfoLink.DAT")).rows(info);
    for (const char* name : { "Quraat.DAT", "SourInfo.DAT", "Links.DAT", "Parts Number.DAT", "Sour.DAT",
             "AlAyatID.DAT", "Kasas.DAT", "KasasAyaLink.DAT", "KasasRelations.DAT", "Tovanel.DAT" })
        root.table(QString::fromLatin1(name)).rows(QList<QVariantMap> {});

    m_cwd = std::make_unique<ScopedCurrentDir>(root.path());
    m_audioBefore = qgetenv("TOVANEL_AUDIO");
    qputenv("TOVANEL_AUDIO", "manual");
    createForms();
    m_started = true;
    FrmBrowser->show();
    FrmBrowser->FormActivate(); // binds the views to the data
}

void RecitationRoot::go(int sura, int aya)
{
    AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { sura, aya });
}

int RecitationRoot::sura() { return AllData->CurrentSouraNum; }

int RecitationRoot::aya() { return AllData->CurrentAyaNum; }

BrowserRecitation* RecitationRoot::recitation() const { return BrowserRecitation::of(FrmBrowser); }

NullAudioOutput* RecitationRoot::output() const
{
    return qobject_cast<NullAudioOutput*>(recitation()->MediaPlayer1->output());
}

QAbstractButton* RecitationRoot::button(const char* name) const
{
    return FrmBrowser->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

QAction* RecitationRoot::action(const char* name) const
{
    return FrmBrowser->findChild<QAction*>(QString::fromLatin1(name));
}

QLabel* RecitationRoot::label() const { return FrmBrowser->findChild<QLabel*>("Label10"); }

void RecitationRoot::playToEnd()
{
    // A minute outlasts both fixtures (500 ms and 300 ms). The clock stops moving before the
    // notice is delivered, so a play started by that notice stands at its beginning.
    if (NullAudioOutput* out = output())
        out->advance(60 * 1000);
    deliver();
}

void RecitationRoot::deliver()
{
    // Handling one notice may post another, so the queue is run more than once.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
