#pragma once

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

// A PulseAudio server with one null sink ("tovanel_test"), of this process alone: start() runs
// it and points PULSE_SERVER at it, which must happen before anything asks Qt for a device (the
// sound layer binds to the first server it finds). It ends with the object.
class PulseServer {
public:
    ~PulseServer()
    {
        for (QProcess* process : { &m_recorder, &m_server }) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(3000);
        }
    }

    // Empty when the server runs; otherwise why not. `sinkOptions` are given to the null sink
    // ("rate=22050 channels=1 format=s16le": a sink that plays a stream of that format as it is,
    // so that its monitor records the very samples it was sent).
    QString start(const QString& sinkOptions = {})
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty())
            return QStringLiteral("PulseAudio is not installed");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        const QString socket = m_dir.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("PULSE_STATE_PATH"), m_dir.filePath(QStringLiteral("state")));
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(program,
            { QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                QStringLiteral("--use-pid-file=no"),
                QStringLiteral("--load=module-null-sink sink_name=tovanel_test ") + sinkOptions,
                QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket });
        if (!m_server.waitForStarted(5000))
            return QStringLiteral("PulseAudio did not start");
        QElapsedTimer waited;
        waited.start();
        while (
            !QFileInfo::exists(socket) && waited.elapsed() < 10000 && m_server.state() == QProcess::Running)
            QThread::msleep(20);
        if (!QFileInfo::exists(socket))
            return QStringLiteral("PulseAudio gave no socket: ") + QString::fromLocal8Bit(m_server.readAll());
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        return {};
    }

    // Records what the null sink plays, as mono 16-bit at 22.05 kHz, until stopRecording().
    bool startRecording()
    {
        const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (parec.isEmpty())
            return false;
        m_recorder.start(parec,
            { QStringLiteral("-d"), QStringLiteral("tovanel_test.monitor"), QStringLiteral("--raw"),
                QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
                QStringLiteral("--channels=1") });
        return m_recorder.waitForStarted(5000);
    }
    QByteArray stopRecording()
    {
        m_recorder.terminate();
        m_recorder.waitForFinished(5000);
        return m_recorder.readAllStandardOutput();
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_recorder;
};
