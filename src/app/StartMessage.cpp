/*
 * Joins what went wrong at start-up into one text, its parts set apart by blank lines, ending with
 * the check command.
 */
#include "app/StartMessage.h"

QString startMessage(const ContentRoot::Location& root, const QStringList& openErrors)
{
    if (root.found() && openErrors.isEmpty())
        return {};
    QStringList parts;
    if (root.found())
        parts << QStringLiteral("جذر البيانات: ") + root.describe();
    else
        parts << QStringLiteral("لم يُعثر على جذر البيانات.\n") + root.problem;
    parts << openErrors;
    // The path decides here, not found(): a root that was rejected but has a path is still named
    // in the command.
    const QString target = root.path.isEmpty() ? QStringLiteral("--root DIR") : root.path;
    return parts.join(QStringLiteral("\n\n"))
        + QStringLiteral("\n\nللتحقق من ملفات البيانات: tovanel-cli check ") + target;
}
