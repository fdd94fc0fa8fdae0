/*
 * Passes information and yes/no boxes to one replaceable service, and turns exceptions into text
 * for them. The static shortcuts ask instance() at each call, so a service given to setInstance is
 * used from the next call on. reportCurrentException sorts out what was thrown, reportError picks
 * out a StoreError, and both end in showMessage.
 */
#include "platform/widgets/Dialogs.h"

#include "platform/table/StoreError.h"
#include "platform/widgets/MessageBoxDialogs.h"

#include <QGuiApplication>

namespace {
Dialogs* g_installed = nullptr;

Dialogs& realBoxes()
{
    // Made at the first call that finds no service installed, then kept for the rest of the run.
    static MessageBoxDialogs boxes;
    return boxes;
}
} // namespace

Dialogs::~Dialogs() = default;

Dialogs& Dialogs::instance() { return g_installed ? *g_installed : realBoxes(); }

Dialogs* Dialogs::setInstance(Dialogs* dialogs)
{
    Dialogs* previous = g_installed;
    g_installed = dialogs;
    return previous;
}

void Dialogs::showMessage(const QString& text, QWidget* parent) { instance().information(text, parent); }

bool Dialogs::askYesNo(const QString& text, QWidget* parent) { return instance().question(text, parent); }

void Dialogs::reportError(const std::exception& error, QWidget* parent)
{
    // The error came by reference, so its real type is still there for the cast to find.
    if (const auto* storeError = dynamic_cast<const StoreError*>(&error))
        showMessage(storeErrorText(*storeError), parent);
    else
        showMessage(QString::fromUtf8(error.what()), parent);
}

QString Dialogs::storeErrorText(const StoreError& error, bool opening)
{
    // The file names and the store's message are Latin text inside a right-to-left box: the
    // left-to-right marks keep their leading dots and backslashes where they were written.
    const QChar ltr(0x200E);
    // The reason is compared as exact text: with any other wording the lead line speaks of a file.
    const bool folder = error.reason() == QStringLiteral("folder not found");
    QString lead = opening ? QStringLiteral("تعذر فتح ") : QStringLiteral("تعذر قراءة ");
    lead += folder ? QStringLiteral("مجلد البيانات") : QStringLiteral("ملف البيانات");
    if (!error.file().isEmpty())
        lead += QStringLiteral(" «") + ltr + error.file() + ltr + QStringLiteral("»");
    return lead + u'\n' + ltr + error.message();
}

void Dialogs::reportCurrentException(QWidget* parent)
{
    try {
        // Throws the exception being handled once more, to sort it by type. With none being
        // handled, a bare throw ends the program through std::terminate.
        throw;
    } catch (const std::exception& error) {
        reportError(error, parent);
    } catch (...) {
        showMessage(QStringLiteral("خطأ غير معروف"), parent);
    }
}

QString Dialogs::informationCaption() { return QGuiApplication::applicationDisplayName(); }

QString Dialogs::questionCaption() { return QStringLiteral("موافقة"); }
QString Dialogs::okText() { return QStringLiteral("موافق"); }
QString Dialogs::yesText() { return QStringLiteral("نعم"); }
QString Dialogs::noText() { return QStringLiteral("لا"); }
