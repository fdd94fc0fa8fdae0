#pragma once
#include <QString>

class TFrmBrowser;

// Pictures of the translation pane in three scripts (Latin, Urdu, Chinese), a sajda aya, the
// go-to panel with its page field and the page view, one page and two; nothing when the root
// has neither translations nor pages. Returns false if a picture could not be written.
bool writeMushafScreenshots(TFrmBrowser* browser, const QString& folder);
