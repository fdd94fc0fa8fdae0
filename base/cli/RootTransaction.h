#pragma once

#include "cli/ImportProgress.h"

#include <QString>

#include <memory>

class QLockFile;

// Changes to a data root are made in a copy beside it and moved into place only when the whole
// import succeeded, so a failed import never leaves a half-written root behind. One import at a
// time works on a root: the transaction holds a lock beside it from the copy to the move. An
// interrupt while it is open ends the import at its next step (ImportProgress), and the work
// folder and the lock go with the transaction.
class RootTransaction {
public:
    explicit RootTransaction(const QString& root); // locks, then copies an existing root
    ~RootTransaction(); // removes the work folder unless committed
    RootTransaction(const RootTransaction&) = delete;
    RootTransaction& operator=(const RootTransaction&) = delete;

    QString workRoot() const { return m_work; }
    QString path(const QString& relative) const; // inside the work folder, folders made on demand
    void commit();

    // The work folder is ours, not the user's: a message about a file in it names the root
    // the user typed instead. Call from a catch block: rethrows ImportError and StoreError so.
    [[noreturn]] void rethrowNamingTheRoot() const;
    QString shown(const QString& text) const;

private:
    void removeLeftovers();

    ImportProgress::CatchInterrupts m_interrupts; // first made, last gone
    QString m_root;
    QString m_work;
    std::unique_ptr<QLockFile> m_lock;
    bool m_committed = false;
};
