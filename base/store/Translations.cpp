#include "store/Translations.h"

#include "platform/table/PathResolver.h"
#include "platform/table/SqliteDb.h"
#include "platform/table/SqliteStatement.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "store/ContentRoot.h"

#include "reader/UserData.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <optional>

namespace {

// The name and source of a translation, read from its TranslationInfo.DAT. The browser's pane
// and the search window both list the translations at start-up: the second list reads no
// table again while the file is the one read before (the same file, size and times).
struct WorkInfo {
    SqliteDb::FileStamp stamp;
    QString name, source;
};

bool readWorkInfo(const QString& folder, TranslationWork& work)
{
    static QMutex lock;
    static QHash<QString, WorkInfo> known;
    const QMutexLocker locked(&lock);
    const QString path = PathResolver::find(folder, QStringLiteral("TranslationInfo.DAT"));
    const SqliteDb::FileStamp stamp = SqliteDb::stampOf(path);
    const auto it = known.constFind(path);
    if (it != known.cend() && it->stamp == stamp && stamp.inode >= 0) {
        work.name = it->name;
        work.source = it->source;
        return true;
    }
    WorkInfo info;
    info.stamp = stamp;
    try {
        // One statement, not a cursor: every translation's name is read at start-up.
        const SqliteDb db(path, SqliteDb::Mode::ReadOnly, QFileInfo(path).fileName());
        const QString table = TableSchema::tableNameOf(QStringLiteral("TranslationInfo.DAT"));
        SqliteStatement first(db,
            QStringLiteral("SELECT Name, Source FROM \"%1\" ORDER BY rowid LIMIT 1").arg(table), table);
        if (first.step()) {
            info.name = first.column(0).toString();
            info.source = first.column(1).toString();
        }
    } catch (const StoreError&) {
        known.remove(path);
        return false;
    }
    known.insert(path, info);
    work.name = info.name;
    work.source = info.source;
    return true;
}

// The translation of `language` in the folder `base`, when a folder of its code holds both tables.
std::optional<TranslationWork> translationIn(const QString& base, const QStringList& folders,
    const TranslationLanguage& language)
{
    for (const QString& name : folders) {
        if (name.compare(language.code, Qt::CaseInsensitive) != 0)
            continue;
        const QString folder = base + QLatin1Char('/') + name;
        if (PathResolver::find(folder, QStringLiteral("Translation.DAT")).isEmpty()
            || PathResolver::find(folder, QStringLiteral("TranslationInfo.DAT")).isEmpty())
            continue;
        TranslationWork work;
        work.code = language.code;
        work.folder = folder;
        work.language = &language;
        if (!readWorkInfo(folder, work))
            continue;
        return work;
    }
    return std::nullopt;
}

} // namespace

QList<TranslationWork> availableTranslations(const QString& root)
{
    // A translation the reader downloaded lies in their own content folder, laid out like the
    // root, and takes the place of the root's translation of its language.
    const QString own = UserData::filePath(QStringLiteral("content/") + ContentRoot::translationsName());
    const QString base = PathResolver::find(root, ContentRoot::translationsName());
    const QStringList ownFolders = QDir(own).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const QStringList folders = base.isEmpty() ? QStringList()
                                               : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QList<TranslationWork> out;
    for (const TranslationLanguage& language : translationLanguages()) {
        std::optional<TranslationWork> work = translationIn(own, ownFolders, language);
        if (!work)
            work = translationIn(base, folders, language);
        if (work) {
            work->downloaded = work->folder.startsWith(own + QLatin1Char('/'));
            out << *work;
        }
    }
    return out;
}

TranslationTexts TranslationTexts::load(const TranslationWork& work, bool withSearchText)
{
    TranslationTexts t;
    t.m_work = work;
    Table table;
    table.setFolder(work.folder);
    table.setTableName(QStringLiteral("Translation.DAT"));
    table.setIndexName(QStringLiteral("id"));
    table.open();
    const int n = table.recordCount();
    const int cId = table.fieldIndex(u"id"), cSura = table.fieldIndex(u"SouraNum"),
              cAya = table.fieldIndex(u"AyaNum"), cText = table.fieldIndex(u"Text"),
              cSearch = table.fieldIndex(u"SearchText");
    t.m_text.resize(n);
    t.m_search.resize(n);
    t.m_sura.resize(n);
    t.m_aya.resize(n);
    for (int row = 0; row < n; ++row) {
        const int id = table.valueAt(row, cId).toInt();
        if (id < 1 || id > n)
            continue;
        t.m_text[id - 1] = table.valueAt(row, cText).toString();
        if (withSearchText)
            t.m_search[id - 1] = table.valueAt(row, cSearch).toString();
        t.m_sura[id - 1] = table.valueAt(row, cSura).toInt();
        t.m_aya[id - 1] = table.valueAt(row, cAya).toInt();
    }
    return t;
}
