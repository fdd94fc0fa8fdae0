#pragma once

#include "reader/ReaderWindow.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The reader's bookmarks: listed with their colour, name, place and folder; filtered by a text
// and a folder; renamed and given a folder in place, recoloured, deleted, and a double click
// goes to the aya. Export and import JSON as the notes do.
class TFrmBookmarks : public ReaderWindow {
    Q_OBJECT
public:
    explicit TFrmBookmarks(QWidget* parent = nullptr);
    ~TFrmBookmarks() override;

    QLineEdit* bookmarksFilter;
    QComboBox* bookmarksFolder; // 0: every folder
    QTreeWidget* bookmarksList; // colour, name (editable), place, folder (editable)
    QComboBox* bookmarkColour; // the colour of the chosen bookmark
    QAbstractButton* bookmarkRename;
    QAbstractButton* bookmarkDelete;
    QAbstractButton* bookmarkGo;
    QAbstractButton* bookmarksExportJson;
    QAbstractButton* bookmarksImportJson;

    bool exportJson(const QString& path) override;
    bool importJson(const QString& path) override;

public slots:
    void refresh();
    void deleteChosen();
    void goToChosen();

private:
    void itemEdited(QTreeWidgetItem* item, int column);
    void chosenChanged();
    void colourChosen(int colour);
    bool m_filling = false;
};

extern TFrmBookmarks* FrmBookmarks;
