#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

// A line of progress on the error stream, rewritten in place ("\r") as the work goes on, for
// someone watching a terminal. Off (writing nothing) when the stream is not a terminal, so
// that scripts and logs see only the command's own messages.
class ProgressLine {
public:
    ProgressLine(QTextStream& err, bool enabled);
    ~ProgressLine() { end(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    static bool stderrIsTerminal();

    // Rewrites the line; at most ten times a second unless `now`, which the last state of the
    // work should be.
    void show(const QString& text, bool now = false);
    // Whether show() would write now: a caller in a tight loop asks before making the text.
    bool due() const;
    // Ends the line, so that what follows starts on a line of its own; once, if anything
    // was shown.
    void end();

private:
    QTextStream& m_err;
    bool m_enabled;
    bool m_open = false;
    qsizetype m_width = 0; // of the text shown, to blank what a shorter text leaves
    QElapsedTimer m_since;
};
