#pragma once
#include <QString>

// The working directory of the process at the moment the main window was created, kept for
// the run: the font files and the poem folders are found from it, whatever the working
// directory is later.
QString startDirectory(); // the current directory until it has been recorded
void setStartDirectory(const QString& path);
