#pragma once
#include <QString>

class QWidget;
class TFrmBrowser;

// Pictures of the browser for looking at its screens without a desktop: ayas with every tab
// and with none, short and long ayas, each panel open, the go-to panel and the sura list.
// Returns false if a picture could not be written.
bool writeBrowserScreenshots(TFrmBrowser* browser, const QString& folder);

// One window's picture as <folder>/<name>.png, the events it waits for handled first; the path
// is said on stdout, or on stderr when it could not be written.
bool saveScreenshot(QWidget* window, const QString& folder, const QString& name);
