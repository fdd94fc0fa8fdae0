/*
 * Runs the program's forms inside a test on temporary folders and drives them as a user would. The
 * constructor sets the data folder override, which must be in force before start() brings up the
 * shell and shows the browser. restart() replaces only the forms and sets the remembered path
 * again, so a folder given to useUserDir() takes effect there. The static helpers work on the
 * global forms, sending them key events and reading the cursor back.
 */
#include "reader/ReaderRoot.h"

#include "app/Forms.h"
#include "browser/TFrmBrowser.h"
#include "platform/table/Table.h"
#include "reader/BrowserReader.h"
#include "reader/UserData.h"
#include "store/TAllData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QTest>

ReaderRoot::ReaderRoot()
    : m_userPath(userDir.path())
{
    UserData::setDirOverride(m_userPath);
}

ReaderRoot::~ReaderRoot()
{
    // The forms go down first, while the override still holds, so what they save on closing lands
    // in the private folder.
    shell.stop();
    UserData::setDirOverride({});
}

void ReaderRoot::start()
{
    shell.start();
    showBrowser();
}

void ReaderRoot::restart()
{
    // The same root, left as it is: only the program ends and starts again.
    destroyForms();
    UserData::setDirOverride(m_userPath);
    createForms();
    showBrowser();
}

void ReaderRoot::useUserDir(const QString& path)
{
    m_userPath = path;
    UserData::setDirOverride(path);
}

QString ReaderRoot::userFile(const QString& name) const { return QDir(m_userPath).filePath(name); }

QByteArray ReaderRoot::readUserFile(const QString& name) const
{
    QFile file(userFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ReaderRoot::at()
{
    return TAllData::fieldText(AllData->QrTable, QStringLiteral("SouraNum")) + u':'
        + TAllData::fieldText(AllData->QrTable, QStringLiteral("AyaNum"));
}

void ReaderRoot::showBrowser()
{
    FrmBrowser->show();
    FrmBrowser->FormActivate();
    FrmBrowser->activateWindow();
    (void)QTest::qWaitForWindowActive(FrmBrowser, 2000);
    QApplication::processEvents();
}

void ReaderRoot::typeNote(const QString& text)
{
    QPlainTextEdit* edit = BrowserReader::instance()->noteEdit;
    // One key event for each character, sent straight to the editor, so neither focus nor a
    // visible pane is needed.
    for (QChar c : text) {
        const int code = c == u'\n' ? int(Qt::Key_Return) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier,
            c == u'\n' ? QStringLiteral("\r") : QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

void ReaderRoot::press(QWidget* window, const QKeySequence& key)
{
    const QKeyCombination combo = key[0];
    // To the widget with the focus, as the keyboard would send it.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, combo.key(), combo.keyboardModifiers());
}
