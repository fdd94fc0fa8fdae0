#include "cli/ImportProgress.h"

#include "cli/ProgressLine.h"

#include <csignal>
#include <cstring>

namespace {

constexpr int kSignals[] = { SIGINT, SIGTERM, SIGHUP };

volatile std::sig_atomic_t g_interrupted = 0;
int g_catching = 0; // open transactions
struct sigaction g_previous[std::size(kSignals)];
ProgressLine* g_line = nullptr;

void onInterrupt(int) { g_interrupted = 1; }

sigset_t interruptSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals)
        sigaddset(&set, s);
    return set;
}

} // namespace

ImportProgress::ImportProgress(ProgressLine& line) { g_line = &line; }

ImportProgress::~ImportProgress()
{
    if (g_line)
        g_line->end();
    g_line = nullptr;
}

void ImportProgress::step(const QString& what, qint64 done, qint64 total)
{
    stopIfInterrupted();
    if (!g_line || !g_line->due())
        return;
    g_line->show(total > 0 ? QStringLiteral("%1: %2 of %3").arg(what).arg(done).arg(total)
                           : QStringLiteral("%1: %2").arg(what).arg(done));
}

void ImportProgress::stopIfInterrupted()
{
    if (g_interrupted)
        throw ImportInterrupted();
}

ImportProgress::CatchInterrupts::CatchInterrupts()
{
    if (g_catching++ > 0)
        return;
    g_interrupted = 0;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onInterrupt;
    // A read or write waiting on the disk goes on: the flag ends the import at its next step,
    // while an interrupted call would fail the copy or a table as if the data were at fault.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        // A signal the caller ignores stays ignored: under nohup a closed terminal must not
        // end the import.
        sigaction(kSignals[i], nullptr, &g_previous[i]);
        if (g_previous[i].sa_handler != SIG_IGN)
            sigaction(kSignals[i], &action, nullptr);
    }
}

ImportProgress::CatchInterrupts::~CatchInterrupts()
{
    if (g_catching == 0 || --g_catching > 0)
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
    g_interrupted = 0;
}

ImportProgress::HoldInterrupts::HoldInterrupts()
{
    const sigset_t set = interruptSet();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

ImportProgress::HoldInterrupts::~HoldInterrupts()
{
    const sigset_t set = interruptSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}
