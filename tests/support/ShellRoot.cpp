/*
 * Collects aya texts and table rows in memory, then start() writes them through root, enters the
 * folder and creates the forms. Calls to setAyaText() and add() therefore count only before
 * start().
 */
#include "support/ShellRoot.h"

#include "app/Forms.h"
#include "platform/table/Table.h"
#include "store/TAllData.h"

ShellRoot::ShellRoot() = default;

ShellRoot::~ShellRoot() { stop(); }

void ShellRoot::setAyaText(int id, const QString& text) { m_texts[id] = text; }

void ShellRoot::add(const QString& table, const QVariantMap& row) { m_rows[table] << row; }

void ShellRoot::start()
{
    QList<QVariantMap> ayas;
    for (int id = 1; id <= 9; ++id) {
        // Id 3 is sura 1 aya 3, id 4 is sura 2 aya 1; idOf() computes the reverse.
        const int sura = id <= 3 ? 1 : 2;
        const int aya = id <= 3 ? id : id - 3;
        const QString name = sura == 1 ? QStringLiteral("الفاتحة") : QStringLiteral("البقرة");
        const QString text = m_texts.value(id, QStringLiteral(" كلمة اولى ثانية ثالثة رابعة "));
        ayas << QVariantMap { { "id", id }, { "AyaNum", aya }, { "SouraNum", sura }, { "SouraName", name },
            { "Ayat", text }, { "Ayatforsrch", text }, { "SouraName2", name },
            { "AyatCount", sura == 1 ? 3 : 6 }, { "ForReverse", sura } };
    }
    root.table(QStringLiteral("AlAyat.DAT")).rows(ayas);
    for (const char* name : { "Quraat.DAT", "InfoLink.DAT", "SourInfo.DAT", "Links.DAT", "Parts Number.DAT",
             "Sour.DAT", "AlAyatID.DAT", "Kasas.DAT", "KasasAyaLink.DAT", "KasasRelations.DAT", "Tovanel.DAT",
             "TfsseerCollect.DAT", "Moqdemat.DAT" }) {
        const QString file = QString::fromLatin1(name);
        // Tables without added rows are still written, empty. Rows added under a name not in this
        // list, AlAyat.DAT included, are not written.
        root.table(file).rows(m_rows.value(file));
    }
    m_cwd = std::make_unique<ScopedCurrentDir>(root.path());
    createForms();
    m_started = true;
}

void ShellRoot::stop()
{
    // Forms go before the old directory returns; the flag makes a second stop(), as from the
    // destructor, harmless.
    if (m_started)
        destroyForms();
    m_started = false;
    m_cwd.reset();
}

void ShellRoot::go(int sura, int aya)
{
    AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { sura, aya });
}
