/*
 * Turns a fixture's name into its path; TOVANEL_SOURCE_DIR must be a string literal.
 */
#pragma once

#include <QString>

inline QString mediaFixture(const char* name)
{
    return QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/") + QLatin1String(name);
}
