#pragma once

#include <QStringList>
#include <QTextStream>

// tovanel-cli recite ROOT --reciter N --from S:A [--to S:A] [--each K] [--rounds N]
// [--pause SECONDS|xF] [--round-pause SECONDS] [--speed F] [--basmala] [--skip-missing]
// (--wav OUT.wav | --mp3 OUT.mp3): writes the track a memorising reader takes along, exactly
// the frames the player sends to the device for that plan (it is the same player, with an
// output that writes frames), 16-bit PCM at the recitation's own rate.
class ReciteCommand {
public:
    // rest: the arguments after "recite". Usage faults throw std::invalid_argument; a data
    // problem (no such reciter, a missing file without --skip-missing) answers 1.
    static int run(const QStringList& rest, QTextStream& out, QTextStream& err);
};
