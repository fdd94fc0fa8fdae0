/*
 * Builds the spellings under which a searched word may stand in a text by putting particles before
 * it. The particle list is built once, on first use, and wordForms joins each entry to the word.
 */
#include "search/AttachedParticles.h"

namespace AttachedParticles {

const QStringList& all()
{
    static const QStringList particles = [] {
        const QStringList single { QStringLiteral("و"), QStringLiteral("ف"), QStringLiteral("ب"),
            QStringLiteral("ك"), QStringLiteral("ل"), QStringLiteral("ال"), QStringLiteral("لل") };
        const QStringList after { QStringLiteral("ب"), QStringLiteral("ك"), QStringLiteral("ل"),
            QStringLiteral("ال"), QStringLiteral("لل") };
        // Seven single particles plus two conjunctions times five followers make seventeen.
        QStringList list = single;
        for (const QString& conjunction : { QStringLiteral("و"), QStringLiteral("ف") }) {
            for (const QString& p : after)
                list << conjunction + p;
        }
        return list;
    }();
    return particles;
}

QStringList wordForms(const QString& word)
{
    QStringList forms { word };
    if (word.isEmpty())
        return forms;
    for (const QString& p : all())
        forms << p + word;
    const QString article = QStringLiteral("ال");
    // "الكتاب" leaves "كتاب" and gains "للكتاب", "وللكتاب" and "فللكتاب", 21 forms in place of 18.
    // The bare article is left out, as nothing would remain after it.
    if (word.startsWith(article) && word.size() > article.size()) {
        const QString rest = word.mid(article.size());
        for (const QString& q : { QStringLiteral("لل"), QStringLiteral("ولل"), QStringLiteral("فلل") }) {
            if (!forms.contains(q + rest))
                forms << q + rest;
        }
    }
    return forms;
}

QString hint()
{
    // The particles are spelled out by hand here, so a change to all() must be repeated in this
    // text.
    return QStringLiteral("تجد الكلمة مع ما يتصل بأولها: و ف ب ك ل ال لل، ومعها و أو ف "
                          "(\"قال\" تجد \"فقال\" و\"وقال\"). قد تجد الكلمة القصيرة داخل كلمات "
                          "أطول: \"لد\" تجد \"ولد\".");
}

} // namespace AttachedParticles
