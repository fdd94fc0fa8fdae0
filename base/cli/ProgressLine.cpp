/*
 * Rewrites one terminal line by returning to its start, with a timer that show() sets and due()
 * reads to space out the writes.
 */
#include "cli/ProgressLine.h"

#include <unistd.h>

namespace {
constexpr qint64 kIntervalMs = 100;
}

ProgressLine::ProgressLine(QTextStream& err, bool enabled)
    : m_err(err)
    , m_enabled(enabled)
{ }

bool ProgressLine::stderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void ProgressLine::show(const QString& text, bool now)
{
    if (!m_enabled)
        return;
    if (!now && !due())
        return;
    // A 15-character text after a 20-character one gets 5 blanks, which wipe the old tail.
    const qsizetype blank = std::max<qsizetype>(0, m_width - text.size());
    m_err << '\r' << text << QString(blank, u' ') << Qt::flush;
    m_width = text.size();
    m_open = true;
    m_since.start();
}

bool ProgressLine::due() const
{
    return m_enabled && (!m_open || !m_since.isValid() || m_since.elapsed() >= kIntervalMs);
}

void ProgressLine::end()
{
    if (!m_open)
        return;
    m_err << '\n' << Qt::flush;
    m_open = false;
    m_width = 0;
}
