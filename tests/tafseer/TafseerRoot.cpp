/*
 * Builds a small data root on disk and runs the program's forms over it. The works a test gives
 * are only held in a map until start writes them, so they have to be given before it. start then
 * writes the tables, enters the root and creates the forms; stop undoes the last two in the
 * opposite order. The static helpers act on the global forms, so they may be called only between
 * start and stop.
 */
#include "tafseer/TafseerRoot.h"

#include "app/Forms.h"
#include "browser/TFrmBrowser.h"
#include "platform/table/Table.h"
#include "store/TAllData.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QApplication>

namespace {

struct Sura {
    int number;
    int ayas;
    int firstId;
};
// The ids run on without a gap: 1 + 7 = 8 and 8 + 10 = 18. A changed aya count shifts each firstId
// after it.
const Sura suras[] = { { 1, 7, 1 }, { 2, 10, 8 }, { 36, 10, 18 } };

} // namespace

TafseerRoot::TafseerRoot() = default;

TafseerRoot::~TafseerRoot() { stop(); }

QString TafseerRoot::suraName(int sura)
{
    switch (sura) {
    case 1:
        return QStringLiteral("الفاتحة");
    case 2:
        return QStringLiteral("البقرة");
    case 36:
        return QStringLiteral("يس");
    default:
        return {};
    }
}

// 36:3 gives 18 + 3 - 1 = 20. A sura outside the table gives 0, which is no row's id; the aya is
// not checked against the sura's count.
int TafseerRoot::idOf(int sura, int aya)
{
    for (const Sura& s : suras) {
        if (s.number == sura)
            return s.firstId + aya - 1;
    }
    return 0;
}

// A second call for the same work replaces its passages.
void TafseerRoot::work(int n, const QList<Passage>& passages) { m_works[n] = passages; }

void TafseerRoot::start()
{
    QList<QVariantMap> ayas, collect;
    for (const Sura& s : suras) {
        for (int aya = 1; aya <= s.ayas; ++aya) {
            const QString text = QStringLiteral(" آية %1 من سورة %2 ").arg(aya).arg(suraName(s.number));
            const int id = s.firstId + aya - 1;
            ayas << QVariantMap { { "id", id }, { "AyaNum", aya }, { "SouraNum", s.number },
                { "SouraName", suraName(s.number) }, { "Ayat", text }, { "Ayatforsrch", text },
                { "SouraName2", suraName(s.number) }, { "AyatCount", s.ayas }, { "ForReverse", s.number } };
            collect << QVariantMap { { "id", id }, { "AFrom", aya }, { "ATo", aya }, { "SouraNum", s.number },
                { "SouraName", suraName(s.number) }, { "Tfsseer", collected(s.number, aya) } };
        }
    }
    root.table(QStringLiteral("AlAyat.DAT")).rows(ayas);
    root.table(QStringLiteral("TfsseerCollect.DAT")).rows(collect);
    for (const char* name :
        { "Quraat.DAT", "InfoLink.DAT", "SourInfo.DAT", "Links.DAT", "Parts Number.DAT", "Sour.DAT",
            "AlAyatID.DAT", "Kasas.DAT", "KasasAyaLink.DAT", "KasasRelations.DAT", "Tovanel.DAT" })
        root.table(QString::fromLatin1(name)).rows(QList<QVariantMap> {});
    for (auto it = m_works.cbegin(); it != m_works.cend(); ++it) {
        QList<QVariantMap> rows;
        for (const Passage& p : it.value()) {
            rows << QVariantMap { { "AFrom", p.from }, { "ATo", p.to }, { "SouraNum", p.sura },
                { "SouraName", suraName(p.sura) },
                { "Tfsseer",
                    p.text.isEmpty() ? QStringLiteral("تفسير %1:%2-%3").arg(p.sura).arg(p.from).arg(p.to)
                                     : p.text } };
        }
        root.table(QStringLiteral("Tfsseer/Data/%1").arg(it.key()), QStringLiteral("TFSSEER.DAT")).rows(rows);
    }
    m_cwd = std::make_unique<ScopedCurrentDir>(root.path());
    createForms();
    m_started = true;
}

void TafseerRoot::stop()
{
    // The flag lets a test call stop itself: the destructor's call then finds nothing left to
    // destroy.
    if (m_started)
        destroyForms();
    m_started = false;
    // The directory is left before the root member is destroyed, since the destructor's body runs
    // ahead of the members' own destruction.
    m_cwd.reset();
}

void TafseerRoot::go(int sura, int aya)
{
    AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { sura, aya });
}

void TafseerRoot::openWindow()
{
    FrmBrowser->AdvGlassButton2->click();
    // Lets events already posted by the click be handled, so that the caller finds the window
    // settled.
    QApplication::processEvents();
}

TFormTfsseer* TafseerRoot::window() { return FormTfsseer; }
