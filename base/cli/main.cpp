#include "cli/CommandLine.h"

#include <QCoreApplication>
#include <QTextStream>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#ifndef TOVANEL_INSTALLED_HELPERS
#define TOVANEL_INSTALLED_HELPERS "../libexec/tovanel"
#endif

namespace {

// The folder of this program, from the kernel: asked before Qt starts, which for a command
// handed on would be wasted.
std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    const std::string self(path, size_t(n));
    return self.substr(0, self.rfind('/'));
}

// report, recite and fetch are run by tovanel-cli-full, which links the whole program: beside
// this one in the build tree, in the helpers' folder once installed. It replaces this process,
// so that what it prints and its exit code are the command's own.
[[noreturn]] void handOn(char** argv)
{
    const std::string here = programFolder();
    const std::string installed = here + "/" TOVANEL_INSTALLED_HELPERS;
    for (const std::string& folder : { here, installed })
        execv((folder + "/tovanel-cli-full").c_str(), argv);
    std::fprintf(stderr, "error: %s needs tovanel-cli-full, found neither in %s nor in %s\n", argv[1],
        here.c_str(), installed.c_str());
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && isOuterCommand(argv[1]))
        handOn(argv);
    QCoreApplication app(argc, argv);
    // The reader's folder is the program's own, whichever of the two writes to it.
    QCoreApplication::setOrganizationName(QStringLiteral("Tovanel"));
    QCoreApplication::setApplicationName(QStringLiteral("Tovanel"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(app.arguments().mid(1), out, err, {});
}
