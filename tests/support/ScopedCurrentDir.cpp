/*
 * Switches directory on construction and back on destruction; if entering fails it throws, and the
 * directory stays unchanged.
 */
#include "support/ScopedCurrentDir.h"

#include <QDir>
#include <stdexcept>

ScopedCurrentDir::ScopedCurrentDir(const QString& dir)
    : m_previous(QDir::currentPath())
{
    if (!QDir::setCurrent(dir))
        throw std::runtime_error("cannot enter the test folder");
}

ScopedCurrentDir::~ScopedCurrentDir() { QDir::setCurrent(m_previous); }
