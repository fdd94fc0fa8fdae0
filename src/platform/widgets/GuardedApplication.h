#pragma once

#include <QApplication>

#include <functional>

// The application's general error report. An error of the table store (a content file damaged
// where only a later read reaches it, say) that no handler catches would otherwise end the
// program from inside the event loop; here it is caught where the event was delivered, the
// event counts as handled, and the error reaches the reader in a box once the event's work is
// over (never from inside a paint). The same error is told once: a view that fails at every
// paint does not bring its box back after each one.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;

    // Runs the delivery; an exception it throws is reported as above and false is returned.
    static bool guarded(const std::function<bool()>& deliver);
};
