// libFuzzer target for the RTF reader. It is not part of the CMake build (the test glob takes
// *.cpp only); build and run it by hand with clang from the repository root:
//
//   clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
//       -Isrc -Ibase $(pkg-config --cflags Qt6Gui) \
//       tests/platform/richtext/fuzz/RtfReaderFuzz.cc src/platform/richtext/RtfReader.cpp \
//       base/platform/richtext/RtfParser.cpp base/platform/richtext/RtfText.cpp \
//       base/platform/richtext/CodePage.cpp \
//       $(pkg-config --libs Qt6Gui) -o /tmp/rtf-fuzz
//   mkdir -p /tmp/rtf-corpus && cp tests/platform/richtext/data/*.rtf /tmp/rtf-corpus/
//   QT_QPA_PLATFORM=offscreen /tmp/rtf-fuzz /tmp/rtf-corpus -max_len=4096 -max_total_time=300
//
// Each input is read both ways (document and plain text), as bytes one per character the way
// fields reach the reader, and the two results are compared.
#include "platform/richtext/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv); // image decoding and fonts need one
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString rtf = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString plain = RtfReader::toPlainText(rtf);
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    QString shown = doc.toPlainText();
    shown.remove(QChar::ObjectReplacementCharacter);
    QString expected = plain;
    expected.replace(QChar(0x00A0), u' ');
    if (shown != expected)
        std::abort();
    return 0;
}
