/*
 * Finds the recitations downloaded into the reader's content/sound folder and keeps a small
 * description beside each. The listing walks the subfolders, reads the suras from each segment
 * table and takes the caption from the JSON that writeInfo saves under the path infoFile gives.
 * Nothing is cached: a call of list reads the disk again. find returns a pointer into the list it
 * was given, so that list must outlive the pointer.
 */
#include "audio/ExtraReciters.h"

#include "platform/files/SafeJsonFile.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "reader/UserData.h"
#include "store/ContentSchemas.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace ExtraReciters {

QString infoFile(const QString& folder) { return folder + QStringLiteral("/reciter.json"); }

bool writeInfo(const QString& folder, const QString& name, const QString& nameEn, const QString& riwaya)
{
    SafeJsonFile file(infoFile(folder), 1);
    return file.save(QJsonObject { { QStringLiteral("name"), name }, { QStringLiteral("name_en"), nameEn },
        { QStringLiteral("riwaya"), riwaya } });
}

QList<ExtraReciter> list()
{
    QList<ExtraReciter> out;
    const QString base = UserData::filePath(QStringLiteral("content/sound"));
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    for (const QString& code : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (number.match(code).hasMatch())
            continue; // a choice's own folder, taken by a download that fills it
        const QString folder = base + QLatin1Char('/') + code;
        if (!QFileInfo(folder + QStringLiteral("/QrRead.DAT")).isFile())
            continue;
        ExtraReciter r;
        r.code = code;
        try {
            Table table;
            table.setFolder(folder);
            table.setTableName(QStringLiteral("QrRead.DAT"));
            table.setSchema(contentSchema(u"QrRead.DAT"));
            table.open();
            const int column = table.fieldIndex(u"SouraNum");
            // One row per segment; the set keeps a sura once however many rows name it.
            for (int row = 0; row < table.recordCount(); ++row)
                r.suras.insert(table.valueAt(row, column).toInt());
        } catch (const StoreError&) {
            // A table that cannot be read drops this folder alone, and the listing goes on.
            continue;
        }
        SafeJsonFile file(infoFile(folder), 1);
        const QJsonObject info = file.load();
        const QString name = info.value(QStringLiteral("name")).toString();
        const QString riwaya = info.value(QStringLiteral("riwaya")).toString();
        // Without a name the code is shown; without a riwaya the name stands alone.
        r.caption = name.isEmpty() ? code : riwaya.isEmpty() ? name : name + QStringLiteral(" — ") + riwaya;
        out << r;
    }
    // Compares captions by Arabic collation rules instead of by code points.
    QCollator order(QLocale(QLocale::Arabic));
    std::sort(out.begin(), out.end(), [&](const ExtraReciter& a, const ExtraReciter& b) {
        return order.compare(a.caption, b.caption) < 0;
    });
    return out;
}

const ExtraReciter* find(const QList<ExtraReciter>& all, const QString& code)
{
    for (const ExtraReciter& r : all)
        if (r.code == code)
            return &r;
    return nullptr;
}

} // namespace ExtraReciters
