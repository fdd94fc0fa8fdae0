/*
 * Puts together a text report on one aya from the tables of a root. The place is first looked up
 * in AlAyat.DAT, and the id found there, or the sura and aya numbers, then serve as the key into
 * the other tables. openIn lets an optional table be absent: its line is then left out, or its
 * fields do not appear among the linked content. The report grows in a string that is returned
 * only at the end, so an exception leaves the caller with no partial text.
 */
#include "cli/AyaSummary.h"

#include "cli/ImportError.h"

#include "platform/table/PathResolver.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"
#include "store/ContentTest.h"
#include "store/MushafPages.h"
#include "store/Translations.h"

#include <algorithm>

#include <QDir>
#include <stdexcept>

namespace {

// Opens a data-directory table of the root, or returns false when the root lacks it.
bool openIn(Table& t, const QString& folder, const char* file, const char* index = nullptr)
{
    // Looking for the file first keeps a table the root lacks apart from one that is there but
    // cannot be opened, which open() reports by throwing.
    if (PathResolver::find(folder, QString::fromLatin1(file)).isEmpty())
        return false;
    t.setFolder(folder);
    t.setTableName(QString::fromLatin1(file));
    // The index decides what keys findKey and setRange take later: "S_A" goes with a sura and aya
    // pair, "id" with a single id.
    if (index)
        t.setIndexName(QString::fromLatin1(index));
    t.open();
    return true;
}

} // namespace

QString AyaSummary::describe(const QString& root, const QString& place, const QString& translation)
{
    const QStringList parts = place.split(QLatin1Char(':'));
    bool ok1 = false, ok2 = false;
    // value() gives an empty string for a part that is not there, so "2" fails in toInt, while
    // "2:255:1" is caught by the size test below.
    const int sura = parts.value(0).toInt(&ok1);
    const int aya = parts.value(1).toInt(&ok2);
    if (parts.size() != 2 || !ok1 || !ok2)
        throw std::invalid_argument(QStringLiteral("\"%1\" is not SURA:AYA").arg(place).toStdString());
    const QString data = ContentRoot::dataFolderOf(root);

    Table ayat;
    openIn(ayat, data, "AlAyat.DAT", "S_A");
    if (!ayat.findKey({ sura, aya }))
        // The root's own fault, or an aya that is not there: not a usage error either way.
        throw ImportError(data + QStringLiteral("/AlAyat.DAT"), 0, {},
            ayat.recordCount() == 0 ? QStringLiteral("the table holds no aya")
                                    : QStringLiteral("there is no aya %1").arg(place));
    // findKey has left the table on the aya's row, and the fieldByName calls on ayat down to the
    // text line read from that row.
    const int id = ayat.fieldByName(u"id").asInteger();
    QString out;
    QTextStream s(&out);
    s << "aya " << sura << ':' << aya << "  id " << id << '\n';
    s << "sura: " << ayat.fieldByName(u"SouraName2").asString() << " ("
      << ayat.fieldByName(u"SouraName").asString() << "), " << ayat.fieldByName(u"AyatCount").asInteger()
      << " ayas\n";

    Table divisions;
    // The order matters: findKey runs only on a table that was opened. An aya without a row here
    // gets no juz line.
    if (openIn(divisions, data, "Parts Number.DAT", "id") && divisions.findKey({ id }))
        s << "juz " << divisions.fieldByName(u"MainPart").asInteger() << ", hizb "
          << divisions.fieldByName(u"SubPart").asInteger() << ", quarter "
          << divisions.fieldByName(u"QuatrSubPart").asInteger() << '\n';
    const MushafPages pages = MushafPages::load(data);
    if (!pages.isEmpty())
        s << "page: " << pages.pageOf(id) << (pages.isSajda(id) ? ", sajda" : "") << '\n';
    s << "text: " << ayat.fieldByName(u"Ayat").asString().trimmed() << '\n';
    if (!translation.isEmpty()) {
        // A code the program does not know is a usage error, but a known code without a
        // translation in this root is a StoreError; runCommandLine gives 2 for the first and 1 for
        // the second.
        const TranslationLanguage* language = translationLanguage(translation);
        if (!language)
            throw std::invalid_argument(
                QStringLiteral("unknown language code \"%1\"").arg(translation).toStdString());
        const QList<TranslationWork> works = availableTranslations(root);
        // The first work in the language is taken when the root holds several.
        const auto work = std::find_if(works.begin(), works.end(),
            [&](const TranslationWork& w) { return w.code == language->code; });
        if (work == works.end())
            throw StoreError(root, {}, {},
                QStringLiteral("the root holds no translation in %1").arg(language->code));
        s << "translation " << language->code << ": " << TranslationTexts::load(*work).text(id) << '\n';
    }

    QStringList withContent;
    Table quraat;
    // The field read is "Quraat", but it is listed as "Quraat_", in the style of the InfoLink.DAT
    // names that follow.
    if (openIn(quraat, data, "Quraat.DAT", "Id") && quraat.findKey({ id })
        && hasContent(quraat.fieldByName(u"Quraat").asString()))
        withContent << QStringLiteral("Quraat_");
    Table info;
    // The schema supplies the names to try, and only those ending in an underscore count as linked
    // content.
    if (openIn(info, data, "InfoLink.DAT", "id") && info.findKey({ id }))
        for (const FieldDef& f : contentSchema(u"InfoLink.DAT").fields())
            if (f.name.endsWith(QLatin1Char('_')) && hasContent(info.fieldByName(f.name).asString()))
                withContent << f.name;
    s << "linked content: "
      << (withContent.isEmpty() ? QStringLiteral("none") : withContent.join(QStringLiteral(", "))) << '\n';

    Table links;
    if (openIn(links, data, "Links.DAT", "id")) {
        // The same id at both ends narrows the table to this aya's rows, so recordCount gives
        // their number and not the size of the table.
        links.setRange({ id }, { id });
        s << "marked words: " << links.recordCount() << '\n';
    }
    Table stories;
    if (openIn(stories, data, "KasasAyaLink.DAT", "S_A")) {
        // Rows with a KasasId of 0 or less are not counted as story links.
        stories.setFilter(QStringLiteral("KasasId > 0"));
        stories.setFiltered(true);
        stories.setRange({ sura, aya }, { sura, aya });
        s << "story links: " << stories.recordCount() << '\n';
    }
    const QString sound = PathResolver::find(root, ContentRoot::soundName());
    if (!sound.isEmpty()) {
        QStringList reciters;
        // Folders come in name order, which is not numeric: "10" is listed before "2". A folder
        // without a QrRead.DAT is passed over.
        for (const QString& name : QDir(sound).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            Table seg;
            if (openIn(seg, sound + QLatin1Char('/') + name, "QrRead.DAT", "SouraAyaNum")
                && seg.findKey({ sura, aya }))
                reciters << name;
        }
        // "none" means that there is a sound folder but no reciter in it has this aya; without a
        // sound folder the line is missing altogether.
        s << "recited by: "
          << (reciters.isEmpty() ? QStringLiteral("none") : reciters.join(QStringLiteral(", "))) << '\n';
    }
    return out;
}
