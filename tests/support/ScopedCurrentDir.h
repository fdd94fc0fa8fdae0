#pragma once

#include <QString>

// Makes a folder the process's current directory for the lifetime of the object, so that
// relative names like ".\data" resolve inside a test root.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const QString& dir);
    ~ScopedCurrentDir();
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    QString m_previous;
};
