/*
 * Replaces font families from a fixed list by substitutes, in two ways. registerAll hands the list
 * to Qt without asking what is installed; forPainting consults a table built once from the
 * installed families. Both rest on standIns(), so an entry added there serves both.
 */
#include "platform/widgets/FontStandIns.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <utility>

namespace {
struct StandIn {
    QString family;
    QStringList candidates;
};

const QList<StandIn>& standIns()
{
    static const QList<StandIn> list {
        { QStringLiteral("Traditional Arabic"), { QStringLiteral("Amiri") } },
        { QStringLiteral("Simplified Arabic"),
            { QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Amiri") } },
        { QStringLiteral("Monotype Koufi"),
            { QStringLiteral("Noto Kufi Arabic"), QStringLiteral("Noto Naskh Arabic") } },
        { QStringLiteral("Akhbar MT"), { QStringLiteral("KacstBook"), QStringLiteral("Noto Naskh Arabic") } },
        { QStringLiteral("Times New Roman"),
            { QStringLiteral("Liberation Serif"), QStringLiteral("Amiri") } },
    };
    return list;
}

// Each Windows face (lower case) mapped to the installed face painted for it, if it is absent.
const QHash<QString, QString>& replacements()
{
    // Built at the first call and kept, so a face installed later in the run is not noticed.
    static const QHash<QString, QString> map = [] {
        const QStringList installed = QFontDatabase::families();
        auto have = [&installed](const QString& f) { return installed.contains(f, Qt::CaseInsensitive); };
        QHash<QString, QString> m;
        for (const StandIn& s : standIns()) {
            if (have(s.family))
                continue;
            // The first installed candidate wins: "Simplified Arabic" gets Amiri only without Noto
            // Naskh Arabic. With no candidate installed there is no entry, and forPainting returns
            // the font as it came.
            for (const QString& c : s.candidates) {
                if (have(c)) {
                    m.insert(s.family.toLower(), c);
                    break;
                }
            }
        }
        return m;
    }();
    return map;
}
} // namespace

namespace FontStandIns {

void registerAll()
{
    for (const StandIn& s : standIns())
        QFont::insertSubstitutions(s.family, s.candidates);
}

QFont forPainting(const QFont& font)
{
    const auto it = replacements().constFind(font.family().toLower());
    if (it == replacements().constEnd())
        return font;
    // Only the family changes on this copy; size and weight stay as asked for.
    QFont painted = font;
    painted.setFamily(*it);
    return painted;
}

} // namespace FontStandIns
