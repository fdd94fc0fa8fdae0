#pragma once

// Qt's own dialogs and buttons (file, print, colour; "Save", "Cancel") speak Arabic, as the
// rest of the program does, from Qt's Arabic translations.
namespace QtArabic {

// Loads them into the application; false when they are not installed (the dialogs then stay
// in English, nothing else changes).
bool install();

} // namespace QtArabic
