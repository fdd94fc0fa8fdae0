#pragma once

#include <QString>
#include <exception>

class QWidget;
class StoreError;

// The one way the program talks to the reader through modal boxes: an information box with
// the application title as caption and the single button "موافق", and a question box
// captioned "موافقة" with "نعم" and "لا". Both are right to left. Tests put a ScriptedDialogs
// in place of the real boxes so that no test ever blocks on a modal loop.
class Dialogs {
public:
    virtual ~Dialogs();

    // The service in use: the installed one, else the real boxes.
    static Dialogs& instance();
    // Installs a service (not owned); nullptr goes back to the real boxes. Returns the one
    // that was installed before, so that a scoped replacement can put it back.
    static Dialogs* setInstance(Dialogs* dialogs);

    // Shortcuts on the service in use.
    static void showMessage(const QString& text, QWidget* parent = nullptr);
    static bool askYesNo(const QString& text, QWidget* parent = nullptr); // true = "نعم"

    // The general error report: the error's text in an information box. A StoreError is led
    // by an Arabic line naming the file that could not be read, with the store's full message
    // (file, table, reason) kept below it for whoever has to put the data right.
    static void reportError(const std::exception& error, QWidget* parent = nullptr);
    // That text of a StoreError: the lead line says the file could not be opened (`opening`)
    // or read, then the store's message on a line of its own.
    static QString storeErrorText(const StoreError& error, bool opening = false);
    // For catch (...): reports the exception being handled, whatever its type.
    static void reportCurrentException(QWidget* parent = nullptr);

    static QString informationCaption(); // the application title
    static QString questionCaption(); // "موافقة"
    static QString okText(); // "موافق"
    static QString yesText(); // "نعم"
    static QString noText(); // "لا"

    virtual void information(const QString& text, QWidget* parent) = 0;
    virtual bool question(const QString& text, QWidget* parent) = 0;
};
