#pragma once

#include <QString>

// Changes to a data root are made in a copy beside it and moved into place only when the whole
// import succeeded, so a failed import never leaves a half-written root behind.
class RootTransaction {
public:
    explicit RootTransaction(const QString& root); // copies an existing root into the work folder
    ~RootTransaction();                            // removes the work folder unless committed
    RootTransaction(const RootTransaction&) = delete;
    RootTransaction& operator=(const RootTransaction&) = delete;

    QString workRoot() const { return m_work; }
    QString path(const QString& relative) const; // inside the work folder, folders made on demand
    void commit();

private:
    QString m_root;
    QString m_work;
    bool m_committed = false;
};
