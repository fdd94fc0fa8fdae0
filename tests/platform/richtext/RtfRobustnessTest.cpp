// Damaged and hostile fields: the reader must show what it can read and never fail. The
// variants are generated from a fixed seed so that a failure can be replayed. (libpng itself
// reports the damaged pictures on stderr; that output is expected.)
#include "platform/richtext/RichView.h"
#include "platform/richtext/RtfReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <random>

namespace {

QString sample(const char* name)
{
    QFile file(QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/richtext/data/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing test data " << name;
    return QString::fromLatin1(file.readAll());
}

const char* const kSamples[] = { "richedit-arabic.rtf", "formatting-only.rtf", "picture.rtf",
    "unicode-escapes.rtf" };

// The two ways of reading must agree: the document shows what the search copy holds, but
// for its pictures; and neither holds characters that would break a view's text.
void expectSane(const QString& rtf, const std::string& label)
{
    const QString plain = RtfReader::toPlainText(rtf);
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    QString shown = doc.toPlainText();
    shown.remove(QChar::ObjectReplacementCharacter);

    QString expected = plain;
    expected.replace(QChar(0x00A0), u' '); // the document reads a no-break space as a space
    ASSERT_EQ(shown, expected) << label;
    for (QChar c : plain) {
        const char16_t u = c.unicode();
        ASSERT_TRUE(u >= 0x20 || u == '\t' || u == '\n') << label << " control " << int(u);
        ASSERT_TRUE(u != 0x2029 && u != 0xFDD0 && u != 0xFDD1) << label;
    }
}

// A random change of the kind that damages RTF: cut, doubled or dropped pieces, stray braces
// and backslashes, digits where a word ends.
QString mutate(const QString& source, std::mt19937& rng)
{
    static const char16_t kSpecial[] = { u'{', u'}', u'\\', u'\'', u'*', u'9', u'-', u' ', u'u', u'b' };
    QString s = source;
    const int edits = 1 + int(rng() % 6);
    for (int e = 0; e < edits && !s.isEmpty(); ++e) {
        const int at = int(rng() % s.size());
        switch (rng() % 5) {
        case 0:
            s.insert(at, QChar(kSpecial[rng() % std::size(kSpecial)]));
            break;
        case 1:
            s.remove(at, 1 + int(rng() % 8));
            break;
        case 2:
            s.insert(at, s.mid(int(rng() % s.size()), 1 + int(rng() % 30)));
            break;
        case 3:
            s[at] = QChar(char16_t(rng() % 256));
            break;
        default:
            s.truncate(at);
            break;
        }
    }
    return s;
}

} // namespace

TEST(RtfRobustness, EveryTruncationOfTheSamplesReadsWhatItHolds)
{
    for (const char* name : kSamples) {
        const QString rtf = sample(name);
        for (qsizetype length = 0; length <= rtf.size(); ++length)
            expectSane(rtf.left(length), std::string(name) + " cut at " + std::to_string(length));
    }

    // Once the first paragraph is complete in the field, a cut after it still shows it.
    const QString rtf = sample("richedit-arabic.rtf");
    const QString firstLine = RtfReader::toPlainText(rtf).section(u'\n', 0, 0);
    const qsizetype firstPar = rtf.indexOf(QRegularExpression(QStringLiteral(R"(\\par(?![a-z]))")));
    ASSERT_GT(firstPar, 0);
    for (qsizetype length = firstPar + 4; length <= rtf.size(); ++length)
        ASSERT_TRUE(RtfReader::toPlainText(rtf.left(length)).startsWith(firstLine)) << "cut at " << length;
}

TEST(RtfRobustness, MutatedSamplesAndRandomBytesNeverFail)
{
    std::mt19937 rng(20090501);
    for (const char* name : kSamples) {
        const QString rtf = sample(name);
        for (int i = 0; i < 1500; ++i)
            expectSane(mutate(rtf, rng), std::string(name) + " variant " + std::to_string(i));
    }
    for (int i = 0; i < 500; ++i) {
        QString garbage;
        const int length = int(rng() % 400);
        for (int k = 0; k < length; ++k)
            garbage.append(QChar(char16_t(rng() % 2 ? rng() % 128 : rng() % 0x10000)));
        if (i % 2)
            garbage.prepend(QLatin1String("{\\rtf1\\ansi\\ansicpg1256 "));
        expectSane(garbage, "random " + std::to_string(i));
    }
}

TEST(RtfRobustness, PathologicalFieldsStayBounded)
{
    const QString picture = sample("picture.rtf");
    const QString cases[] = {
        QString(100000, u'{') + QStringLiteral("deep") + QString(100000, u'}'),
        QString(100000, u'}'),
        QStringLiteral("{\\rtf1 ") + QString(20000, u'{') + QStringLiteral("\\b x"),
        QStringLiteral("{\\rtf1 a\\bin99999999999 b}"),
        QStringLiteral("{\\rtf1 a{\\pict\\pngblip\\bin2147483647 ") + QString(50, u'x') + u'}',
        QStringLiteral("{\\rtf1 \\") + QString(5000, u'a') + QStringLiteral("99999999999999999999 b}"),
        QStringLiteral("{\\rtf1\\uc2147483647\\u1575 abc}"),
        QStringLiteral("{\\rtf1\\u-99999999999 x}"),
        QStringLiteral("{\\rtf1{\\pict\\pngblip\\picwgoal2147483647\\pichgoal-5\\picscalex99999 ")
            + picture.mid(picture.indexOf(QLatin1String("89504e47")), 200) + QStringLiteral("}}"),
        QStringLiteral("{\\rtf1{\\colortbl;\\red999999\\green-1\\blue256;}\\cf1\\highlight999999\\cb-3 x}"),
        QStringLiteral("{\\rtf1{\\fonttbl{\\f-1\\fcharset999999 X;}}\\f-1\\'c7\\f999999999\\'c7}"),
        QStringLiteral("{\\rtf1\\*\\*\\* x{\\*}{\\*\\*}y}"),
        QStringLiteral("{\\rtf1 ") + QStringLiteral("\\par").repeated(20000) + u'}',
    };
    int index = 0;
    for (const QString& rtf : cases)
        expectSane(rtf, "case " + std::to_string(index++));

    QTextDocument doc;
    RtfReader::read(cases[0], &doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("deep"));
}

TEST(RtfRobustness, ViewsShowDamagedFieldsAndStillMeasureThem)
{
    std::mt19937 rng(1430);
    RichView view;
    view.resize(300, 200);
    view.show();
    const QString rtf = sample("richedit-arabic.rtf");
    for (int i = 0; i < 150; ++i) {
        view.setText(mutate(rtf, rng));
        const int lines = view.lineCount();
        ASSERT_GE(lines, 0);
        for (int l = 0; l < lines; ++l)
            ASSERT_GE(view.lineStart(l), 0) << "variant " << i << " line " << l;
        const int hit = view.positionAt(QPoint(int(rng() % 300), int(rng() % 200)));
        ASSERT_LE(hit, view.textLength()) << "variant " << i;
        ASSERT_GE(view.lineOfPosition(std::max(hit, 0)), view.textLength() > 0 ? 0 : -1) << "variant " << i;
    }
}
