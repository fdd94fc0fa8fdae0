/*
 * Declares the content tables as data and answers questions about them by file name. The list of
 * entries is built once, on first use, each entry joining a schema to the kind of folder it lives
 * in. Lookups go through a hash from case-folded table names to pointers into that list, so the
 * list must stay put and unchanged once built. The callers choose how an unknown name is met:
 * isContentTable says no, while contentSchema and contentFolder throw.
 */
#include "store/ContentSchemas.h"

#include "platform/table/StoreError.h"

#include <QHash>

namespace {

using T = FieldType;

// Size matters for String fields and is given for each of them below; the other types leave it at
// 0.
FieldDef f(const char* name, FieldType type, int size = 0)
{
    return FieldDef { QString::fromUtf8(name), type, size };
}

// The key fields come as one string split at semicolons, so "SouraNum;AyaNum" gives a two-field
// key with the sura first. Spaces belong to the name, as in "Keraa Title". There is no parameter
// for a primary index; the one that is needed gets its flag set afterwards.
IndexDef ix(const char* name, const char* fields, bool unique = false)
{
    return IndexDef { QString::fromUtf8(name), QString::fromUtf8(fields).split(u';', Qt::SkipEmptyParts),
        unique, false };
}

// Keeping the folder beside the schema means a new table cannot be declared without saying where
// it lives.
struct Entry {
    TableSchema schema;
    ContentFolder folder;
};

// Shared by QrRead.DAT and MRead.DAT, so a change here alters the layout of both the reciters' and
// the poems' tables.
QList<FieldDef> segmentFields()
{
    return {
        f("id", T::AutoInc),
        f("SouraNum", T::Integer),
        f("Soura", T::String, 20),
        f("AyaNum", T::Integer),
        f("Keraa Title", T::String, 40),
        f("StartPos", T::Integer),
        f("EndPos", T::Integer),
        f("FileName", T::String, 20),
    };
}

// Neither index is unique, so several segments may belong to the same aya.
QList<IndexDef> segmentIndexes()
{
    return { ix("Order", "Keraa Title;Soura;AyaNum"), ix("SouraAyaNum", "SouraNum;AyaNum") };
}

// Shared by the two story link tables, so the keys may use only fields that both have; the Aya
// memo is missing from KasasRelations.DAT. No index is unique, which lets a story be linked to the
// same aya twice.
QList<IndexDef> storyLinkIndexes()
{
    return { ix("KasasId", "KasasId"), ix("QrId", "QrId"), ix("SouraNum", "SouraNum"), ix("AyaNum", "AyaNum"),
        ix("S_A", "SouraNum;AyaNum"), ix("Main", "KasasId;SouraNum;AyaNum") };
}

// Gives 29 fields: the id, the 14 kinds, then the same 14 with an underscore. The underscored ones
// are the display fields whose content decides what an aya has to offer.
QList<FieldDef> infoLinkFields()
{
    static const char* const kinds[] = { "Had", "Ahkam", "Fawaed", "Nasekh", "Sientific", "Shatbia", "Tayppa",
        "Dorra", "Shaz", "QR_Stories", "Causes", "Athar", "Erab", "Tfseer" };
    QList<FieldDef> fields { f("id", T::Float) };
    for (const char* kind : kinds)
        fields << f(kind, T::Memo);
    // A second loop, not a second field in the first one, because the order is the stored order:
    // counting the id as 0, Had is field 1 and Had_ is field 15.
    for (const char* kind : kinds)
        fields << FieldDef { QString::fromUtf8(kind) + u'_', T::Memo, 0 };
    return fields;
}

// The order of the entries is the order in which contentSchemas lists them. Each index must name
// fields of its own table, and no two tables may share a name that differs only in letter case,
// since the lookup would find just the first.
QList<Entry> buildEntries()
{
    const auto data = ContentFolder::DataDir;
    // Aya has to remain the last field, because the relations table is cut from this list by
    // position.
    QList<FieldDef> storyLink {
        f("Id", T::AutoInc),
        f("KasasId", T::Integer),
        f("QrId", T::Integer),
        f("SouraNum", T::Integer),
        f("AyaNum", T::Integer),
        f("SouraName", T::String, 30),
        f("Aya", T::Memo),
    };
    // Takes the six fields from Id to SouraName and leaves out Aya. A field added before Aya would
    // push SouraName out of the cut.
    QList<FieldDef> storyRelation = storyLink.mid(0, 6);
    QList<FieldDef> poemFields = segmentFields();
    // The poem table is the segment table with one more field at the end, so the positions of the
    // shared fields are the same in both.
    poemFields << f("LineNum", T::Integer);
    // The primary index has an empty name and is unique. The table also has an ordinary index
    // named Code_loc on the same field, so the two must be told apart by name or flag, not by key.
    IndexDef moqdematPrimary = ix("", "Code_loc", true);
    moqdematPrimary.primary = true;

    // A table that exists once per work, reciter, poem or language is declared a single time; its
    // folder kind says that the copies lie in different folders. Fields of the same name need not
    // agree between tables: SouraName holds 10 characters in AlAyat.DAT, 15 in Sour.DAT and 30 in
    // KasasAyaLink.DAT, and id is Float in AlAyat.DAT but Integer in Links.DAT. Check both sides
    // before copying or comparing values.
    return {
        { TableSchema(QStringLiteral("AlAyat.DAT"),
              {
                  f("id", T::Float),
                  f("AyaNum", T::Integer),
                  f("SouraNum", T::Integer),
                  f("SouraName", T::String, 10),
                  f("Ayat", T::Memo),
                  f("Ayatforsrch", T::Memo),
                  f("SouraName2", T::String, 20),
                  f("FName", T::String, 10),
                  f("B_Pos", T::Integer),
                  f("E_Pos", T::Integer),
                  f("AyatCount", T::Integer),
                  f("ForReverse", T::Integer),
              },
              { ix("S_A", "SouraNum;AyaNum"), ix("SouraNum", "SouraNum"), ix("SouraName", "SouraName"),
                  ix("AC_N", "ForReverse;SouraNum"), ix("AyaNum", "AyaNum"), ix("id", "id") }),
            data },
        { TableSchema(QStringLiteral("Sour.DAT"),
              { f("SouraName", T::String, 15), f("SouraNum", T::Integer) },
              { ix("SouraName", "SouraName", true) }),
            data },
        { TableSchema(QStringLiteral("AlAyatID.DAT"),
              { f("SouraNum", T::Integer), f("SouraName", T::String, 10), f("IdStart", T::Integer),
                  f("IdEnd", T::Integer) }),
            data },
        { TableSchema(QStringLiteral("Parts Number.DAT"),
              { f("id", T::Integer), f("MainPart", T::Integer), f("SubPart", T::Integer),
                  f("QuatrSubPart", T::Integer) },
              { ix("id", "id") }),
            data },
        { TableSchema(QStringLiteral("Quraat.DAT"),
              { f("Id", T::Float), f("Quraat", T::Memo), f("Quraat_", T::Memo) }, { ix("Id", "Id") }),
            data },
        { TableSchema(QStringLiteral("InfoLink.DAT"), infoLinkFields(), { ix("id", "id") }), data },
        { TableSchema(QStringLiteral("Links.DAT"),
              { f("id", T::Integer), f("LStart", T::Integer), f("LLength", T::Integer), f("Type", T::Integer),
                  f("Explains", T::Memo), f("Qraat", T::Memo) },
              { ix("id", "id") }),
            data },
        { TableSchema(QStringLiteral("SourInfo.DAT"),
              { f("SouraName", T::String, 10), f("SouraNum", T::Integer), f("Information", T::Memo),
                  f("Info", T::String, 100), f("Num", T::Integer), f("Soura_aims", T::Memo) },
              { ix("SouraName", "SouraName", true), ix("SouraNum", "SouraNum") }),
            data },
        { TableSchema(QStringLiteral("Kasas.DAT"),
              { f("Id", T::AutoInc), f("KasasName", T::String, 100), f("Details", T::Memo) },
              { ix("Id", "Id") }),
            data },
        { TableSchema(QStringLiteral("KasasAyaLink.DAT"), storyLink, storyLinkIndexes()), data },
        { TableSchema(QStringLiteral("KasasRelations.DAT"), storyRelation, storyLinkIndexes()), data },
        { TableSchema(QStringLiteral("Tovanel.DAT"),
              { f("Shear", T::Memo), f("About", T::Memo), f("About2", T::Memo), f("Help", T::Memo) }),
            data },
        { TableSchema(QStringLiteral("ResultsTb"),
              { f("itemname", T::String, 40), f("id", T::Integer), f("text", T::String, 100) },
              { ix("Itemname", "itemname") }),
            ContentFolder::Memory },
        { TableSchema(QStringLiteral("QrRead.DAT"), segmentFields(), segmentIndexes()),
            ContentFolder::SoundFolder },
        { TableSchema(QStringLiteral("MRead.DAT"), poemFields, segmentIndexes()), ContentFolder::PoemFolder },
        { TableSchema(QStringLiteral("TFSSEER.DAT"),
              { f("id", T::AutoInc), f("AFrom", T::Integer), f("ATo", T::Integer), f("Tfsseer", T::Memo),
                  f("SouraName", T::String, 15), f("SouraNum", T::Integer), f("Part", T::Integer),
                  f("Page", T::Integer) },
              { ix("id", "id"), ix("S_F", "SouraNum;AFrom") }),
            ContentFolder::TafseerFolder },
        { TableSchema(QStringLiteral("TfsseerCollect.DAT"),
              { f("id", T::Integer), f("AFrom", T::Integer), f("ATo", T::Integer), f("SouraNum", T::Integer),
                  f("SouraName", T::String, 10), f("Tfsseer", T::Memo), f("Tfsseerforsrch", T::Memo) },
              { ix("id", "id"), ix("S_F", "SouraNum;AFrom") }),
            data },
        { TableSchema(QStringLiteral("QBooks.DAT"),
              { f("Code", T::AutoInc), f("BookId", T::Integer), f("BookName", T::String, 200),
                  f("Tree", T::Memo), f("TreeCodes", T::Memo), f("BookInfo", T::Memo) }),
            data },
        { TableSchema(QStringLiteral("NewBooks.DAT"),
              { f("Code", T::AutoInc), f("BookId", T::Integer), f("Kitab", T::String, 100),
                  f("Bab", T::String, 100), f("Class", T::String, 100), f("MainText", T::Memo),
                  f("SearchText", T::Memo), f("Part", T::Integer), f("Page", T::Integer) },
              { ix("Code", "Code"), ix("BookId", "BookId") }),
            data },
        { TableSchema(QStringLiteral("Moqdemat.DAT"),
              { f("Code_loc", T::Integer), f("Code_parent", T::Integer), f("Name_loc", T::String, 100),
                  f("Type", T::String, 20), f("Positions", T::Memo), f("ImageIndex", T::Integer),
                  f("MainDoc", T::Memo), f("For_Search", T::Memo) },
              { moqdematPrimary, ix("Code_loc", "Code_loc"), ix("Type", "Type") }),
            data },
        // Beyond the specified set: translations of the meaning and the Madani mushaf's pages.
        // Their texts are in any script, so they are not held to the Arabic code page.
        { TableSchema(QStringLiteral("Translation.DAT"),
              { f("id", T::Integer), f("SouraNum", T::Integer), f("AyaNum", T::Integer), f("Text", T::Memo),
                  f("SearchText", T::Memo) },
              { ix("id", "id", true), ix("S_A", "SouraNum;AyaNum", true) }),
            ContentFolder::TranslationFolder },
        { TableSchema(QStringLiteral("TranslationInfo.DAT"),
              { f("Lang", T::String, 20), f("Name", T::String, 200), f("Source", T::Memo) }),
            ContentFolder::TranslationFolder },
        // The mushaf's divisions by kind ("page", "juz", "quarter", "manzil", "ruku", "sajda"):
        // the number within the kind and the id of its first aya.
        { TableSchema(QStringLiteral("Mushaf.DAT"),
              { f("Kind", T::String, 10), f("Num", T::Integer), f("id", T::Integer),
                  f("SouraNum", T::Integer), f("AyaNum", T::Integer) },
              { ix("K_N", "Kind;Num", true), ix("K_id", "Kind;id") }),
            ContentFolder::Supplement },
    };
}

// Built on the first call and constant from then on, so references and pointers to its elements
// hold until the program ends.
const QList<Entry>& entries()
{
    static const QList<Entry> all = buildEntries();
    return all;
}

// Returns null for a name that is not declared. The declared names and the one asked for are
// folded in the same way, so "qrread.dat" finds QrRead.DAT.
const Entry* findEntry(QStringView fileName)
{
    // Every cursor made at start-up asks: the names are folded once, not at each question.
    static const QHash<QString, const Entry*> byName = [] {
        QHash<QString, const Entry*> names;
        // The loop variable must stay a reference: its address goes into the hash, and the address
        // of a copy would be dead after each turn.
        for (const Entry& entry : entries()) {
            // Inserting an existing key would replace its value; the check lets the first
            // declaration stand.
            const QString name = entry.schema.tableName().toCaseFolded();
            if (!names.contains(name))
                names.insert(name, &entry);
        }
        return names;
    }();
    return byName.value(TableSchema::tableNameOf(fileName.toString()).toCaseFolded());
}

// Turns the null of findEntry into a StoreError carrying the name as the caller wrote it, so the
// reference returned is valid whenever there is one.
const Entry& requireEntry(QStringView fileName)
{
    const Entry* entry = findEntry(fileName);
    if (!entry)
        throw StoreError(fileName.toString(), {}, {}, QStringLiteral("not a content table"));
    return *entry;
}

} // namespace

// Holds copies of the schemas, in the order of the entries. They are equal to what contentSchema
// returns but are other objects, so compare them by name and not by address.
const QList<TableSchema>& contentSchemas()
{
    static const QList<TableSchema> all = [] {
        QList<TableSchema> list;
        for (const Entry& entry : entries())
            list << entry.schema;
        return list;
    }();
    return all;
}

const TableSchema& contentSchema(QStringView fileName) { return requireEntry(fileName).schema; }

// Does not throw, which makes it the question to ask first about a name that may not be a content
// table.
bool isContentTable(QStringView fileName) { return findEntry(fileName) != nullptr; }

ContentFolder contentFolder(QStringView fileName) { return requireEntry(fileName).folder; }
