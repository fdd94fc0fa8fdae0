/*
 * Writes a small set of tables, makes their folder the working directory and creates the program's
 * windows on top, so that tests can drive the real search window. Rows given to add() must come
 * before start(), which writes every table once. The static helpers then read the shared data
 * module and a view's document, and so need a started root.
 */
#include "search/SearchWindowRoot.h"

#include "app/Forms.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Query.h"
#include "platform/table/Table.h"
#include "store/TAllData.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// The list order is the table's id order. Tests index into it and expect fixed places, so
// inserting an aya shifts both.
const QList<SearchWindowRoot::Aya>& SearchWindowRoot::ayas()
{
    static const QList<Aya> list {
        { 1, 1, QStringLiteral(" قَالَ رَبِّ "), QStringLiteral(" قال رب ") },
        { 1, 2, QStringLiteral(" فَقَالُوا سَمِعْنَا وَقَالَ "), QStringLiteral(" فقالوا سمعنا وقال ") },
        { 1, 3, QStringLiteral(" الْكِتَابُ فِيهِ الْكِتَابُ "), QStringLiteral(" الكتاب فيه الكتاب ") },
        { 2, 1, QStringLiteral(" يُؤْمِنُونَ وَنُونَ بِالْغَيْبِ "), QStringLiteral(" يؤمنون ونون بالغيب ") },
        { 2, 2, QStringLiteral(" الرَّحْمَنِ الرَّحِيمِ "), QStringLiteral(" الرحمن الرحيم ") },
        { 2, 3, QStringLiteral(" قَالَ النَّاسُ "), QStringLiteral(" قال الناس ") },
        { 3, 1, QStringLiteral(" قَالَ اللَّهُ قَالَ "), QStringLiteral(" قال الله قال ") },
        { 3, 2, QStringLiteral(" وَالنَّاسِ "), QStringLiteral(" والناس ") },
    };
    return list;
}

// Any number other than 1 and 2 gets the third name.
QString SearchWindowRoot::suraName(int sura)
{
    switch (sura) {
    case 1:
        return QStringLiteral("الفاتحة");
    case 2:
        return QStringLiteral("البقرة");
    default:
        return QStringLiteral("آل عمران");
    }
}

SearchWindowRoot::SearchWindowRoot() = default;

// Rows are only collected here. start() writes them for the file names in its own list, so rows
// under another name reach no table.
void SearchWindowRoot::add(const QString& file, const QVariantMap& row) { m_rows[file] << row; }

SearchWindowRoot::~SearchWindowRoot()
{
    // The windows go first, while the folder and its tables are still there; the root member is
    // destroyed after this body.
    if (m_started)
        destroyForms();
    m_cwd.reset();
}

void SearchWindowRoot::start()
{
    // Counted in a pass of its own because each row carries its sura's total: 3, 3 and 2.
    QMap<int, int> ayaCount;
    for (const Aya& a : ayas())
        ++ayaCount[a.sura];
    QList<QVariantMap> rows;
    int id = 0;
    for (const Aya& a : ayas()) {
        // "ترتيب عدد الآيات" sorts by ForReverse: here the suras with fewer ayas come first.
        rows << QVariantMap { { "id", ++id }, { "AyaNum", a.aya }, { "SouraNum", a.sura },
            { "SouraName", suraName(a.sura) }, { "SouraName2", suraName(a.sura) }, { "Ayat", a.ayat },
            { "Ayatforsrch", a.plain }, { "AyatCount", ayaCount[a.sura] },
            { "ForReverse", ayaCount[a.sura] } };
    }
    root.table(QStringLiteral("AlAyat.DAT")).rows(rows);
    QList<QVariantMap> suras;
    for (int s = 1; s <= 3; ++s)
        suras << QVariantMap { { "SouraName", suraName(s) }, { "SouraNum", s } };
    root.table(QStringLiteral("Sour.DAT")).rows(suras);
    // The id ranges of the suras, for the typed search's sura box.
    QList<QVariantMap> ranges;
    // Gives the ranges 1-3, 4-6 and 7-8. The step adds the count of the current sura before moving
    // s on; the other way round would add the next sura's count.
    for (int s = 1, first = 1; s <= 3; first += ayaCount[s], ++s)
        ranges << QVariantMap { { "SouraNum", s }, { "SouraName", suraName(s) }, { "IdStart", first },
            { "IdEnd", first + ayaCount[s] - 1 } };
    root.table(QStringLiteral("AlAyatID.DAT")).rows(ranges);
    for (const char* name : { "Quraat.DAT", "InfoLink.DAT", "SourInfo.DAT", "Links.DAT", "Parts Number.DAT",
             "Kasas.DAT", "KasasAyaLink.DAT", "KasasRelations.DAT", "Tovanel.DAT" }) {
        const QString file = QString::fromLatin1(name);
        // A file without added rows gets an empty list here, so its table is still written.
        root.table(file).rows(m_rows[file]);
    }
    m_cwd = std::make_unique<ScopedCurrentDir>(root.path());
    createForms();
    // Set last, so the destructor destroys the windows only once they have all been created.
    m_started = true;
}

QString SearchWindowRoot::resultPlaces()
{
    const Query* rows = AllData->DBISAMQuery1;
    QStringList out;
    // A query that is not open gives an empty string, the same as one without rows.
    if (rows->isOpen()) {
        for (int row = 0; row < rows->recordCount(); ++row)
            out << QStringLiteral("%1:%2")
                       .arg(rows->valueAt(row, u"SouraNum").toInt())
                       .arg(rows->valueAt(row, u"AyaNum").toInt());
    }
    return out.join(u' ');
}

QString SearchWindowRoot::currentPlace()
{
    return QStringLiteral("%1:%2").arg(TAllData::fieldText(AllData->QrTable, QStringLiteral("SouraNum")),
        TAllData::fieldText(AllData->QrTable, QStringLiteral("AyaNum")));
}

void SearchWindowRoot::go(int sura, int aya)
{
    // The result of locate() is dropped, so a test that goes to an aya outside the list gets no
    // sign of it here.
    AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { sura, aya });
}

// Tests the text one character at a time and joins neighbours in pure red; the first character of
// another colour ends the run. Two marked words with an unmarked blank between them thus come back
// as two strings. Offsets in the plain text serve as document positions, so both must count alike.
QStringList SearchWindowRoot::redTexts(const RichView* view)
{
    const QString text = view->plainText();
    QStringList runs;
    QString run;
    for (int p = 0; p < text.size(); ++p) {
        QTextCursor c(view->document());
        c.setPosition(p);
        // With the cursor just after character p, charFormat() gives the format of that character.
        c.setPosition(p + 1, QTextCursor::KeepAnchor);
        const bool red = c.charFormat().foreground().color() == QColor(Qt::red);
        if (red) {
            run += text[p];
        } else if (!run.isEmpty()) {
            runs << run;
            run.clear();
        }
    }
    // A run that reaches the end of the text has no other colour after it to close it.
    if (!run.isEmpty())
        runs << run;
    return runs;
}
