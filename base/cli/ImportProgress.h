#pragma once

#include <QString>

#include <stdexcept>

class ProgressLine;

// What an import does as it goes: shown on a progress line while one is given, and the place
// where an interrupt ends it. An interrupt (Ctrl+C, a terminal closed, a kill) during an open
// RootTransaction only sets a flag; the import ends at its next step by throwing
// ImportInterrupted, and the transaction's unwinding removes its work folder and lock, so that
// the root is left as it was. The importers call step() in their loops.
class ImportProgress {
public:
    // Shows the steps of the imports on `line` while this object lives.
    explicit ImportProgress(ProgressLine& line);
    ~ImportProgress();
    ImportProgress(const ImportProgress&) = delete;
    ImportProgress& operator=(const ImportProgress&) = delete;

    // "WHAT: DONE of TOTAL" (TOTAL 0: "WHAT: DONE"); throws ImportInterrupted after an
    // interrupt.
    static void step(const QString& what, qint64 done, qint64 total = 0);

    // Whether an interrupt came since the current transaction began; throws if so.
    static void stopIfInterrupted();

    // While one lives (a RootTransaction holds one), an interrupt is caught instead of ending
    // the process at once. Nested ones count.
    class CatchInterrupts {
    public:
        CatchInterrupts();
        ~CatchInterrupts();
        CatchInterrupts(const CatchInterrupts&) = delete;
        CatchInterrupts& operator=(const CatchInterrupts&) = delete;
    };

    // An interrupt held back while a root is moved into place, so that none can fall between
    // the two renames.
    class HoldInterrupts {
    public:
        HoldInterrupts();
        ~HoldInterrupts();
        HoldInterrupts(const HoldInterrupts&) = delete;
        HoldInterrupts& operator=(const HoldInterrupts&) = delete;
    };
};

// The import was interrupted; nothing of it was kept.
class ImportInterrupted : public std::runtime_error {
public:
    ImportInterrupted()
        : std::runtime_error("interrupted")
    { }
};
