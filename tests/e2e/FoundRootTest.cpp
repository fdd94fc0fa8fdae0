// The built programs started from another folder find the default root beside them.
#include "app/Version.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The code stays -1 for a run that did not finish and is set to -1 for one that crashed, so
// neither can match the 0 or 1 that the tests expect.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

Outcome run(const QString& program, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child inherits the caller's environment, so a TOVANEL_ROOT set there is taken out and
    // cannot decide which root is found.
    env.remove(QStringLiteral("TOVANEL_ROOT"));
    // The offscreen platform lets the window program run on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TOVANEL_AUDIO"), QStringLiteral("null"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QStringLiteral("/"));
    p.start(QStringLiteral(TOVANEL_BINARY_DIR "/bin/") + program, args);
    Outcome r;
    // The wait is up to four minutes. It also returns false when the program could not be started,
    // and the untouched Outcome is then handed back.
    if (!p.waitForFinished(240000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Cleaned, because the first test compares it as text with the path that the program prints.
const QString besideRoot = QDir::cleanPath(QStringLiteral(TOVANEL_BINARY_DIR "/root"));

} // namespace

TEST(FoundRoot, CheckFromAnotherFolderNamesTheRootBesideTheProgram)
{
    ASSERT_TRUE(QFileInfo(besideRoot + "/data").isDir()) << "build the root with scripts/build-root";
    const Outcome r = run(QStringLiteral("tovanel-cli"), { QStringLiteral("check") });
    EXPECT_EQ(r.code, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("data root: %1 (beside the program)").arg(besideRoot)))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("the data root is sound"))) << r.out.toStdString();
}

TEST(FoundRoot, BothProgramsTellTheirVersion)
{
    for (const char* program : { "tovanel", "tovanel-cli" }) {
        const Outcome r = run(QString::fromLatin1(program), { QStringLiteral("--version") });
        EXPECT_EQ(r.code, 0);
        // The expected line is the program's own name, a space and the number built into the
        // tests; trimmed() drops the line end.
        EXPECT_EQ(r.out.trimmed(), QString::fromLatin1(program) + u' ' + Version::number());
    }
}

// The program's pictures taken from "/" show the content; with a root that is not there it
// says which folder it tried and fails, rather than picturing empty windows.
TEST(FoundRoot, ProgramFindsItsRootOrSaysWhichFolderItTried)
{
    QTemporaryDir shots;
    const Outcome found = run(QStringLiteral("tovanel"), { QStringLiteral("--screenshots"), shots.path() });
    EXPECT_EQ(found.code, 0) << found.err.toStdString();
    EXPECT_FALSE(QDir(shots.path()).entryList({ QStringLiteral("*.png") }).isEmpty());

    const QString gone = shots.path() + QStringLiteral("/no-such-root");
    const Outcome missing = run(QStringLiteral("tovanel"),
        { QStringLiteral("--root"), gone, QStringLiteral("--screenshots"), shots.path() + "/2" });
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(gone)) << missing.err.toStdString();
    // Failing is not enough: the run must not have created the folder it was pointed at.
    EXPECT_FALSE(QFileInfo::exists(gone));
}
