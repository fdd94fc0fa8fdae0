/*
 * Reads the arguments of the check, finds the aya in the root's table and prints how the answer
 * compares with it, as JSON or as tab-separated lines. Arguments are checked in full before the
 * table is opened, and each fault in them leaves by an exception from usage(). The exit code tells
 * whether a comparison took place, not how good the answer was.
 */
#include "memorise/MemoriseCommand.h"

#include "memorise/AnswerCheck.h"
#include "platform/table/Table.h"
#include "store/ContentRoot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

[[noreturn]] void usage(const QString& why) { throw std::invalid_argument(why.toStdString()); }

} // namespace

int MemoriseCommand::run(const QStringList& rest, QTextStream& out, QTextStream& err)
{
    if (rest.isEmpty() || rest[0] != QLatin1String("check"))
        usage(QStringLiteral("memorise takes: check ROOT SURA:AYA --answer TEXT [--with-marks]"));
    QStringList positional;
    QString answer;
    bool haveAnswer = false, withMarks = false, json = false, optionsEnded = false;
    for (int i = 1; i < rest.size(); ++i) {
        const QString& arg = rest[i];
        // After "--" everything is positional, so a root whose name begins with two dashes can
        // still be given. An argument with a single dash is positional as well.
        if (optionsEnded || !arg.startsWith(QLatin1String("--"))) {
            positional << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--with-marks")) {
            withMarks = true;
        } else if (arg == QLatin1String("--json")) {
            json = true;
        } else if (arg == QLatin1String("--answer")) {
            if (i + 1 >= rest.size())
                usage(QStringLiteral("--answer needs a value"));
            // The next argument is taken whatever it looks like, even "--json". An empty answer is
            // allowed, hence the separate haveAnswer: every word of the aya then comes out as
            // missing.
            answer = rest[++i];
            haveAnswer = true;
        } else {
            usage(QStringLiteral("unknown option %1").arg(arg));
        }
    }
    if (positional.size() != 2)
        usage(QStringLiteral("memorise check takes a data root and SURA:AYA"));
    if (!haveAnswer)
        usage(QStringLiteral("memorise check needs --answer TEXT"));
    const QStringList parts = positional[1].split(u':');
    bool ok1 = false, ok2 = false;
    // value() gives an empty string for an absent part, which toInt() refuses, so "2" fails on ok2
    // while "2:5:1" fails on the number of parts.
    const int sura = parts.value(0).toInt(&ok1);
    const int aya = parts.value(1).toInt(&ok2);
    if (parts.size() != 2 || !ok1 || !ok2)
        usage(QStringLiteral("\"%1\" is not SURA:AYA").arg(positional[1]));

    Table ayat;
    ayat.setFolder(ContentRoot::dataFolderOf(positional[0]));
    ayat.setTableName(QStringLiteral("AlAyat.DAT"));
    ayat.setIndexName(QStringLiteral("S_A"));
    ayat.open();
    if (!ayat.findKey({ sura, aya })) {
        err << "error: there is no aya " << sura << ':' << aya << '\n';
        return 1;
    }
    // The field is read without naming a row, so this relies on findKey() having just found the
    // aya.
    const AnswerCheck check = AnswerCheck::compare(ayat.fieldByName(u"Ayat").asString(), answer, withMarks);
    if (json) {
        QJsonArray words;
        for (const CheckedWord& w : check.words)
            words << QJsonObject { { QStringLiteral("result"), AnswerCheck::kindName(w.kind) },
                { QStringLiteral("written"), w.written }, { QStringLiteral("expected"), w.expected } };
        const QJsonObject o { { QStringLiteral("aya"), QStringLiteral("%1:%2").arg(sura).arg(aya) },
            { QStringLiteral("words"), words }, { QStringLiteral("right"), check.right },
            { QStringLiteral("total"), check.total } };
        out << QJsonDocument(o).toJson(QJsonDocument::Indented);
        return 0;
    }
    // Both tabs are written even when a word is empty, so the columns keep their places: a missing
    // word has nothing between its two tabs.
    for (const CheckedWord& w : check.words)
        out << AnswerCheck::kindName(w.kind) << '\t' << w.written << '\t' << w.expected << '\n';
    out << "score " << check.right << '/' << check.total << '\n';
    return 0;
}
