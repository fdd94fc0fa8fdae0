#pragma once

#include "platform/widgets/ScriptedDialogs.h"
#include "support/ShellRoot.h"

#include <QString>
#include <QTemporaryDir>

class QKeySequence;
class QWidget;

// The shell's small root with a private data folder of the reader's, the browser shown and
// active. restart() ends the program and starts it again on the same folders.
class ReaderRoot {
public:
    ReaderRoot();
    ~ReaderRoot();

    ScriptedDialogs dialogs;
    QTemporaryDir userDir;
    ShellRoot shell;

    void start();
    void restart();
    // Points the reader's folder at another (empty) one, for the next start.
    void useUserDir(const QString& path);
    QString userFile(const QString& name) const;
    QByteArray readUserFile(const QString& name) const;

    static QString at(); // "sura:aya" of the aya cursor
    static void showBrowser();
    // Types into the note editor as a reader does.
    static void typeNote(const QString& text);
    // The first key of the sequence, pressed in the window as a reader does.
    static void press(QWidget* window, const QKeySequence& key);

private:
    QString m_userPath;
};
