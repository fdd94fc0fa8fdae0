#pragma once
#include <QStringList>

// Creates every window and data module of the program once, in the start-up order, hidden
// but for the main window (which the caller shows), and destroys them again. Tests build and
// tear down the whole set with the pair.
void createForms();
void destroyForms();

// The store's errors met while the data modules opened their tables, one text per file.
QStringList startErrors();
