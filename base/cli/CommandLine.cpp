/*
 * Runs one command from its argument list and turns the outcome into text on two streams and an
 * exit code. runCommandLine answers help and version requests itself, puts a --root value where
 * the command expects its ROOT, and passes the remaining arguments to the class or function that
 * does the work. importCommand makes a second choice by the kind of import, with Args sorting
 * plain words from options. Faults travel up as exceptions to the catch clauses at the end of
 * runCommandLine, which print them and choose the exit code.
 */
#include "cli/CommandLine.h"

#include "app/Version.h"
#include "cli/AyaSummary.h"
#include "cli/ImportError.h"
#include "cli/ImportProgress.h"
#include "cli/PagesImporter.h"
#include "cli/ProgressLine.h"
#include "cli/QuranImporter.h"
#include "cli/ReciterImporter.h"
#include "cli/RootChecker.h"
#include "cli/SearchCommand.h"
#include "cli/TableImporter.h"
#include "cli/TafseerImporter.h"
#include "cli/TranslationImporter.h"
#include "cli/TranslationSearchCommand.h"
#include "cli/TypedSearchCommand.h"
#include "memorise/MemoriseCommand.h"
#include "platform/table/StoreError.h"
#include "store/ContentRoot.h"

#include <QDir>
#include <QHash>

#include <algorithm>

#include <cstring>

namespace {

// Printed whole on request and after a usage error caught in runCommandLine, so an option added to
// a command has to be added here too.
const char* kUsage = R"(usage:
  tovanel-cli import quran --text FILE.def --divisions quran.sty --out ROOT [--facts suras.tsv]
  tovanel-cli import tables --from DIR --out ROOT [--encoding utf-8|windows-1256]
  tovanel-cli import tafseer N --tanzil FILE --out ROOT [--encoding utf-8|windows-1256]
  tovanel-cli import reciter N --per-aya DIR --out ROOT
  tovanel-cli import translation LANG (--json FILE | --tanzil FILE) [--name TEXT] [--source TEXT]
                     --out ROOT
  tovanel-cli import pages --meta DIR --out ROOT
  tovanel-cli check [ROOT]        (without ROOT: --root DIR, $TOVANEL_ROOT, beside the program, installed)
  tovanel-cli show ROOT SURA:AYA [--translation LANG]
  tovanel-cli search ROOT [--mode exact|part|phrase] [--or] [--marks] [--sura N] [--repeat]
                     [--fold] [--prefixes] [--json | --count] [--] QUERY
  tovanel-cli search ROOT --regex PATTERN [--marks] [--sura N] [--json | --count]
  tovanel-cli search ROOT --translation LANG [--part] [--json|--count] [--] TERM
  tovanel-cli typed-search ROOT [--exact] [--fold] [--sura NAME] [--kinds PCheck1,PCheck10,...]
                     [--json | --count] [--] TERM
  tovanel-cli report ROOT --content N37|N10|N38|N25|N39|N40|N41|N42|N43 --scope aya|sura|all
                     [--at SURA:AYA] --pdf FILE [--force]
  tovanel-cli recite ROOT --reciter N --from S:A [--to S:A] [--each K] [--rounds N]
                     [--pause SECONDS|xF] [--round-pause SECONDS] [--speed F] [--basmala]
                     [--skip-missing] (--wav OUT.wav | --mp3 OUT.mp3)
  tovanel-cli fetch ROOT --source ID [--suras A-B | --juz N] [--catalogue FILE] [--into DIR]
  tovanel-cli fetch --list [ROOT] [--catalogue FILE] [--into DIR]   (ROOT or --catalogue, or both)
  tovanel-cli memorise check ROOT SURA:AYA --answer TEXT [--with-marks] [--json]
options: --quiet prints nothing but errors; --version prints the version; "--" ends the
         options of a search;
         --root DIR may stand for ROOT in every command that reads one
exit codes: 0 done (a search: found something), 1 nothing found or a data problem, 2 usage,
            130 an import interrupted (the root is left as it was)
)";

// Options of the form --name value; the rest are positional.
struct Args {
    QStringList positional;
    // A name given twice keeps its last value, because insert replaces the earlier one.
    QHash<QString, QString> options;
    QSet<QString> flags;

    // Splits the arguments in one pass. With "quiet" in flagNames, "quran --text a.def --quiet"
    // gives the positional "quran", the option text with the value "a.def" and the flag quiet.
    // Names are not checked here beyond that; allowOnly does it afterwards.
    static Args parse(const QStringList& args, const QSet<QString>& flagNames)
    {
        Args a;
        for (int i = 0; i < args.size(); ++i) {
            const QString& arg = args[i];
            if (arg.startsWith(QLatin1String("--"))) {
                const QString name = arg.mid(2);
                // Flags have to be recognised first: a name missing from flagNames is treated as
                // an option and takes the next word as its value.
                if (flagNames.contains(name)) {
                    a.flags.insert(name);
                } else {
                    if (i + 1 >= args.size())
                        throw std::invalid_argument(
                            QStringLiteral("%1 needs a value").arg(arg).toStdString());
                    // The increment steps over the value, which would otherwise be read again as
                    // an argument of its own.
                    a.options.insert(name, args[++i]);
                }
            } else {
                a.positional << arg;
            }
        }
        return a;
    }

    // An option that was left out and one given with an empty value are refused alike.
    QString required(const char* name) const
    {
        const QString v = options.value(QString::fromLatin1(name));
        if (v.isEmpty())
            throw std::invalid_argument(
                QStringLiteral("--%1 is required").arg(QString::fromLatin1(name)).toStdString());
        return v;
    }
    // Only options need the check, since parse puts nothing into flags that was not in flagNames.
    void allowOnly(const QStringList& names) const
    {
        for (auto it = options.begin(); it != options.end(); ++it)
            if (!names.contains(it.key()))
                throw std::invalid_argument(
                    QStringLiteral("unknown option --%1").arg(it.key()).toStdString());
    }
};

// Refuses text that is not a whole decimal number or does not fit an int, with `what` naming the
// argument in the message. The range is left to the caller.
int number(const QString& text, const char* what)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("%1 \"%2\" is not a number").arg(QString::fromLatin1(what), text).toStdString());
    return n;
}

void printLines(QTextStream& out, const QStringList& lines, const QString& prefix = {})
{
    for (const QString& l : lines)
        out << prefix << l << '\n';
}

// Case does not matter, and no value at all leaves the encoding to be detected. Any other name is
// a usage error, so a misspelt encoding never falls back to detection.
TsvReader::Encoding encodingOption(const QString& value)
{
    const QString enc = value.toLower();
    if (enc.isEmpty())
        return TsvReader::Encoding::Detect;
    if (enc == QLatin1String("utf-8") || enc == QLatin1String("utf8"))
        return TsvReader::Encoding::Utf8;
    if (enc == QLatin1String("windows-1256") || enc == QLatin1String("cp1256"))
        return TsvReader::Encoding::Windows1256;
    throw std::invalid_argument(QStringLiteral("unknown encoding %1").arg(enc).toStdString());
}

// Results go to the standard output, notes about the sources to the error stream, so that a
// script reading the one is not misled by the other.
int importCommand(const QStringList& rest, QTextStream& out, QTextStream& err)
{
    const Args a = Args::parse(rest, { QStringLiteral("quiet") });
    const bool quiet = a.flags.contains(QStringLiteral("quiet"));
    // The first plain word, wherever the options stand. If there is none, the string is empty,
    // matches no branch and ends at the throw below.
    const QString what = a.positional.value(0);
    ProgressLine line(err, !quiet && ProgressLine::stderrIsTerminal());
    // Declared after `line` so that it is destroyed before it: its destructor still calls end() on
    // that object.
    const ImportProgress progress(line);
    // What follows the work starts on a line of its own.
    const auto done = [&line](auto result) {
        // The import is the argument of done(), so it has finished by the time this runs. If it
        // throws, done() is not entered, and the destructor of `progress` ends the line before the
        // error is printed.
        line.end();
        return result;
    };
    if (what == QLatin1String("quran")) {
        // Checked ahead of required(), so that a misspelt "--txt" is reported as unknown and not
        // as a missing --text.
        a.allowOnly({ "text", "divisions", "out", "facts" });
        QuranImportOptions o;
        o.textPath = a.required("text");
        o.divisionsPath = a.required("divisions");
        o.outRoot = a.required("out");
        o.factsPath = a.options.value(QStringLiteral("facts"));
        const QuranImportResult r = done(QuranImporter::run(o));
        if (!quiet)
            out << QStringLiteral("imported %1 ayas in %2 suras into %3/data\n")
                       .arg(r.ayas)
                       .arg(r.suras)
                       .arg(o.outRoot);
        printLines(err, r.notes, QStringLiteral("note: "));
        return 0;
    }
    if (what == QLatin1String("tables")) {
        a.allowOnly({ "from", "out", "encoding" });
        TableImportOptions o;
        o.fromDir = a.required("from");
        o.outRoot = a.required("out");
        o.encoding = encodingOption(a.options.value(QStringLiteral("encoding")));
        const TableImportResult r = done(TableImporter::run(o));
        if (!quiet)
            printLines(out, r.written);
        printLines(err, r.notes, QStringLiteral("note: "));
        return 0;
    }
    if (what == QLatin1String("tafseer")) {
        a.allowOnly({ "tanzil", "out", "encoding" });
        // A missing number arrives as an empty string, which number() refuses, so the import does
        // not start without one.
        const int n = number(a.positional.value(1), "work number");
        const TafseerImportResult r = done(TafseerImporter::run(n, a.required("tanzil"), a.required("out"),
            encodingOption(a.options.value(QStringLiteral("encoding")))));
        if (!quiet)
            out << QStringLiteral("tafseer work %1: %2 passages\n").arg(n).arg(r.passages);
        printLines(err, r.notes, QStringLiteral("note: "));
        return 0;
    }
    if (what == QLatin1String("reciter")) {
        a.allowOnly({ "per-aya", "out" });
        const int n = number(a.positional.value(1), "reciter number");
        const ReciterImportResult r = done(ReciterImporter::run(n, a.required("per-aya"), a.required("out")));
        if (!quiet)
            out << QStringLiteral("reciter %1: %2 segments\n").arg(n).arg(r.segments);
        printLines(err, r.notes, QStringLiteral("note: "));
        return 0;
    }
    if (what == QLatin1String("translation")) {
        a.allowOnly({ "json", "tanzil", "name", "source", "out" });
        // Two words are the kind and the code: "translation" and, say, "en". The test also guards
        // the index 1 below.
        if (a.positional.size() != 2)
            throw std::invalid_argument("import translation takes one language code");
        TranslationImportOptions o;
        o.language = a.positional[1];
        // Neither source is required here, and giving both is not refused at this point; the
        // values are passed on to the importer as they are.
        o.jsonPath = a.options.value(QStringLiteral("json"));
        o.tanzilPath = a.options.value(QStringLiteral("tanzil"));
        o.name = a.options.value(QStringLiteral("name"));
        o.source = a.options.value(QStringLiteral("source"));
        o.outRoot = a.required("out");
        const TranslationImportResult r = done(TranslationImporter::run(o));
        // The last arg() takes the root and the folder together, so a "%4" inside the root's path
        // is not mistaken for the place of the folder.
        if (!quiet)
            out << QStringLiteral("translation %1: %2 ayas into %3/%4\n")
                       .arg(o.language)
                       .arg(r.ayas)
                       .arg(o.outRoot, r.folder);
        return 0;
    }
    if (what == QLatin1String("pages")) {
        a.allowOnly({ "meta", "out" });
        const PagesImportResult r = done(PagesImporter::run(a.required("meta"), a.required("out")));
        if (!quiet) {
            QStringList counts;
            for (auto it = r.counts.begin(); it != r.counts.end(); ++it)
                counts << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
            out << QStringLiteral("mushaf divisions: %1\n").arg(counts.join(QStringLiteral(", ")));
        }
        return 0;
    }
    throw std::invalid_argument("import what? quran, tables, tafseer, reciter, translation or pages");
}

} // namespace

bool isOuterCommand(const char* command)
{
    // The comparison is exact, case included, and `command` must not be null. These names have to
    // agree with the ones runCommandLine tests before it calls the outer functions.
    for (const char* name : { "report", "recite", "fetch" })
        if (std::strcmp(command, name) == 0)
            return true;
    return false;
}

int runCommandLine(const QStringList& args, QTextStream& out, QTextStream& err, const OuterCommands& outer)
{
    // Help that was asked for is a result: standard output, code 0. A call without arguments is a
    // usage error: the same text on the error stream, code 2. The test for an empty list comes
    // first because args[0] needs an element.
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        (args.isEmpty() ? err : out) << kUsage;
        return args.isEmpty() ? 2 : 0;
    }
    if (args[0] == QLatin1String("--version")) {
        out << Version::line(QStringLiteral("tovanel-cli")) << '\n';
        return 0;
    }
    const QString command = args[0];
    QStringList rest = args.mid(1);
    try {
        // "--root DIR" stands for the ROOT of every command that reads one.
        // It takes the place of ROOT: first, or after the word of "memorise check".
        static const QHash<QString, int> readers = { { QStringLiteral("show"), 0 },
            { QStringLiteral("search"), 0 }, { QStringLiteral("typed-search"), 0 },
            { QStringLiteral("report"), 0 }, { QStringLiteral("recite"), 0 }, { QStringLiteral("fetch"), 0 },
            { QStringLiteral("memorise"), 1 } };
        bool rootGiven = false;
        const QString rootOption = ContentRoot::rootOption(rest, &rootGiven);
        // Commands not in `readers` keep the option in `rest`: check deals with it itself, and
        // import refuses it as an unknown option.
        if (rootGiven && readers.contains(command)) {
            if (rootOption.isEmpty())
                throw std::invalid_argument("--root needs a folder");
            rest = ContentRoot::withoutRootOption(rest);
            // "show --root D 2:255" becomes D, 2:255 and "memorise check --root D 2:255" becomes
            // check, D, 2:255. The minimum keeps the position inside the list when "memorise" has
            // no further word.
            rest.insert(std::min<qsizetype>(readers.value(command), rest.size()), rootOption);
        }
        if (command == QLatin1String("import"))
            return importCommand(rest, out, err);
        if (command == QLatin1String("check")) {
            bool rootGiven = false;
            ContentRoot::rootOption(rest, &rootGiven);
            // Only the copy loses the option; `rest` keeps it for locate() below, which does the
            // search when no plain argument names the root.
            const QStringList positional = ContentRoot::withoutRootOption(rest);
            // A root may be named once: either as a plain argument or with --root, not both.
            if (positional.size() > 1 || (rootGiven && !positional.isEmpty()))
                throw std::invalid_argument("check takes one data root");
            QString root;
            if (positional.size() == 1) {
                root = positional[0];
            } else {
                // The same search as the program's, so that this names the root it would use.
                const ContentRoot::Location where = ContentRoot::locate(rest);
                // Finding no root is a data problem and not a usage error, so this returns 1
                // directly and the usage text is not printed.
                if (!where.found()) {
                    err << "error: " << where.problem << '\n';
                    return 1;
                }
                out << "data root: " << where.describe() << '\n';
                root = where.path;
            }
            const RootReport report = RootChecker::check(root);
            out << report.text();
            // The report is printed either way; the exit code tells a script whether the root
            // passed.
            return report.sound() ? 0 : 1;
        }
        if (command == QLatin1String("show")) {
            const Args a = Args::parse(rest, {});
            a.allowOnly({ "translation" });
            if (a.positional.size() != 2)
                throw std::invalid_argument("show takes a data root and SURA:AYA");
            // describe returns its text only when complete, so a failure leaves the standard
            // output empty.
            out << AyaSummary::describe(a.positional[0], a.positional[1],
                a.options.value(QStringLiteral("translation")));
            return 0;
        }
        // Has to stand before the plain search, which has the same command word and would
        // otherwise take these calls.
        if (command == QLatin1String("search") && rest.contains(QStringLiteral("--translation")))
            return TranslationSearchCommand::run(rest, out, err);
        if (command == QLatin1String("search"))
            return SearchCommand::run(rest, out, err);
        if (command == QLatin1String("typed-search"))
            return TypedSearchCommand::run(rest, out, err);
        // Without a function handed in, the three outer commands fall through to the throw below
        // and are reported as unknown.
        if (command == QLatin1String("report") && outer.report)
            return outer.report(rest, out, err);
        if (command == QLatin1String("recite") && outer.recite)
            return outer.recite(rest, out, err);
        if (command == QLatin1String("fetch") && outer.fetch)
            return outer.fetch(rest, out, err);
        if (command == QLatin1String("memorise"))
            return MemoriseCommand::run(rest, out, err);
        throw std::invalid_argument(QStringLiteral("unknown command %1").arg(command).toStdString());
    } catch (const ImportInterrupted&) {
        err << "interrupted: the root is as it was\n";
        // The same code for each caught signal, since the flag set by the handler does not record
        // which one came.
        return 130;
    } catch (const ImportError& e) {
        err << "error: " << e.message() << '\n';
        return 1;
    } catch (const StoreError& e) {
        err << "error: " << e.message() << '\n';
        return 1;
    } catch (const std::invalid_argument& e) {
        // Bad arguments are reported with std::invalid_argument throughout this code, and only
        // they bring the usage text along. An exception of a type not listed in these clauses
        // passes on to the caller.
        err << "error: " << e.what() << '\n' << kUsage;
        return 2;
    }
}
