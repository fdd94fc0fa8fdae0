/*
 * Parses the arguments of a typed search, runs it over the tables of a data root and prints the
 * hits as a count, as JSON lines or as tab-separated text. The tables are opened here and lent to
 * the search by plain pointer; the search puts its hits into an in-memory table, from which each
 * form of output is made. Faults in the arguments are thrown as std::invalid_argument before a
 * table is opened, while an error of the search itself is written to err after the output.
 */
#include "cli/TypedSearchCommand.h"

#include "platform/table/MemoryTable.h"
#include "platform/table/Table.h"
#include "search/TypedKinds.h"
#include "search/TypedSearch.h"
#include "store/ContentSchemas.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// Opens one table of the data folder with its schema and index; the caller owns it and must keep
// it for as long as others hold its pointer. An empty index name is passed for a table that needs
// no key lookup here.
std::unique_ptr<Table> openTable(const QString& dataDir, const QString& file, const QString& index)
{
    auto table = std::make_unique<Table>();
    table->setFolder(dataDir);
    table->setTableName(file);
    table->setSchema(contentSchema(file));
    table->setIndexName(index);
    table->open();
    return table;
}

[[noreturn]] void usage(const QString& text) { throw std::invalid_argument(text.toStdString()); }

} // namespace

int TypedSearchCommand::run(const QStringList& rest, QTextStream& out, QTextStream& err)
{
    TypedSearchOptions options;
    // Without --kinds the search covers every check box.
    options.checkBoxes = TypedKinds::checkBoxes();
    QStringList positional;
    bool optionsEnded = false;
    bool json = false;
    bool countOnly = false;
    for (int i = 0; i < rest.size(); ++i) {
        const QString& arg = rest[i];
        // A term may itself begin with "-"; only "--" words are options, and "--" alone
        // ends them.
        if (optionsEnded || !arg.startsWith(u"--"_s)) {
            positional << arg;
        } else if (arg == u"--"_s) {
            optionsEnded = true;
        } else if (arg == u"--json"_s) {
            json = true;
        } else if (arg == u"--count"_s) {
            countOnly = true;
        } else if (arg == u"--exact"_s) {
            options.exact = true;
        } else if (arg == u"--fold"_s) {
            options.fold = true;
        } else if (arg == u"--sura"_s || arg == u"--kinds"_s) {
            if (i + 1 >= rest.size())
                usage(u"%1 needs a value"_s.arg(arg));
            // The next word is taken as the value whatever it looks like, even if it begins with
            // "--".
            const QString value = rest[++i];
            if (arg == u"--sura"_s) {
                options.oneSura = true;
                options.suraName = value;
            } else {
                // Replaces the default and also an earlier --kinds, so the last one given counts.
                options.checkBoxes.clear();
                for (const QString& part : value.split(u',', Qt::SkipEmptyParts)) {
                    const QString box = part.trimmed();
                    if (TypedKinds::indexOfCheckBox(box) < 0)
                        usage(u"unknown kind %1 (one of %2)"_s.arg(box, TypedKinds::checkBoxes().join(u',')));
                    options.checkBoxes << box;
                }
                // A value such as "," leaves no names once the empty parts are skipped, and the
                // search would have no kind to look in.
                if (options.checkBoxes.isEmpty())
                    usage(u"--kinds needs at least one check-box name"_s);
            }
        } else {
            usage(u"unknown option %1"_s.arg(arg));
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (json && countOnly)
        usage(u"--json and --count do not go together"_s);
    // The first positional word is the root and the rest form the term, so at least two are
    // needed.
    if (positional.size() < 2)
        usage(u"typed-search takes a data root and a term"_s);
    // Several words given unquoted are one term, as if typed with blanks between them.
    options.term = positional.mid(1).join(u' ');
    if (options.term.trimmed().isEmpty())
        usage(u"the term is blank"_s);

    const QString dataDir = QDir(positional[0]).filePath(u"data"_s);
    // These owners live to the end of the function, since the search works on the plain pointers
    // taken from them below.
    const auto quraat = openTable(dataDir, u"Quraat.DAT"_s, u"Id"_s);
    const auto links = openTable(dataDir, u"Links.DAT"_s, u"id"_s);
    const auto sourInfo = openTable(dataDir, u"SourInfo.DAT"_s, u"SouraName"_s);
    const auto infoLink = openTable(dataDir, u"InfoLink.DAT"_s, u"id"_s);
    const auto ayatId = openTable(dataDir, u"AlAyatID.DAT"_s, QString());
    MemoryTable results;

    TypedSearchTables tables;
    tables.quraat = quraat.get();
    tables.links = links.get();
    tables.sourInfo = sourInfo.get();
    tables.infoLink = infoLink.get();
    tables.ayatId = ayatId.get();
    tables.results = &results;
    TypedSearch search(tables);
    const TypedSearchResult result = search.run(options);

    // The reader finds an aya by sura:aya, not by its record id; a sura's own kinds name the sura.
    QSet<QString> suraKinds;
    // Kinds whose id field is SouraNum hold a sura number as their id; place() must not look that
    // up as an aya record.
    for (const TypedKind& kind : TypedKinds::all())
        if (kind.idField.compare(u"SouraNum"_s, Qt::CaseInsensitive) == 0)
            suraKinds << kind.itemName;
    const auto ayat = openTable(dataDir, u"AlAyat.DAT"_s, u"id"_s);
    // Turns the id of a hit into what the text output shows: a sura number as it is, an aya record
    // as sura:aya, such as 2:255. An id without a record is shown as the bare number. The lookup
    // relies on the table being opened with its id index.
    auto place = [&](const QString& kind, qlonglong id) {
        if (suraKinds.contains(kind))
            return QString::number(id);
        if (ayat && ayat->findKey({ id }))
            return u"%1:%2"_s.arg(ayat->fieldByName(u"SouraNum").asInteger())
                .arg(ayat->fieldByName(u"AyaNum").asInteger());
        return QString::number(id);
    };
    // The results table may not have been opened by the search; that counts as no rows.
    int rows = 0;
    if (results.isOpen())
        rows = results.recordCount();
    if (countOnly) {
        out << rows << '\n';
    } else if (json) {
        // One object a line; the span is the bracketed match in the line, when the line's
        // kept part still holds it (positions in characters from 0).
        for (int row = 0; row < rows; ++row) {
            const QString text = results.valueAt(row, u"text").toString();
            QJsonArray spans;
            // The brackets and their inner blanks are left out of the span. In "ab [ cd ] e" open
            // is 3 and close is 7, so the span starts at 5 and has length 7 - 3 - 2 = 2. A missing
            // bracket gives -1 and an empty match gives close = open + 2; neither passes the test,
            // and spans stays empty.
            const qsizetype open = text.indexOf(u"[ "_s);
            const qsizetype close = open < 0 ? -1 : text.indexOf(u" ]"_s, open + 2);
            if (close > open + 2)
                spans.append(
                    QJsonObject { { u"start"_s, int(open + 2) }, { u"length"_s, int(close - open - 2) } });
            // The id stays the raw number here; only the text output turns it into a place.
            const QJsonObject object { { u"item"_s, results.valueAt(row, u"itemname").toString() },
                { u"id"_s, results.valueAt(row, u"id").toLongLong() }, { u"text"_s, text },
                { u"spans"_s, spans } };
            out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
        }
    } else {
        for (int row = 0; row < rows; ++row) {
            const QString kind = results.valueAt(row, u"itemname").toString();
            out << kind << '\t' << place(kind, results.valueAt(row, u"id").toLongLong()) << '\t'
                << results.valueAt(row, u"text").toString() << '\n';
        }
        out << rows << " results\n";
    }
    // An error gives 1 even if rows were found and already printed.
    if (!result.error.isEmpty()) {
        err << "error: " << result.error << '\n';
        return 1;
    }
    return rows > 0 ? 0 : 1;
}
