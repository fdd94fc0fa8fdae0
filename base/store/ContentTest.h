#pragma once

#include <QString>

// Whether a display field has something to show. Rich text counts only when it holds at least
// one escaped character, as every Arabic letter in such text is written, so a field with
// formatting alone stays empty; plain text counts when anything but blanks and control
// characters remains.
bool hasContent(const QString& field);
