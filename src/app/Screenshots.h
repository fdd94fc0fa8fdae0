#pragma once
#include <QString>

// Writes a picture of every window that is shown, and of the browser on a few ayas, into the
// folder; for looking at the screens without a desktop. Returns the process exit code.
int writeScreenshots(const QString& folder);
