#pragma once

#include "platform/richtext/CodePage.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <string_view>
#include <vector>

// The reader of the rich text fields, apart from what it produces: the parser walks the RTF
// and hands text runs, paragraph ends and pictures to a sink. The plain text (RtfText) and the
// text document of the windows (RtfReader) are two sinks of the one parser, so that the search
// copies and the shown text can never read a field differently.
namespace rtf {

enum class Destination : unsigned char {
    Text, // shown text
    Skip, // a destination we do not show (info, stylesheet, \* groups ...)
    FontTable,
    ColorTable,
    Picture,
};

enum class Align : unsigned char { Unset, Left, Right, Center, Justify };
enum class Direction : unsigned char { Unset, LeftToRight, RightToLeft };
enum class Script : unsigned char { Normal, Sub, Super };

struct CharState {
    int font = -1; // font table index, -1 = none given
    int halfPoints = 0; // \fs, 0 = not given (the view's own size applies)
    int foreground = 0; // colour table index, 0 = automatic
    int background = 0; // \cb
    int highlight = 0; // \highlight
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    Script script = Script::Normal;

    bool operator==(const CharState&) const = default;
};

struct ParaState {
    Align align = Align::Unset;
    Direction direction = Direction::Unset;
};

struct Group {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // \ucN
};

// A colour of the colour table; an entry without a value is "automatic".
struct Color {
    int red = 0, green = 0, blue = 0;
    bool automatic = true;
};

struct FontEntry {
    QString name;
    int codePage = 0; // 0 = the document's
};

struct Picture {
    enum Kind { Unknown, Png, Jpeg } kind = Unknown;
    int goalWidth = 0; // twips
    int goalHeight = 0;
    int scaleX = 100; // percent
    int scaleY = 100;
    QByteArray data;
    int pendingNibble = -1;
};

// What the reader produces, either into a document or into plain text.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void text(const QString& run, const CharState& state) = 0;
    virtual void startParagraph() = 0;
    virtual void endParagraph(const ParaState& para) = 0;
    virtual void picture(const Picture& picture) = 0;
};

// Reads one field into a sink; run() once.
class Parser {
public:
    Parser(const QString& rtf, Sink& sink)
        : m_text(rtf)
        , m_sink(sink)
    { }

    void run();

    const QHash<int, FontEntry>& fonts() const { return m_fonts; }
    const std::vector<Color>& colors() const { return m_colors; }
    int defaultFont() const { return m_defaultFont; }

private:
    // Deep nesting only happens in garbage; past this depth braces are counted, not stacked.
    static constexpr int kMaxDepth = 2048;
    static constexpr int kMaxWordLength = 32;

    Group& top() { return m_groups.back(); }
    void openGroup();
    void closeGroup();
    void controlWord(std::string_view name, bool hasParam, int param);
    void controlSymbol(QChar symbol);
    void character(QChar c);
    void byte(unsigned char b);
    void showChar(QChar c);
    void flush();
    void beginContent();
    void endParagraph();
    void markIgnorable();
    void finishPicture();
    int codePageOf(int font) const;

    const QString& m_text;
    Sink& m_sink;
    qsizetype m_pos = 0;

    std::vector<Group> m_groups;
    size_t m_outermost = 0; // index of the document's own group in m_groups
    int m_overflow = 0; // braces opened past kMaxDepth
    int m_skipChars = 0; // characters still to skip after \uN
    bool m_ignorableNext = false;
    bool m_pendingParagraph = false;
    bool m_done = false;

    QString m_run; // text waiting to be handed to the sink with m_runState
    CharState m_runState;

    int m_documentCodePage = CodePage::Western;
    int m_defaultFont = -1;
    QHash<int, FontEntry> m_fonts;
    int m_currentFont = -1; // entry being read in the font table
    std::vector<Color> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;
    Picture m_picture;
};

} // namespace rtf
