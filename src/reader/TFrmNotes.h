#pragma once

#include "reader/ReaderWindow.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// Every note of the reader's: sura, aya, first line and date of change, newest first or in
// Quran order, a search over the notes blind to the diacritics, a double click to go to the
// aya; exports to Markdown and JSON and imports JSON by merging.
class TFrmNotes : public ReaderWindow {
    Q_OBJECT
public:
    explicit TFrmNotes(QWidget* parent = nullptr);
    ~TFrmNotes() override;

    QLineEdit* notesSearch;
    QComboBox* notesOrder; // 0 newest first, 1 Quran order
    QTreeWidget* notesList;
    QAbstractButton* notesGo;
    QAbstractButton* notesExportMarkdown;
    QAbstractButton* notesExportJson;
    QAbstractButton* notesImportJson;

    // The file operations themselves, also for the buttons after the reader picked a file.
    bool exportMarkdown(const QString& path);
    bool exportJson(const QString& path) override;
    // Merges an export into the notes and tells the reader what it did; false if unreadable.
    bool importJson(const QString& path) override;

public slots:
    void refresh();
    void goToChosen();

private:
    void itemActivated(QTreeWidgetItem* item);
};

extern TFrmNotes* FrmNotes;
