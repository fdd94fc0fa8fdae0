#pragma once

#include "reader/AyaPlace.h"
#include "reader/BookmarkStore.h"
#include "reader/History.h"
#include "reader/NoteStore.h"

#include <QObject>
#include <QTimer>

class Dataset;
class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QWidget;
class TFrmBrowser;

// The reader's own layer over the browser: the note on the current aya in a pane that saves
// itself, the bookmark of the aya, the marks beside the aya's number, and back and forward over
// the reader's jumps. It follows the aya cursor and keeps notes, bookmarks and history in the
// reader's data folder (UserData).
//
// A note is saved within a second of the change that started it (however long the typing goes
// on), on every move to another aya, when the browser closes and when the program ends.
class BrowserReader : public QObject {
    Q_OBJECT
public:
    // The longest a change to a note waits before it is written.
    static constexpr int saveDelayMs = 700;

    BrowserReader(TFrmBrowser* browser, Dataset* ayas);
    ~BrowserReader() override;

    // The one layer of the program; nullptr while none exists.
    static BrowserReader* instance();

    NoteStore& notes() { return m_notes; }
    BookmarkStore& bookmarks() { return m_bookmarks; }
    History& history() { return m_history; }
    // What the files said when they were read: a sentence per bad file (shown once).
    const QStringList& loadMessages() const { return m_loadMessages; }

    AyaPlace place() const { return m_place; }
    // Moves the aya cursor to a place, as a jump the history keeps.
    void goTo(AyaPlace place);

    // --- controls on the browser
    QWidget* notePane;
    QPlainTextEdit* noteEdit;
    QLabel* noteTitle;
    QAbstractButton* noteToggle;
    QAbstractButton* noteClose;
    QAbstractButton* notesWindowButton;
    QAbstractButton* bookmarkToggle;
    QAbstractButton* bookmarksWindowButton;
    QAbstractButton* historyBack;
    QAbstractButton* historyForward;
    QWidget* noteMark;
    QWidget* bookmarkMark;

public slots:
    void toggleNotePane();
    void toggleBookmark();
    void goBack();
    void goForward();
    // Writes the note being edited now, if it changed.
    void saveNote();
    // The editor shows the stored note of the aya again (after an import changed it).
    void reloadNote();
    // The marks and buttons again, after the notes or bookmarks changed elsewhere.
    void refreshMarks();

signals:
    void notesChanged();
    void bookmarksChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void ayaMoved();
    void noteEdited();
    void saveHistory();
    void saveBookmarks();
    void showLoadMessages();

    TFrmBrowser* m_browser;
    Dataset* m_ayas;
    NoteStore m_notes;
    BookmarkStore m_bookmarks;
    History m_history;
    QStringList m_loadMessages;
    QTimer m_saveTimer;
    AyaPlace m_place;
    int m_placeId = 0;
    bool m_noteDirty = false;
    bool m_loadingNote = false;
    bool m_walkingHistory = false;
    bool m_jumpAsked = false; // a go-to of ours, a jump even to the next aya
    bool m_recording = false; // jumps count once the reader has the browser before him
    bool m_messagesShown = false;
};
