#pragma once

#include <QString>

// The program's version, set once in the build (project(VERSION ...)).
namespace Version {

QString number(); // "0.1.0"
// The line both programs print for --version: "tovanel 0.1.0".
QString line(const QString& program);

} // namespace Version
