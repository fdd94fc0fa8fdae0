/*
 * Wraps event delivery so that an exception from a handler becomes a message instead of leaving
 * the event loop. notify passes each delivery through guarded, which turns what it catches into
 * text and hands it to reportLater.
 */
#include "platform/widgets/GuardedApplication.h"

#include "platform/table/StoreError.h"
#include "platform/widgets/Dialogs.h"

#include <QSet>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace {
QString textOf(const std::exception& error)
{
    if (const auto* storeError = dynamic_cast<const StoreError*>(&error))
        return Dialogs::storeErrorText(*storeError);
    return QString::fromUtf8(error.what());
}

void reportLater(const QString& text)
{
    static QSet<QString> told;
    // Errors are compared by their text alone, and a repeat is dropped from stderr too.
    if (told.contains(text))
        return;
    told.insert(text);
    std::fprintf(stderr, "tovanel: %s\n", qPrintable(text));
    // A zero timer fires only after control is back in the event loop, outside the failed handler.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [text] { Dialogs::showMessage(text); });
}
} // namespace

bool GuardedApplication::guarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& error) {
        reportLater(textOf(error));
    } catch (...) {
        reportLater(QStringLiteral("خطأ غير معروف"));
    }
    return false;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return guarded([&] { return QApplication::notify(receiver, event); });
}
