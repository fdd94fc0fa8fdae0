/*
 * Checks how tab-separated text becomes a header, rows and the line each row starts on, and how a
 * file's encoding is settled. Parsing is tested on strings and reading on files, since the
 * encoding matters just for bytes. Faults must arrive as ImportError.
 */
#include "cli/TsvReader.h"
#include "cli/ImportError.h"
#include "search/Windows1256.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString writeBytes(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath("t.tsv");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}
} // namespace

TEST(TsvReader, QuotedCellsMaySpanLinesAndHoldTabsAndQuotes)
{
    const auto t = TsvReader::parse(QString::fromUtf8("id\tHad_\n"
                                                      "1\t\"سطر\nثان\tو \"\"اقتباس\"\"\"\n"
                                                      "\n"
                                                      "2\t\r\n"),
        "x.tsv");
    ASSERT_EQ(t.header, (QStringList { "id", "Had_" }));
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0][1], QString::fromUtf8("سطر\nثان\tو \"اقتباس\""));
    EXPECT_EQ(t.rows[1], (QStringList { "2", "" }));
    EXPECT_EQ(t.lines, (QVector<int> { 2, 5 }));
}

TEST(TsvReader, MalformedRowsNameTheirLine)
{
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        { "a\tb\n1\t2\n3\n", 3 }, // too few cells
        { "a\tb\n1\t\"open\n", 2 }, // quote never closed
        { "a\n\"x\"y\n", 2 }, // text after the closing quote
    };
    for (const Case& c : cases) {
        try {
            TsvReader::parse(QString::fromUtf8(c.text), "x.tsv");
            ADD_FAILURE() << c.text;
        } catch (const ImportError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
        }
    }
}

TEST(TsvReader, EncodingIsDetectedOrCheckedAgainstTheDeclaration)
{
    QTemporaryDir dir;
    const QString arabic = QString::fromUtf8("نص");
    // The Windows-1256 bytes of this word are not valid UTF-8, which lets the two encodings be
    // told apart.
    const QByteArray cp1256 = "Had_\n" + Windows1256::encode(arabic) + "\n";
    const QByteArray utf8 = "Had_\n" + arabic.toUtf8() + "\n";

    auto t = TsvReader::read(writeBytes(dir, cp1256));
    EXPECT_EQ(t.encoding, "Windows-1256");
    EXPECT_EQ(t.rows[0][0], arabic);
    t = TsvReader::read(writeBytes(dir, utf8));
    EXPECT_EQ(t.encoding, "UTF-8");
    EXPECT_EQ(t.rows[0][0], arabic);

    EXPECT_THROW(TsvReader::read(writeBytes(dir, cp1256), TsvReader::Encoding::Utf8), ImportError);
    EXPECT_THROW(TsvReader::read(writeBytes(dir, utf8), TsvReader::Encoding::Windows1256), ImportError);
}
