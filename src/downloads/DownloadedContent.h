#pragma once

#include <QString>

class QWidget;

// What the reader has downloaded lies in their own content folder, laid out like a data root.
// The program reads a reciter or tafseer folder from there when it holds the folder's table,
// and from the data root otherwise, so that a download appears beside the shipped content.
namespace DownloadedContent {

// The reader's content folder (UserData's "content").
QString folder();
// The absolute folder `relative` ("sound/11", "Tfsseer/Data/7") of the reader's content when it
// holds `table` (whole: a table being written goes to a temporary name first); empty otherwise.
QString folderWith(const QString& relative, const QString& table);

// Adds "تحميل التلاوات والتفاسير والتراجم" to the main window's menu and to the browser's recitation
// menu, both opening the download window on the data root `root`.
void addEntries(const QString& root);

} // namespace DownloadedContent
