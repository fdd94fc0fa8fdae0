/*
 * Imports a folder of TSV tables, with the sound and font files beside them, into a data root as
 * one transaction. run opens the transaction and gives its work root to importInto, which reads
 * the aya index there and then takes the files in path order. SourAims is merged into an existing
 * table; any other table goes through TsvTableImport for its records, refuseRepeatedKeys for its
 * keys and writeTable for its file. Notes and record counts gather in one result, and a fault
 * leaves by exception, so the commit is reached only after the whole folder went through.
 */
#include "cli/TableImporter.h"

#include "cli/AyaIndex.h"
#include "cli/ImportError.h"
#include "cli/ImportProgress.h"
#include "cli/RootTransaction.h"
#include "cli/SourceFile.h"
#include "platform/richtext/RtfText.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/table/TableWriter.h"
#include "search/TextRoutines.h"
#include "search/Windows1256.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <map>

namespace {

// The pointer refers into the list that contentSchemas() gives, so the caller does not own it. It
// is null when no table has this name in any letter case.
const TableSchema* schemaForStem(const QString& stem)
{
    for (const TableSchema& s : contentSchemas())
        if (s.tableName().compare(stem, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Rich text is reduced to its words first, so that its control codes do not end up in a search
// copy.
QString plainText(const QString& display)
{
    return RtfText::isRichText(display) ? RtfText::toPlainText(display) : display;
}

// The display fields whose search copies the importer computes when a source leaves them out,
// with the cleaner each copy is defined by.
struct CopyRule {
    // The field to fill.
    QString copy;
    // The field whose text is taken.
    QString display;
    // Chooses bookSearchCopy over searchCopy.
    bool book;
};

// Rules come from two places: a field whose name ends in an underscore is the display text of the
// field named the same without it, and three tables with other names are listed by hand. With
// fields "Text_" and "Text", the rule fills Text from Text_.
QList<CopyRule> copyRules(const TableSchema& schema)
{
    QList<CopyRule> rules;
    for (const FieldDef& f : schema.fields()) {
        if (f.name.endsWith(QLatin1Char('_'))) {
            const QString copy = f.name.chopped(1);
            // An underscore field without such a partner gets no rule.
            if (schema.field(copy))
                rules.push_back({ copy, f.name, false });
        }
    }
    const QString table = schema.tableName();
    auto add = [&](const char* t, const char* display, const char* copy, bool book) {
        if (table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            rules.push_back({ QString::fromLatin1(copy), QString::fromLatin1(display), book });
    };
    add("TfsseerCollect", "Tfsseer", "Tfsseerforsrch", false);
    add("NewBooks", "MainText", "SearchText", true);
    add("Moqdemat", "MainDoc", "For_Search", false);
    return rules;
}

// Turns the rows of one TSV table into records keyed by schema field names. The constructor
// settles once what each column means, and row then applies that to one line at a time, so an
// unknown column stops the import before a row is converted.
class TsvTableImport {
public:
    TsvTableImport(const TsvTable& tsv, const TableSchema& schema, const AyaIndex& ayas,
        const QDir& sourceFolder, TsvReader::Encoding encoding, TableImportResult& result)
        : m_tsv(tsv)
        , m_schema(schema)
        , m_ayas(ayas)
        , m_sourceFolder(sourceFolder)
        , m_encoding(encoding)
        , m_result(result)
    {
        for (int c = 0; c < tsv.header.size(); ++c) {
            const QString& name = tsv.header[c];
            const FieldDef* field = schema.field(name);
            // A real field wins over the special columns below: a table with its own field called
            // Ref or Word gets the cell as it stands. The schema's spelling is stored, so the
            // record's keys do not depend on how the header was typed.
            if (field) {
                m_columnField.push_back(field->name);
                continue;
            }
            // Word and Occurrence have a special meaning in the Links table alone; elsewhere they
            // are refused unless the schema has them.
            const bool links = schema.tableName().compare(QLatin1String("Links"), Qt::CaseInsensitive) == 0;
            // The @ marks a column that other values are worked out from and that is not itself
            // stored.
            if (name.compare(QLatin1String("Ref"), Qt::CaseInsensitive) == 0)
                m_columnField.push_back(QStringLiteral("@Ref"));
            else if (links && name.compare(QLatin1String("Word"), Qt::CaseInsensitive) == 0)
                m_columnField.push_back(QStringLiteral("@Word"));
            else if (links && name.compare(QLatin1String("Occurrence"), Qt::CaseInsensitive) == 0)
                m_columnField.push_back(QStringLiteral("@Occurrence"));
            else
                throw ImportError(tsv.path, 1, name,
                    QStringLiteral("no field of this name in %1").arg(schema.fileName()));
        }
    }

    // The order of the steps matters. The cells go in first, Ref fills what they left null, Word
    // needs the aya id that Ref may have supplied, the references are checked on the finished
    // numbers, and the search copies are made last.
    QVariantMap row(int r) const
    {
        const QStringList& cells = m_tsv.rows[r];
        const int line = m_tsv.lines[r];
        QVariantMap values;
        QString ref, word;
        bool hasRef = false;
        int occurrence = 1;
        for (int c = 0; c < cells.size(); ++c) {
            const QString& key = m_columnField[c];
            const QString cell = cellText(cells[c], line, m_tsv.header[c]);
            if (key == QLatin1String("@Ref")) {
                ref = cell.trimmed();
                hasRef = true;
            } else if (key == QLatin1String("@Word")) {
                // Unlike Ref, the word is not trimmed, so spaces around it count when it is looked
                // for in the aya.
                word = cell;
            } else if (key == QLatin1String("@Occurrence")) {
                // A blank cell passes and leaves the occurrence at 1, while 0, a negative number
                // or other text is refused.
                bool ok = cell.trimmed().isEmpty();
                if (!ok)
                    occurrence = cell.trimmed().toInt(&ok);
                if (!ok || occurrence < 1)
                    throw ImportError(m_tsv.path, line, m_tsv.header[c],
                        QStringLiteral("not an occurrence number"));
            } else {
                values.insert(key, convert(*m_schema.field(key), cell, line));
            }
        }
        if (!ref.isEmpty())
            applyRef(ref, line, values);
        else if (hasRef && !ayaIdField().isEmpty() && values.value(ayaIdField()).isNull())
            throw ImportError(m_tsv.path, line, QStringLiteral("Ref"),
                QStringLiteral("empty: the record would belong to no aya"));
        if (!word.isEmpty())
            applyWord(word, occurrence, line, values);
        // A poem's verse table keys its records by verse, not by aya.
        if (contentFolder(m_schema.fileName()) != ContentFolder::PoemFolder)
            checkReferences(line, values);
        for (const CopyRule& rule : copyRules(m_schema)) {
            // A copy that the source supplies is kept. A blank cell counts as supplied as well,
            // because its null value is still entered under the key.
            if (values.contains(rule.copy) || values.value(rule.display).toString().isEmpty())
                continue;
            const QString display = values.value(rule.display).toString();
            values.insert(rule.copy,
                rule.book ? TableImporter::bookSearchCopy(display) : TableImporter::searchCopy(display));
        }
        return values;
    }

private:
    // "@file:NAME" takes a cell's text from a file beside the table. Only files inside the source
    // folder, after following links: a table must not pull in whatever the machine holds.
    QString cellText(const QString& cell, int line, const QString& column) const
    {
        static const QString prefix = QStringLiteral("@file:");
        if (!cell.startsWith(prefix))
            return cell;
        const QString name = cell.mid(prefix.size()).trimmed();
        // The name is taken relative to the folder of the table, not of the whole source, so it
        // may climb with ".." as long as the result stays inside the source folder.
        const QString path = QFileInfo(m_tsv.path).absoluteDir().filePath(name);
        // The canonical path has its links resolved and is empty when the file does not exist,
        // which the next test relies on.
        const QString real = QFileInfo(path).canonicalFilePath();
        const QString folder = m_sourceFolder.canonicalPath();
        // The slash after the folder matters: without it, a file in /a/source2 would pass as lying
        // inside /a/source.
        if (QDir::isAbsolutePath(name) || real.isEmpty() || !real.startsWith(folder + QLatin1Char('/'))) {
            // A relative name with nothing behind it gets the plainer message. A link whose target
            // is gone does exist as a link, so it falls through to the other one.
            if (!QDir::isAbsolutePath(name) && !QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
                throw ImportError(m_tsv.path, line, column, QStringLiteral("%1: no such file").arg(name));
            throw ImportError(m_tsv.path, line, column,
                QStringLiteral("%1 is not inside the source folder %2").arg(name, m_sourceFolder.path()));
        }
        // The resolved path that passed the test is the one read, and errors still cite the cell
        // that named it.
        const QByteArray bytes = SourceFile::read(real, m_tsv.path, line, column);
        SourceFile::Text text = SourceFile::decode(bytes, m_encoding, real);
        if (!text.note.isEmpty())
            m_result.notes << text.note;
        return text.text;
    }

    // Blank cells become null, numbers become qint64 or double by field type, and other text is
    // kept as it is, spaces included.
    QVariant convert(const FieldDef& field, const QString& cell, int line) const
    {
        if (field.isNumeric()) {
            const QString t = cell.trimmed();
            if (t.isEmpty())
                return {};
            bool ok = false;
            const double v = t.toDouble(&ok);
            // Casting to a whole number and back shows a fraction: "12.0" stays 12 and passes,
            // while "12.5" becomes 12, differs and is refused. Float fields skip this test.
            if (!ok || (field.type != FieldType::Float && v != double(qint64(v))))
                throw ImportError(m_tsv.path, line, field.name,
                    QStringLiteral("\"%1\" is not a %2")
                        .arg(t,
                            field.type == FieldType::Float ? QStringLiteral("number")
                                                           : QStringLiteral("whole number")));
            if (field.type == FieldType::Float)
                return v;
            return qint64(v);
        }
        // A size of 0 sets no limit. The length is counted in UTF-16 units, as QString does, not
        // in bytes.
        if (field.type == FieldType::String && field.size > 0 && cell.size() > field.size)
            throw ImportError(m_tsv.path, line, field.name,
                QStringLiteral("%1 characters, more than the %2 the field holds")
                    .arg(cell.size())
                    .arg(field.size));
        // An empty text is stored as null so that the later tests for a missing value treat it as
        // not given.
        if (cell.isEmpty())
            return {};
        return cell;
    }

    bool has(const char* name) const { return m_schema.field(QString::fromLatin1(name)) != nullptr; }
    // Call this only after has() said yes, since the field is dereferenced unchecked.
    QString fieldName(const char* name) const { return m_schema.field(QString::fromLatin1(name))->name; }

    // The field that carries the aya id in this table, if any: an "id" that the store does not
    // number itself.
    QString ayaIdField() const
    {
        const FieldDef* f = m_schema.field(u"id");
        // An empty result means that the table has no such field, and callers test for that before
        // using it as a key.
        return f && f->type != FieldType::AutoInc ? f->name : QString();
    }

    // Puts in a derived value where the table has the field and the row holds nothing there, so
    // what the source states outright wins over what Ref or Word implies.
    void setIfAbsent(QVariantMap& values, const char* name, const QVariant& v) const
    {
        if (!has(name))
            return;
        const QString key = fieldName(name);
        if (!values.contains(key) || values.value(key).isNull())
            values.insert(key, v);
    }

    // Resolves a reference such as "2:255" to its aya id and spreads sura, aya and id over
    // whichever of the known fields this table has.
    void applyRef(const QString& ref, int line, QVariantMap& values) const
    {
        const QStringList parts = ref.split(QLatin1Char(':'));
        bool ok1 = false, ok2 = false;
        // value() gives an empty string for a part that is not there, so "2" without a colon
        // arrives at the test below and is refused there.
        const int sura = parts.value(0).toInt(&ok1);
        const int aya = parts.value(1).toInt(&ok2);
        if (parts.size() != 2 || !ok1 || !ok2 || !m_ayas.idOf.contains({ sura, aya }))
            throw ImportError(m_tsv.path, line, QStringLiteral("Ref"),
                QStringLiteral("no aya \"%1\" in the Quran text").arg(ref));
        const int id = m_ayas.idOf.value({ sura, aya });
        const QString idField = ayaIdField();
        // The id is given the type of its field, so a Float id column receives a double like one
        // that convert filled.
        if (!idField.isEmpty() && (!values.contains(idField) || values.value(idField).isNull()))
            values.insert(idField,
                m_schema.field(idField)->type == FieldType::Float ? QVariant(double(id)) : QVariant(id));
        setIfAbsent(values, "SouraNum", sura);
        setIfAbsent(values, "AyaNum", aya);
        // A single reference is a range of one aya, so both ends get the same number.
        setIfAbsent(values, "AFrom", aya);
        setIfAbsent(values, "ATo", aya);
        setIfAbsent(values, "QrId", id);
        setIfAbsent(values, "SouraName", m_ayas.suraName.value(sura));
        setIfAbsent(values, "Soura", m_ayas.suraName.value(sura));
    }

    // Finds the given occurrence of a word in the shown text of the row's aya and stores its place
    // and length. The aya id must already be in the values.
    void applyWord(const QString& word, int occurrence, int line, QVariantMap& values) const
    {
        const int id = values.value(ayaIdField()).toInt();
        const QString text = m_ayas.shownText.value(id);
        int pos = -1;
        for (int k = 0; k < occurrence; ++k) {
            // Each search starts one character after the last hit, so hits inside longer words and
            // overlapping ones count as well. For "ab" in "ab cab ab" the second occurrence is at
            // 4, within "cab", which gives LStart 4 and LLength 2.
            pos = text.indexOf(word, pos + 1);
            if (pos < 0)
                throw ImportError(m_tsv.path, line, QStringLiteral("Word"),
                    QStringLiteral("\"%1\" occurs fewer than %2 times in aya %3")
                        .arg(word)
                        .arg(occurrence)
                        .arg(id));
        }
        setIfAbsent(values, "LStart", pos);
        setIfAbsent(values, "LLength", int(word.size()));
    }

    // Checks the numbers of a finished record against the Quran text, whether they came from cells
    // or from Ref. Null values pass, as not every record has to name an aya.
    void checkReferences(int line, const QVariantMap& values) const
    {
        const QString idField = ayaIdField();
        if (!idField.isEmpty() && !values.value(idField).isNull()
            && !m_ayas.placeOf.contains(values.value(idField).toInt()))
            throw ImportError(m_tsv.path, line, idField,
                QStringLiteral("no aya with id %1").arg(values.value(idField).toString()));
        // Without a sura the aya numbers below have nothing to be measured against, so the check
        // ends here.
        if (!has("SouraNum"))
            return;
        const QVariant sura = values.value(fieldName("SouraNum"));
        if (sura.isNull())
            return;
        if (!m_ayas.ayaCount.contains(sura.toInt()))
            throw ImportError(m_tsv.path, line, fieldName("SouraNum"),
                QStringLiteral("no sura %1").arg(sura.toInt()));
        const int count = m_ayas.ayaCount.value(sura.toInt());
        for (const char* name : { "AyaNum", "AFrom", "ATo" }) {
            if (!has(name))
                continue;
            const QVariant aya = values.value(fieldName(name));
            // Zero is allowed beside the real numbers: in a sura of 7 ayas, 0 to 7 pass while -1
            // and 8 are refused.
            if (!aya.isNull() && (aya.toInt() < 0 || aya.toInt() > count))
                throw ImportError(m_tsv.path, line, fieldName(name),
                    QStringLiteral("sura %1 has no aya %2").arg(sura.toInt()).arg(aya.toInt()));
        }
    }

    // The table, schema and index are held by reference and have to outlive this object.
    const TsvTable& m_tsv;
    const TableSchema& m_schema;
    const AyaIndex& m_ayas;
    QDir m_sourceFolder;
    TsvReader::Encoding m_encoding;
    // A reference to the caller's result, which is how the const methods can still add notes to
    // it.
    TableImportResult& m_result;
    // One entry for each header column, in header order: a schema field name or one of the @
    // markers. Cells find theirs by position.
    QStringList m_columnField;
};

// Replaces a table file whole: the old file goes first, then all rows are appended and committed.
// Records that the old table had and the source lacks are therefore gone afterwards.
void writeTable(const QString& target, const TableSchema& schema, const QList<QVariantMap>& rows,
    TableImportResult& result, const QString& rel)
{
    QFile::remove(target);
    TableWriter writer(target, schema);
    const QString step = QStringLiteral("writing ") + rel;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ImportProgress::step(step, i + 1, rows.size());
        writer.append(rows[i]);
    }
    writer.commit();
    result.written << QStringLiteral("%1: %2 records").arg(rel).arg(rows.size());
}

// Rewrites the existing SourInfo table with new Soura_aims texts and leaves its other fields as
// they were. It needs that table in the work root already.
void mergeAims(const TsvTable& tsv, const QString& workRoot, TableImportResult& result)
{
    const TableSchema& schema = contentSchema(QStringLiteral("SourInfo.DAT"));
    const QString dataDir = ContentRoot::in(workRoot, ContentRoot::dataName());
    // -1 means not seen yet. Both columns are required, in either order, and a further one is
    // refused.
    int cSura = -1, cAims = -1;
    for (int c = 0; c < tsv.header.size(); ++c) {
        if (tsv.header[c].compare(QLatin1String("SouraNum"), Qt::CaseInsensitive) == 0)
            cSura = c;
        else if (tsv.header[c].compare(QLatin1String("Soura_aims"), Qt::CaseInsensitive) == 0)
            cAims = c;
        else
            throw ImportError(tsv.path, 1, tsv.header[c],
                QStringLiteral("only SouraNum and Soura_aims belong here"));
    }
    if (cSura < 0 || cAims < 0)
        throw ImportError(tsv.path, 1, {}, QStringLiteral("needs the columns SouraNum and Soura_aims"));
    QHash<int, QString> aims;
    QHash<int, int> lineOf;
    for (int r = 0; r < tsv.rows.size(); ++r) {
        bool ok = false;
        const int sura = tsv.rows[r][cSura].toInt(&ok);
        if (!ok || sura < 1 || sura > 114)
            throw ImportError(tsv.path, tsv.lines[r], QStringLiteral("SouraNum"),
                QStringLiteral("not a sura number"));
        if (const int first = lineOf.value(sura))
            throw ImportError(tsv.path, tsv.lines[r], QStringLiteral("SouraNum"),
                QStringLiteral("sura %1 again: line %2 has it, and it may not repeat").arg(sura).arg(first));
        lineOf.insert(sura, tsv.lines[r]);
        aims.insert(sura, tsv.rows[r][cAims]);
    }
    QList<QVariantMap> rows;
    {
        Table t;
        t.setFolder(dataDir);
        t.setTableName(schema.fileName());
        t.open();
        for (int row = 0; row < t.recordCount(); ++row) {
            QVariantMap values;
            // All fields of the schema are carried over, since the file is written anew and a
            // field left out here would be lost.
            for (const FieldDef& f : schema.fields())
                values.insert(f.name, t.valueAt(row, f.name));
            const int sura = values.value(QStringLiteral("SouraNum")).toInt();
            // Suras that the source does not mention keep the aims they had, while a blank cell
            // for a mentioned one overwrites them.
            if (aims.contains(sura))
                values.insert(QStringLiteral("Soura_aims"), aims.value(sura));
            rows << values;
        }
        // The table is closed before writeTable removes and rewrites the very file it was reading.
        t.close();
    }
    writeTable(dataDir + QLatin1Char('/') + schema.fileName(), schema, rows, result,
        ContentRoot::in(ContentRoot::dataName(), schema.fileName()));
}

// Keys that may not repeat: the unique indexes, and the aya of a table that holds one record an
// aya (the windows show the first, so a second one would be stored and never seen).
void refuseRepeatedKeys(const TsvTable& tsv, const TableSchema& schema, const QList<QVariantMap>& rows)
{
    QList<QStringList> keys;
    for (const IndexDef& index : schema.indexes())
        if (index.unique)
            keys << index.fields;
    for (const char* perAya : { "InfoLink", "Quraat" })
        if (schema.tableName().compare(QLatin1String(perAya), Qt::CaseInsensitive) == 0)
            keys << QStringList { schema.field(u"id")->name };
    for (const QStringList& fields : keys) {
        // Each key has its own map, so equal values under different keys do not clash.
        QHash<QString, int> lineOf;
        for (int r = 0; r < rows.size(); ++r) {
            QStringList parts;
            bool anyNull = false;
            for (const QString& f : fields) {
                const QVariant v = rows[r].value(schema.field(f)->name);
                anyNull = anyNull || v.isNull();
                parts << v.toString();
            }
            // A record with a null in any part of the key is exempt from the comparison.
            if (anyNull)
                continue;
            // The parts are joined into one text, so 2 and 5 become "2;5" and stay distinct from
            // 25 alone.
            const QString key = parts.join(QLatin1Char(';'));
            if (const int first = lineOf.value(key))
                throw ImportError(tsv.path, tsv.lines[r], fields.join(QLatin1Char(';')),
                    QStringLiteral("\"%1\" again: line %2 has it, and it may not repeat")
                        .arg(key)
                        .arg(first));
            lineOf.insert(key, tsv.lines[r]);
        }
    }
}

// Gives the name of the first field found with text outside Windows-1256, or an empty string when
// there is none. Values that are not strings are passed over.
QString firstUncleanField(const QList<QVariantMap>& rows)
{
    for (const QVariantMap& row : rows)
        for (auto v = row.begin(); v != row.end(); ++v)
            if (v.value().typeId() == QMetaType::QString && !Windows1256::isClean(v.value().toString()))
                return v.key();
    return {};
}

} // namespace

// The spaces at both ends give the first and last words a space on either side, just as the words
// between them have.
QString TableImporter::searchCopy(const QString& display)
{
    return QLatin1Char(' ') + TextRoutines::CleanStoredText(plainText(display)) + QLatin1Char(' ');
}

// The same framing as searchCopy, but with the cleaner for book text, so the two copies are not
// interchangeable.
QString TableImporter::bookSearchCopy(const QString& display)
{
    return QLatin1Char(' ') + TextRoutines::CleanBookText(plainText(display)) + QLatin1Char(' ');
}

TableImportResult TableImporter::importInto(const TableImportOptions& options, const QString& workRoot)
{
    TableImportResult result;
    const QDir from(QFileInfo(options.fromDir).absoluteFilePath());
    if (!from.exists())
        throw ImportError(options.fromDir, 0, {}, QStringLiteral("no such folder"));
    // The index is read once, before any file is imported, and serves all tables, so the work root
    // must already hold the Quran text.
    const AyaIndex ayas = AyaIndex::read(ContentRoot::in(workRoot, ContentRoot::dataName()));

    std::map<QString, QString> files; // relative path -> absolute, sorted for a stable order
    QDirIterator it(from.absolutePath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.emplace(from.relativeFilePath(path), path);
    }
    for (const auto& [rel, path] : files) {
        // The first folder of the relative path decides: below the sound folder or Fonts, files
        // that are not tables are copied as they are.
        const QString top = rel.section(QLatin1Char('/'), 0, 0);
        const bool copied = top.compare(ContentRoot::soundName(), Qt::CaseInsensitive) == 0
            || top.compare(QLatin1String("Fonts"), Qt::CaseInsensitive) == 0;
        if (!rel.endsWith(QLatin1String(".tsv"), Qt::CaseInsensitive)) {
            if (copied) {
                // The file keeps its relative path in the root, and its folder is made first
                // because QFile::copy does not create one.
                const QString target = workRoot + QLatin1Char('/') + rel;
                QDir().mkpath(QFileInfo(target).absolutePath());
                // QFile::copy refuses to overwrite, so an older copy has to go before.
                QFile::remove(target);
                if (!QFile::copy(path, target))
                    throw ImportError(path, 0, {}, QStringLiteral("cannot copy into the data root"));
            }
            // Other files that are not tables are passed over here; a table can still draw on them
            // through an @file: cell.
            continue;
        }
        const QString stem = QFileInfo(rel).completeBaseName();
        // A poem folder's verses.tsv is what the placeholder voice speaks, not a table.
        if (copied && stem.compare(QLatin1String("verses"), Qt::CaseInsensitive) == 0)
            continue;
        const TsvTable tsv = TsvReader::read(path, options.encoding);
        if (!tsv.note.isEmpty())
            result.notes << tsv.note;
        // This name is handled before the schema lookup because its rows change an existing table
        // instead of forming one of their own.
        if (stem.compare(QLatin1String("SourAims"), Qt::CaseInsensitive) == 0) {
            mergeAims(tsv, workRoot, result);
            continue;
        }
        const TableSchema* schema = schemaForStem(stem);
        if (!schema)
            throw ImportError(path, 0, {},
                QStringLiteral("\"%1\" is not the name of a content table").arg(stem));
        TsvTableImport import(tsv, *schema, ayas, from, options.encoding, result);
        // All rows are converted and their keys compared before anything is written, so a bad row
        // stops the import while the work root's table of that name is still in place.
        QList<QVariantMap> rows;
        const QString step = QStringLiteral("reading ") + rel;
        for (int r = 0; r < tsv.rows.size(); ++r) {
            ImportProgress::step(step, r + 1, tsv.rows.size());
            rows << import.row(r);
        }
        refuseRepeatedKeys(tsv, *schema, rows);
        // The file name comes from the schema, not from the source's spelling. For a source at the
        // top level path() is ".", which gives "./NAME"; cleanPath takes the "./" off again for
        // the report.
        const QString targetRel = QFileInfo(rel).path() + QLatin1Char('/') + schema->fileName();
        const QString target = workRoot + QLatin1Char('/') + targetRel;
        QDir().mkpath(QFileInfo(target).absolutePath());
        try {
            writeTable(target, *schema, rows, result, QDir::cleanPath(targetRel));
        } catch (const StoreError& e) {
            // The store's error knows the field but not the source, so it is passed on as an
            // ImportError that names the TSV file.
            throw ImportError(path, 0, e.field(), e.reason());
        }
        // Such characters earn a note only; the table has been written with them by now.
        const QString unclean = firstUncleanField(rows);
        if (!unclean.isEmpty())
            result.notes << QStringLiteral("%1: field %2 holds characters outside the Arabic code page")
                                .arg(rel, unclean);
    }
    return result;
}

TableImportResult TableImporter::run(const TableImportOptions& options)
{
    // All writing goes to the transaction's work root, and the commit comes after importInto has
    // returned without a fault.
    RootTransaction tx(options.outRoot);
    try {
        TableImportResult result = importInto(options, tx.workRoot());
        tx.commit();
        return result;
    } catch (...) {
        // This has to be called within the handler, while the caught exception is still the
        // current one.
        tx.rethrowNamingTheRoot();
    }
}
