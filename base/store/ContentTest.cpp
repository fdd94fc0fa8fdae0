/*
 * Tests a field for something to show, with separate rules for rich and plain text.
 */
#include "store/ContentTest.h"

bool hasContent(const QString& field)
{
    if (field.contains(QLatin1String("\\rtf1\\")))
        return field.contains(QLatin1String("\\'"));
    for (QChar c : field)
        if (c.unicode() > 32)
            return true;
    return false;
}
