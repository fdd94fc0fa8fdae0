#pragma once

#include "platform/widgets/FramelessWindow.h"

#include <QJsonObject>

#include <functional>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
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

    // The window's items to a JSON file and back (merged), the reader told what happened.
    virtual bool exportJson(const QString& path) = 0;
    virtual bool importJson(const QString& path) = 0;

protected:
    // The head of the list: a field that narrows it (right) and a choice beside it.
    QLineEdit* makeFilterField(const char* name, const QString& placeholder);
    QComboBox* makeChoice(const char* name, const QRect& geometry);
    QTreeWidget* makeList(const char* name, const QStringList& headings, const QRect& geometry);
    // Goes to an aya in the browser and brings the browser forward.
    static void showInBrowser(int sura, int aya);
    // Tells the reader a sentence in the program's message box.
    void tell(const QString& text);

    // The exports and imports the two windows share. A button that asks for a file to write (or
    // to read) and hands the path on; an export written whole (the reader told when it cannot
    // be); the object of an export file, or none after telling the reader that `path` cannot be
    // read or is not `what` (an export of the program's); and what an import did.
    void askForFile(QAbstractButton* button, bool save, const QString& name, const QString& filter,
        std::function<bool(const QString&)> use);
    // The export and import buttons, the file offered for an export named `fileName`.
    void offerJsonFiles(QAbstractButton* exportButton, QAbstractButton* importButton,
        const QString& fileName);
    bool writeExport(const QString& path, const QJsonObject& json);
    std::optional<QJsonObject> readExport(const QString& path, const QString& what);
    // The items of an export file, read by the store's own reader; none after telling the reader.
    template <class Item>
    std::optional<QList<Item>> readItems(const QString& path, const QString& what,
        QList<Item> (*fromJson)(const QJsonObject&, QString*))
    {
        const std::optional<QJsonObject> json = readExport(path, what);
        if (!json)
            return std::nullopt;
        QString error;
        QList<Item> items = fromJson(*json, &error);
        if (!error.isEmpty()) {
            tellNotAnExport(path, what);
            return std::nullopt;
        }
        return items;
    }
    void tellNotAnExport(const QString& path, const QString& what);
    void tellCounts(int added, int merged, int unchanged);
};
