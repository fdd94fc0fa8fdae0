#pragma once

#include <QString>

struct RootReport;

// Checks what a root holds beyond the specified tables, each only when present: every
// translation covers the root's ayas once each in a known language, and the mushaf's pages
// are 604 with rising first ayas and the juz starts of the root's own divisions.
void checkSupplements(const QString& root, const QString& dataDir, RootReport& report);
