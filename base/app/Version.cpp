/*
 * Builds the version strings from TOVANEL_VERSION, which has to expand to a quoted literal for
 * QStringLiteral.
 */
#include "app/Version.h"

#ifndef TOVANEL_VERSION
#error "TOVANEL_VERSION comes from the build (project(VERSION ...))"
#endif

namespace Version {

QString number() { return QStringLiteral(TOVANEL_VERSION); }

QString line(const QString& program) { return program + u' ' + number(); }

} // namespace Version
