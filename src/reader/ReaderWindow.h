#pragma once

#include "platform/widgets/FramelessWindow.h"

class QLabel;
class QTreeWidget;

// What the notes and bookmarks windows share: the program's frame with a title, a list of
// rows, the "X" to close (and Esc, as every secondary window), and the browser brought forward on a chosen
// aya.
class ReaderWindow : public FramelessWindow {
    Q_OBJECT
public:
    ReaderWindow(const QString& name, const QString& title, QWidget* parent = nullptr);

    QLabel* titleLabel;

    // Shows the window in front, on the main window's level.
    void open();

protected:
    QTreeWidget* makeList(const char* name, const QStringList& headings, const QRect& geometry);
    // Goes to an aya in the browser and brings the browser forward.
    static void showInBrowser(int sura, int aya);
    // Tells the reader a sentence in the program's message box.
    void tell(const QString& text);
};
