#pragma once

#include <QString>
#include <stdexcept>

// A media command that could not be carried out: a file that is missing or is not MP3, or a
// command that needs an open file when none is open. The message names the file.
class MediaError : public std::runtime_error {
public:
    explicit MediaError(const QString& message);

    QString message() const { return QString::fromUtf8(what()); }
};
