#pragma once
#include <QString>

class TFrmBrowser;

// Pictures of memorisation: the aya hidden, partly revealed, an answer checked, and the
// memorisation window, on sample records kept in a temporary place (never the reader's).
bool writeMemoriseScreenshots(TFrmBrowser* browser, const QString& folder);
