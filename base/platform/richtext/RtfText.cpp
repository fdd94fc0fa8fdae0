/*
 * Turns a rich text field into plain text by running the parser into a sink that gathers the text
 * runs. Formatting and pictures are dropped, and both line separators and paragraph starts become
 * newlines.
 */
#include "platform/richtext/RtfText.h"

#include "platform/richtext/RtfParser.h"

namespace {

class PlainTextSink : public rtf::Sink {
public:
    QString result;

    void text(const QString& run, const rtf::CharState&) override
    {
        const qsizetype from = result.size();
        result.append(run);
        // Scanning starts at the run just added, so text already converted is not gone over again.
        QChar* d = result.data() + from;
        for (qsizetype i = 0, n = run.size(); i < n; ++i)
            if (d[i] == QChar::LineSeparator)
                d[i] = u'\n';
    }
    void startParagraph() override { result.append(u'\n'); }
    void endParagraph(const rtf::ParaState&) override { }
    void picture(const rtf::Picture&) override { }
};

} // namespace

QString RtfText::toPlainText(const QString& rtf)
{
    PlainTextSink sink;
    rtf::Parser parser(rtf, sink);
    parser.run();
    return sink.result;
}

bool RtfText::isRichText(const QString& text) { return text.contains(QLatin1String("\\rtf1\\")); }
