/*
 * Keeps the fixed table of reciter choices and answers lookups by reciter number from it. It also
 * maps stored segment names to the names used on disk.
 */
#include "audio/Reciters.h"

const QList<ReciterItem>& reciterItems()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const QList<ReciterItem> items {
        { 0, 1, QStringLiteral("قالون عن نافع بتوسط المنفصل") },
        { 1, 1, QStringLiteral("قالون عن نافع بالقصر والصلة ") },
        { 2, 1, QStringLiteral("ورش عن نافع من طريق الأصبهاني") },
        { 3, 1, QStringLiteral("ورش عن نافع من طريق الأزرق") },
        { 4, 2, QStringLiteral("ابن كثير بالقصر والصلة") },
        { 6, 3, QStringLiteral("الدوري عن أبي عمرو بتوسط المنفصل") },
        { 7, 3, QStringLiteral("أبو عمرو بقصر المنفصل مع الإبدال والإدغام") },
        { 8, 4, QStringLiteral("ابن ذكوان عن ابن عامر بالتوسط والسكت والغنة") },
        { 9, 4, QStringLiteral("هشام عن ابن عامر") },
        { 10, 5, QStringLiteral("شعبة عن عاصم بالتوسط مع الإمالة في مواضعها") },
        { 11, 5, QStringLiteral("حفص عن عاصم بقصر المنفصل") },
        { 12, 6, QStringLiteral("خلاد عن حمزة بالسكت العام مع إشمام صاد الصراط المعرفة بأل") },
        { 13, 6, QStringLiteral("خلف عن حمزة بالسكت العام") },
        { 14, 7, QStringLiteral("أبو الحارث عن الكسائي") },
        { 15, 7, QStringLiteral("الدوري عن الكسائي") },
        { 16, 8, QStringLiteral("أبو جعفر ") },
        { 17, 9, QStringLiteral("رويس عن يعقوب بقصر المنفصل والإدغام ") },
        { 18, 9, QStringLiteral("روح عن يعقوب بقصر المنفصل وعدم الإدغام") },
        { 19, 10, QStringLiteral("خلف العاشر بعدم السكت") },
    };
    return items;
}

QString reciterItemName(int number) { return QStringLiteral("N%1").arg(number + 5); }

QString reciterCaption(int number)
{
    // A number is not a position in the list: as 5 is left out, number 6 stands at index 5. Hence
    // the search by number.
    for (const ReciterItem& item : reciterItems()) {
        if (item.number == number)
            return item.caption;
    }
    return {};
}

QString segmentFileName(const QString& stored)
{
    QString name = stored;
    // The match may stand anywhere in the name, and only the first one counts: "002.WAV" becomes
    // "002.mp3". A name without it comes back unchanged.
    const int at = name.indexOf(QLatin1String(".wav"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        name.replace(at, 4, QStringLiteral(".mp3"));
    return name;
}
