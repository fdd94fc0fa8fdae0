#include "store/ContentRoot.h"
#include "cli/CliCommands.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using ContentRoot::Source;

namespace {

// A place with an installed tree (prefix/bin, prefix/share/tovanel/root), a build tree
// (build/bin, build/root) and two roots of the reader's own, each made only when a case asks.
class Places {
public:
    QString path(const QString& rel) const { return m_dir.path() + u'/' + rel; }
    QString root(const QString& rel) const
    {
        QDir().mkpath(path(rel) + QStringLiteral("/Data")); // any letter case will do
        return path(rel);
    }
    QString folder(const QString& rel) const
    {
        QDir().mkpath(path(rel));
        return path(rel);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

// The search order, and that a root the reader names is used or refused, never passed over.
TEST(ContentRootLocate, FollowsTheOrderAndNeverFallsBackSilently)
{
    struct Case {
        const char* name;
        const char* option; // relative to the place, "" for none
        const char* environment;
        QStringList roots; // made as roots
        QStringList plainFolders; // made, but holding no data folder
        Source source;
        const char* path; // the root chosen, or the folder named in the problem
        bool found;
    };
    const QString installed = QStringLiteral("prefix/share/tovanel/root");
    const Case cases[] = {
        { "option first", "mine", "env", { "mine", "env", "build/root" }, {}, Source::Option, "mine", true },
        { "missing option", "gone", "env", { "env", "build/root" }, {}, Source::Option, "gone", false },
        { "option not a root", "plain", "", { "build/root" }, { "plain" }, Source::Option, "plain", false },
        { "environment next", "", "env", { "env", "build/root" }, {}, Source::Environment, "env", true },
        { "missing environment", "", "gone", { "build/root" }, {}, Source::Environment, "gone", false },
        { "beside the program", "", "", { "build/root" }, {}, Source::BesideProgram, "build/root", true },
        { "beside, not a root", "", "", {}, { "build/root" }, Source::BesideProgram, "build/root", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Places places;
        for (const QString& r : c.roots)
            places.root(r);
        for (const QString& f : c.plainFolders)
            places.folder(f);
        const QString option = *c.option ? places.path(QString::fromUtf8(c.option)) : QString();
        const QString env = *c.environment ? places.path(QString::fromUtf8(c.environment)) : QString();
        const auto l = ContentRoot::locate(option, env, places.folder(QStringLiteral("build/bin")));
        EXPECT_EQ(l.source, c.source);
        EXPECT_EQ(l.path, QDir::cleanPath(places.path(QString::fromUtf8(c.path))));
        EXPECT_EQ(l.found(), c.found) << l.problem.toStdString();
        if (!c.found) {
            EXPECT_TRUE(l.problem.contains(l.path)) << l.problem.toStdString();
        }
    }

    // An installed program: nothing beside it, the root under <prefix>/share, found from bin.
    Places places;
    places.root(installed);
    const auto l = ContentRoot::locate({}, {}, places.folder(QStringLiteral("prefix/bin")));
    EXPECT_TRUE(l.found()) << l.problem.toStdString();
    EXPECT_EQ(l.source, Source::Installed);
    EXPECT_EQ(l.path, QDir::cleanPath(places.path(installed)));

    // Nothing anywhere: both folders looked at are named.
    Places empty;
    const auto none = ContentRoot::locate({}, {}, empty.folder(QStringLiteral("bin")));
    EXPECT_FALSE(none.found());
    EXPECT_EQ(none.source, Source::None);
    ASSERT_EQ(none.tried.size(), 2);
    for (const QString& t : none.tried)
        EXPECT_TRUE(none.problem.contains(t)) << none.problem.toStdString();
}

TEST(ContentRootLocate, ReadsTheRootOptionFromTheArguments)
{
    struct Case {
        QStringList args;
        bool present;
        QString value;
        QStringList rest;
    };
    const Case cases[] = {
        { { "--root", "/r", "--screenshots", "s" }, true, "/r", { "--screenshots", "s" } },
        { { "check", "--root=/r" }, true, "/r", { "check" } },
        { { "check", "--", "--root", "/r" }, false, "", { "check", "--", "--root", "/r" } },
        { { "--root" }, true, "", {} },
        { { "check", "ROOT" }, false, "", { "check", "ROOT" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        bool present = false;
        EXPECT_EQ(ContentRoot::rootOption(c.args, &present), c.value);
        EXPECT_EQ(present, c.present);
        EXPECT_EQ(ContentRoot::withoutRootOption(c.args), c.rest);
    }
    // A --root without its folder is a problem, not "no option".
    EXPECT_FALSE(ContentRoot::locate(QStringList { "--root" }).found());
}

// `tovanel-cli check` names the root it looked at, and a bad one is an error naming it; the
// commands that read a root accept --root for it.
TEST(ContentRootCli, CheckNamesTheRoot)
{
    Places places;
    const QString gone = places.path(QStringLiteral("gone"));
    const QString plain = places.folder(QStringLiteral("plain"));
    struct Case {
        QStringList args;
        QString environment;
        int code;
        QString named; // in the output or the error
    };
    const Case cases[] = {
        { { "check", "--root", gone }, {}, 1, gone },
        { { "check", "--root", plain }, {}, 1, plain },
        { { "check" }, gone, 1, gone },
        { { "check", "--root", plain, plain }, {}, 2, "one data root" },
        // The commands that read a root take it from --root as well.
        { { "show", "--root", gone, "1:1" }, {}, 1, gone },
        { { "show", "1:1", "--root" }, {}, 2, "--root needs a folder" },
        { { "memorise", "check", "--root", gone, "1:1", "--answer", "x" }, {}, 1, gone },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        if (c.environment.isEmpty())
            qunsetenv("TOVANEL_ROOT");
        else
            qputenv("TOVANEL_ROOT", c.environment.toUtf8());
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        EXPECT_EQ(runCli(c.args, out, err), c.code);
        out.flush();
        err.flush();
        EXPECT_TRUE((outText + errText).contains(c.named)) << (outText + errText).toStdString();
    }
    qunsetenv("TOVANEL_ROOT");

    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    EXPECT_EQ(runCli({ "--version" }, out, err), 0);
    out.flush();
    EXPECT_TRUE(outText.startsWith(QStringLiteral("tovanel-cli "))) << outText.toStdString();
}
