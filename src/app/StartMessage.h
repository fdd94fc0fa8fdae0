#pragma once

#include "store/ContentRoot.h"

#include <QString>
#include <QStringList>

// The message the program shows at start-up when its content is not all there: which root it
// tried (or looked for), what could not be opened, and the command that tells what to fix.
// Empty when there is nothing to say.
QString startMessage(const ContentRoot::Location& root, const QStringList& openErrors);
