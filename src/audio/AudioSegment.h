#pragma once

#include <QString>

// What the segment table says about the current aya: nothing, a file that is not there, or
// the file to play with the range of the aya in it (ms from the start of the file).
struct AudioSegment {
    enum class Status { NoSegment, FileMissing, Found };

    Status status = Status::NoSegment;
    QString path; // the file on disk; also set when it is missing (the path looked for)
    qint64 startPos = 0;
    qint64 endPos = 0;

    bool found() const { return status == Status::Found; }
};
