#include "cli/ReciteCommand.h"

#include "platform/media/WavFileOutput.h"
#include "recitation/RecitationPlan.h"
#include "recitation/RecitationPlayer.h"
#include "recitation/ReciterSegments.h"
#include "store/ContentRoot.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <stdexcept>

namespace {

[[noreturn]] void usage(const QString& why) { throw std::invalid_argument(why.toStdString()); }

int wholeNumber(const QString& text, const char* option)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        usage(QStringLiteral("--%1 takes a whole number, not \"%2\"").arg(QLatin1String(option), text));
    return n;
}

double realNumber(const QString& text, const char* option)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        usage(QStringLiteral("--%1 takes a number, not \"%2\"").arg(QLatin1String(option), text));
    return v;
}

AyaRef ayaRef(const QString& text, const char* option)
{
    const auto a = AyaRef::parse(text);
    if (!a)
        usage(QStringLiteral("--%1 takes SURA:AYA, not \"%2\"").arg(QLatin1String(option), text));
    return *a;
}

} // namespace

int ReciteCommand::run(const QStringList& rest, QTextStream& out, QTextStream& err)
{
    static const QStringList valued = { "reciter", "from", "to", "each", "rounds", "pause", "round-pause",
        "speed", "wav", "mp3" };
    static const QStringList flags = { "basmala", "skip-missing", "quiet" };
    QHash<QString, QString> options;
    QSet<QString> set;
    QStringList positional;
    bool optionsEnded = false;
    for (int i = 0; i < rest.size(); ++i) {
        const QString& arg = rest[i];
        if (optionsEnded || !arg.startsWith(QLatin1String("--"))) {
            positional << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (flags.contains(arg.mid(2))) {
            set.insert(arg.mid(2));
        } else if (valued.contains(arg.mid(2))) {
            if (i + 1 >= rest.size())
                usage(QStringLiteral("%1 needs a value").arg(arg));
            options.insert(arg.mid(2), rest[++i]);
        } else {
            usage(QStringLiteral("unknown option %1").arg(arg));
        }
    }
    if (positional.size() != 1)
        usage(QStringLiteral("recite takes one data root"));
    const QString root = positional[0];
    if (!options.contains("reciter") || !options.contains("from"))
        usage(QStringLiteral("recite needs --reciter and --from"));
    if (options.contains("wav") == options.contains("mp3"))
        usage(QStringLiteral("recite writes one track: give --wav OUT.wav or --mp3 OUT.mp3"));

    RecitationSettings settings;
    // A reciter choice's number, or the id of a downloaded recitation that fills none.
    const QString reciter = options.value("reciter");
    static const QRegularExpression reciterForm(QStringLiteral("^[A-Za-z0-9_.-]{1,64}$"));
    if (!reciterForm.match(reciter).hasMatch() || reciter.startsWith(u'.'))
        usage(QStringLiteral("--reciter takes a reciter number or a downloaded recitation's id, not \"%1\"")
                  .arg(reciter));
    settings.from = ayaRef(options.value("from"), "from");
    // Without an end, to the end of the start's sura (an aya number past it ends there).
    settings.to = options.contains("to") ? ayaRef(options.value("to"), "to")
                                         : AyaRef { settings.from.sura, 1 << 20 };
    if (options.contains("each"))
        settings.each = wholeNumber(options.value("each"), "each");
    if (options.contains("rounds"))
        settings.rounds = wholeNumber(options.value("rounds"), "rounds");
    if (settings.rounds == 0)
        usage(QStringLiteral("--rounds: a track needs an end (1 to %1)").arg(RecitationSettings::maxRounds));
    if (options.contains("pause")) {
        const auto pause = RecitationPause::parse(options.value("pause"));
        if (!pause)
            usage(QStringLiteral("--pause takes SECONDS or xF, not \"%1\"").arg(options.value("pause")));
        settings.pause = *pause;
    }
    if (options.contains("round-pause"))
        settings.roundPauseSeconds = realNumber(options.value("round-pause"), "round-pause");
    settings.basmala = set.contains("basmala");
    if (const QString why = settings.invalidReason(); !why.isEmpty())
        usage(why);
    double speed = 1.0;
    if (options.contains("speed")) {
        speed = realNumber(options.value("speed"), "speed");
        if (!(speed >= 0.5 && speed <= 1.5))
            usage(QStringLiteral("--speed %1 is outside 0.5 to 1.5").arg(options.value("speed")));
    }
    if (std::abs(RecitationPlayer::clampSpeed(speed) - speed) > 1e-9)
        usage(QStringLiteral("--speed goes in steps of 0.05, not %1").arg(options.value("speed")));

    QString error;
    // The root's own folders, as the program names them inside it.
    const auto inRoot = [&](QString folder) { return QDir(root).filePath(folder.replace(u'\\', u'/')); };
    const QList<int> counts = quranAyaCounts(inRoot(ContentRoot::dataFolder()), &error);
    if (counts.isEmpty()) {
        err << "error: " << error << '\n';
        return 1;
    }
    ReciterSegments segments;
    if (!segments.load(inRoot(ContentRoot::reciterFolder(reciter)))) {
        err << "error: reciter " << reciter << ": " << segments.error() << '\n';
        return 1;
    }
    const RecitationPlan plan = RecitationPlan::make(settings, counts, segments.last());
    if (!plan.isValid()) {
        err << "error: " << plan.error() << '\n';
        return plan.problem() == RecitationPlan::Problem::NothingAvailable ? 1 : 2;
    }
    if (!plan.note().isEmpty())
        err << "note: " << plan.note() << '\n';

    const bool skipMissing = set.contains("skip-missing");
    if (!skipMissing) {
        // Every file the plan needs must be there before a frame is written.
        for (const AyaRef& a : plan.ayas()) {
            const auto s = segments.segment(a);
            if (!s) {
                err << "error: reciter " << reciter << " has no segment for " << a.text() << '\n';
                return 1;
            }
            if (!s->exists) {
                err << "error: audio file not found: " << s->path << '\n';
                return 1;
            }
        }
    }

    const bool mp3 = options.contains("mp3");
    QTemporaryDir scratch;
    const QString target = mp3 ? options.value("mp3") : options.value("wav");
    const QString wavPath = mp3 ? scratch.filePath(QStringLiteral("track.wav")) : target;
    QString lame;
    if (mp3) {
        lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
        if (lame.isEmpty()) {
            err << "error: --mp3 needs lame, which is not installed\n";
            return 1;
        }
    }

    auto* output = new WavFileOutput(wavPath);
    RecitationPlayer player(output);
    QEventLoop loop;
    int status = 0;
    int skipped = 0;
    QObject::connect(&player, &RecitationPlayer::skipped, &loop,
        [&](const RecitationStep&, const QString& why) {
            ++skipped;
            err << "note: skipped: " << why << '\n';
        });
    QObject::connect(&player, &RecitationPlayer::finished, &loop, &QEventLoop::quit);
    QObject::connect(&player, &RecitationPlayer::failed, &loop, [&](const QString& why) {
        err << "error: " << why << '\n';
        status = 1;
        loop.quit();
    });
    player.setSpeed(speed);
    if (!player.start(plan, segments)) {
        err << "error: " << player.error() << '\n';
        return 1;
    }
    loop.exec();
    const qint64 frames = output->framesWritten();
    const int rate = player.sampleRate();
    if (status != 0)
        return status;
    if (mp3) {
        QProcess encoder;
        // A bit rate whose first frame has room for lame's header, which records the encoder
        // delay and padding, so that the track decodes to exactly its frames.
        const QString bitRate = player.channels() > 1 ? QStringLiteral("128") : QStringLiteral("64");
        encoder.start(lame,
            { QStringLiteral("--quiet"), QStringLiteral("-h"), QStringLiteral("-b"), bitRate, wavPath,
                target });
        if (!encoder.waitForFinished(-1) || encoder.exitCode() != 0) {
            err << "error: lame failed: " << QString::fromLocal8Bit(encoder.readAllStandardError()) << '\n';
            return 1;
        }
    }
    if (!set.contains("quiet"))
        out << QStringLiteral("%1: %2 frames at %3 Hz (%4 s), %5 ayas x %6, %7 rounds%8\n")
                   .arg(target)
                   .arg(frames)
                   .arg(rate)
                   .arg(rate > 0 ? double(frames) / rate : 0.0, 0, 'f', 3)
                   .arg(plan.ayaCount())
                   .arg(settings.each)
                   .arg(settings.rounds)
                   .arg(skipped ? QStringLiteral(", %1 skipped").arg(skipped) : QString());
    return 0;
}
