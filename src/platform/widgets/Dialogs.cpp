#include "platform/widgets/Dialogs.h"

#include "platform/table/StoreError.h"
#include "platform/widgets/MessageBoxDialogs.h"

#include <QGuiApplication>

namespace {
Dialogs* g_installed = nullptr;

Dialogs& realBoxes()
{
    static MessageBoxDialogs boxes;
    return boxes;
}
} // namespace

Dialogs::~Dialogs() = default;

Dialogs& Dialogs::instance()
{
    return g_installed ? *g_installed : realBoxes();
}

Dialogs* Dialogs::setInstance(Dialogs* dialogs)
{
    Dialogs* previous = g_installed;
    g_installed = dialogs;
    return previous;
}

void Dialogs::showMessage(const QString& text, QWidget* parent)
{
    instance().information(text, parent);
}

bool Dialogs::askYesNo(const QString& text, QWidget* parent)
{
    return instance().question(text, parent);
}

void Dialogs::reportError(const std::exception& error, QWidget* parent)
{
    if (const auto* storeError = dynamic_cast<const StoreError*>(&error))
        showMessage(storeError->message(), parent);
    else
        showMessage(QString::fromUtf8(error.what()), parent);
}

void Dialogs::reportCurrentException(QWidget* parent)
{
    try {
        throw;
    } catch (const std::exception& error) {
        reportError(error, parent);
    } catch (...) {
        showMessage(QStringLiteral("خطأ غير معروف"), parent);
    }
}

QString Dialogs::informationCaption()
{
    return QGuiApplication::applicationDisplayName();
}

QString Dialogs::questionCaption() { return QStringLiteral("موافقة"); }
QString Dialogs::okText() { return QStringLiteral("موافق"); }
QString Dialogs::yesText() { return QStringLiteral("نعم"); }
QString Dialogs::noText() { return QStringLiteral("لا"); }
