/*
 * Reads RTF text in one forward pass and turns it into calls on a sink: paragraph starts and ends,
 * runs of text with their character state, and pictures. run() splits the input into braces,
 * control words, symbols and characters. A stack of groups holds the state that a closing brace
 * restores, and a new group starts as a copy of its parent. Shown characters gather in one run,
 * which is flushed before the character state, the paragraph or the group changes. A group's
 * destination decides whether its characters become text, font names, colours, picture data or
 * nothing.
 */
#include "platform/richtext/RtfParser.h"

#include <algorithm>
#include <array>

namespace rtf {

namespace {

// What a control word means to the parser. Several names can share one value: \row, \page and
// \sect all act as \par, so a synonym needs a table entry but no new case in controlWord().
enum class Word {
    // destinations
    FontTable,
    ColorTable,
    Picture,
    ShapePicture,
    SkipDestination,
    // special characters
    Par,
    Line,
    Tab,
    Cell,
    EmDash,
    EnDash,
    EmSpace,
    EnSpace,
    QmSpace,
    Bullet,
    LQuote,
    RQuote,
    LDblQuote,
    RDblQuote,
    LtrMark,
    RtlMark,
    Zwj,
    Zwnj,
    // character properties
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    Foreground,
    Background,
    Highlight,
    Font,
    Plain,
    Hidden,
    Sub,
    Super,
    NoSuperSub,
    // paragraph properties
    Pard,
    AlignLeft,
    AlignRight,
    AlignCenter,
    AlignJustify,
    RtlPar,
    LtrPar,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    UnicodeSkip,
    Unicode,
    Binary,
    // font and colour tables
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    // pictures
    PngBlip,
    JpegBlip,
    OtherBlip,
    PicSize,
    PicGoalWidth,
    PicGoalHeight,
    PicScaleX,
    PicScaleY,
};

struct WordEntry {
    std::string_view name;
    Word word;
};

// Sorted by name for the binary search below.
constexpr WordEntry kWords[] = {
    { "aftnsep", Word::SkipDestination },
    { "aftnsepc", Word::SkipDestination },
    { "annotation", Word::SkipDestination },
    { "ansi", Word::Ansi },
    { "ansicpg", Word::AnsiCodePage },
    { "atnauthor", Word::SkipDestination },
    { "atndate", Word::SkipDestination },
    { "atnid", Word::SkipDestination },
    { "atnref", Word::SkipDestination },
    { "b", Word::Bold },
    { "bin", Word::Binary },
    { "blue", Word::Blue },
    { "bullet", Word::Bullet },
    { "cb", Word::Background },
    { "cell", Word::Cell },
    { "cf", Word::Foreground },
    { "colortbl", Word::ColorTable },
    { "cpg", Word::FontCodePage },
    { "deff", Word::DefaultFont },
    { "dibitmap", Word::OtherBlip },
    { "emdash", Word::EmDash },
    { "emfblip", Word::OtherBlip },
    { "emspace", Word::EmSpace },
    { "endash", Word::EnDash },
    { "enspace", Word::EnSpace },
    { "f", Word::Font },
    { "fcharset", Word::FontCharset },
    { "fldinst", Word::SkipDestination },
    { "fonttbl", Word::FontTable },
    { "footer", Word::SkipDestination },
    { "footerf", Word::SkipDestination },
    { "footerl", Word::SkipDestination },
    { "footerr", Word::SkipDestination },
    { "footnote", Word::SkipDestination },
    { "fs", Word::FontSize },
    { "ftnsep", Word::SkipDestination },
    { "ftnsepc", Word::SkipDestination },
    { "green", Word::Green },
    { "header", Word::SkipDestination },
    { "headerf", Word::SkipDestination },
    { "headerl", Word::SkipDestination },
    { "headerr", Word::SkipDestination },
    { "highlight", Word::Highlight },
    { "i", Word::Italic },
    { "info", Word::SkipDestination },
    { "jpegblip", Word::JpegBlip },
    { "ldblquote", Word::LDblQuote },
    { "line", Word::Line },
    { "listoverridetable", Word::SkipDestination },
    { "listtable", Word::SkipDestination },
    { "lquote", Word::LQuote },
    { "ltrmark", Word::LtrMark },
    { "ltrpar", Word::LtrPar },
    { "mac", Word::Mac },
    { "macpict", Word::OtherBlip },
    { "nestcell", Word::Cell },
    { "nestrow", Word::Par },
    { "nonshppict", Word::SkipDestination },
    { "nosupersub", Word::NoSuperSub },
    { "page", Word::Par },
    { "par", Word::Par },
    { "pard", Word::Pard },
    { "pc", Word::Pc },
    { "pca", Word::Pca },
    { "pich", Word::PicSize },
    { "pichgoal", Word::PicGoalHeight },
    { "picscalex", Word::PicScaleX },
    { "picscaley", Word::PicScaleY },
    { "pict", Word::Picture },
    { "picw", Word::PicSize },
    { "picwgoal", Word::PicGoalWidth },
    { "plain", Word::Plain },
    { "pmmetafile", Word::OtherBlip },
    { "pn", Word::SkipDestination },
    { "pngblip", Word::PngBlip },
    { "pntxta", Word::SkipDestination },
    { "pntxtb", Word::SkipDestination },
    { "qc", Word::AlignCenter },
    { "qj", Word::AlignJustify },
    { "ql", Word::AlignLeft },
    { "qmspace", Word::QmSpace },
    { "qr", Word::AlignRight },
    { "rdblquote", Word::RDblQuote },
    { "red", Word::Red },
    { "revtbl", Word::SkipDestination },
    { "row", Word::Par },
    { "rquote", Word::RQuote },
    { "rsidtbl", Word::SkipDestination },
    { "rtlmark", Word::RtlMark },
    { "rtlpar", Word::RtlPar },
    { "sect", Word::Par },
    { "shppict", Word::ShapePicture },
    { "strike", Word::Strike },
    { "striked", Word::Strike },
    { "stylesheet", Word::SkipDestination },
    { "sub", Word::Sub },
    { "super", Word::Super },
    { "tab", Word::Tab },
    { "template", Word::SkipDestination },
    { "u", Word::Unicode },
    { "uc", Word::UnicodeSkip },
    { "ul", Word::Underline },
    { "uld", Word::Underline },
    { "uldash", Word::Underline },
    { "uldb", Word::Underline },
    { "ulnone", Word::UnderlineNone },
    { "ulth", Word::Underline },
    { "ulw", Word::Underline },
    { "ulwave", Word::Underline },
    { "v", Word::Hidden },
    { "wbitmap", Word::OtherBlip },
    { "wmetafile", Word::OtherBlip },
    { "xmlnstbl", Word::SkipDestination },
    { "zwj", Word::Zwj },
    { "zwnj", Word::Zwnj },
};

// The comparison is strict, so a name entered twice stops the build just as one out of order does.
constexpr bool wordsSorted()
{
    for (size_t i = 1; i < std::size(kWords); ++i)
        if (!(kWords[i - 1].name < kWords[i].name))
            return false;
    return true;
}
static_assert(wordsSorted(), "control words must stay sorted");

// Returns null for a name not in the table, the empty one included. The match is case-sensitive,
// so a word written in capitals counts as unknown.
const WordEntry* lookUp(std::string_view name)
{
    const auto* end = std::end(kWords);
    const auto* it = std::lower_bound(std::begin(kWords), end, name,
        [](const WordEntry& e, std::string_view n) { return e.name < n; });
    return (it != end && it->name == name) ? it : nullptr;
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool isAsciiLetter(char16_t u) { return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'); }

} // namespace

// m_pos has moved past a token before the token's handler is called; \bin relies on this to find
// its bytes and then moves m_pos on itself.
void Parser::run()
{
    m_groups.reserve(16);
    // This bottom group stays on the stack to the end, since closeGroup() stops before it, so
    // there is a current group even for text without braces.
    m_groups.push_back(Group {});
    m_run.reserve(256);
    const qsizetype n = m_text.size();
    const QChar* s = m_text.constData();

    // Text outside any group (a field that lost its opening brace) is read as if it had one;
    // a field that opens with a brace ends where that brace is closed.
    while (m_pos < n && s[m_pos].isSpace())
        ++m_pos;
    if (m_pos < n && s[m_pos] == u'{') {
        ++m_pos;
        m_groups.push_back(Group {});
        m_outermost = 1;
    }
    while (m_pos < n && !m_done) {
        const QChar c = s[m_pos];
        const char16_t u = c.unicode();
        if (u == '{') {
            ++m_pos;
            openGroup();
        } else if (u == '}') {
            ++m_pos;
            closeGroup();
        } else if (u == '\\') {
            ++m_pos;
            if (m_pos >= n)
                break;
            const char16_t next = s[m_pos].unicode();
            if (isAsciiLetter(next)) {
                // The length goes on counting when the buffer is full and storing stops. A word
                // that is too long is thus consumed whole, then passed on as an empty name and
                // handled as unknown.
                char name[kMaxWordLength + 1];
                int length = 0;
                while (m_pos < n && isAsciiLetter(s[m_pos].unicode())) {
                    if (length < kMaxWordLength)
                        name[length] = char(s[m_pos].unicode());
                    ++length;
                    ++m_pos;
                }
                bool hasParam = false;
                bool negative = false;
                long long param = 0;
                // A minus sign belongs to the parameter only when a digit follows; otherwise it
                // stays in the text, so \b-x turns bold on and shows -x.
                if (m_pos + 1 < n && s[m_pos] == u'-' && s[m_pos + 1].unicode() >= '0'
                    && s[m_pos + 1].unicode() <= '9') {
                    negative = true;
                    ++m_pos;
                }
                while (m_pos < n && s[m_pos].unicode() >= '0' && s[m_pos].unicode() <= '9') {
                    hasParam = true;
                    // Further digits are consumed but no longer added, so a very long number
                    // cannot overflow; the clamp below brings it into the range of int.
                    if (param < 100000000000LL)
                        param = param * 10 + (s[m_pos].unicode() - '0');
                    ++m_pos;
                }
                if (m_pos < n && s[m_pos] == u' ')
                    ++m_pos;
                param = std::clamp(negative ? -param : param, -2147483647LL, 2147483647LL);
                if (length <= kMaxWordLength)
                    controlWord(std::string_view(name, size_t(length)), hasParam, int(param));
                else
                    controlWord(std::string_view(), false, 0);
            } else if (next == '\'') {
                ++m_pos;
                // Two hex digits make one byte: \'c7 is 12 * 16 + 7 = 199. When the first is not a
                // hex digit nothing more is consumed, so a brace standing there still opens or
                // closes its group.
                int hi = m_pos < n ? hexValue(s[m_pos]) : -1;
                int lo = m_pos + 1 < n ? hexValue(s[m_pos + 1]) : -1;
                if (hi >= 0 && lo >= 0) {
                    m_pos += 2;
                    byte((unsigned char)(hi * 16 + lo));
                } else if (hi >= 0) {
                    ++m_pos; // a cut escape: drop it
                }
            } else {
                ++m_pos;
                controlSymbol(QChar(next));
            }
        } else {
            ++m_pos;
            character(c);
        }
    }

    // The input may stop inside an open group: text still held in the run and a picture that was
    // not closed go out before the last paragraph is ended.
    flush();
    finishPicture();
    // The last paragraph keeps the properties it had at the end, as if closed by \par; a
    // pending \par opens nothing more.
    if (!m_pendingParagraph)
        m_sink.endParagraph(m_groups.back().para);
}

void Parser::openGroup()
{
    flush();
    m_skipChars = 0;
    if (m_ignorableNext)
        markIgnorable(); // "\*{": the mark belongs to the enclosing group
    // Past the depth limit groups are counted but not pushed, so that closeGroup() can pair off
    // the same number of closing braces; until then, changes land in the deepest group kept.
    if (int(m_groups.size()) >= kMaxDepth) {
        ++m_overflow;
        return;
    }
    m_groups.push_back(m_groups.back());
}

void Parser::closeGroup()
{
    flush();
    m_skipChars = 0;
    m_ignorableNext = false;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    if (m_groups.size() <= m_outermost + 1) {
        // The document's own group is closed: whatever follows is not part of the field.
        // Without one, a stray closing brace is dropped.
        if (m_outermost > 0)
            m_done = true;
        return;
    }
    // Groups nested in a \pict inherit its destination, so the picture is complete only when the
    // parent is something else. This comes before the pop because finishPicture() finds the
    // picture's place by looking at the stack.
    if (m_groups.back().destination == Destination::Picture
        && m_groups[m_groups.size() - 2].destination != Destination::Picture)
        finishPicture();
    const Destination closing = m_groups.back().destination;
    m_groups.pop_back();
    // Fonts may sit in groups of their own, as in {\fonttbl{\f0 Arial;}}, so the current font is
    // forgotten only when the table itself is left.
    if (closing == Destination::FontTable && top().destination != Destination::FontTable)
        m_currentFont = -1;
}

void Parser::finishPicture()
{
    // The picture is shown where its outermost \pict group stands, if that is shown text.
    size_t first = m_groups.size();
    // Steps down to the outermost picture group: with the stack Text, Picture, Picture, first goes
    // from 3 to 1, and entry 0 then decides whether the picture is shown.
    while (first > 0 && m_groups[first - 1].destination == Destination::Picture)
        --first;
    if (first == m_groups.size() || first == 0)
        return;
    if (m_groups[first - 1].destination == Destination::Text && m_picture.kind != Picture::Unknown
        && !m_picture.data.isEmpty()) {
        beginContent();
        m_sink.picture(m_picture);
    }
    m_picture = Picture {};
}

// The group stays skipped until it closes: groups opened in it inherit the destination, and
// controlWord() obeys no word there except \bin, so nothing inside can switch it back.
void Parser::markIgnorable()
{
    m_ignorableNext = false;
    flush();
    // A mark on the document's own group would hide the whole field; it is a writer's slip.
    if (m_groups.size() - 1 > m_outermost)
        top().destination = Destination::Skip;
}

void Parser::flush()
{
    if (m_run.isEmpty())
        return;
    beginContent();
    m_sink.text(m_run, m_runState);
    m_run.clear();
}

// Paragraphs start late: \par leaves one pending, and it starts when something is shown or another
// \par comes. A final \par therefore adds no empty paragraph, while a\par\par b has an empty one
// between a and b.
void Parser::beginContent()
{
    if (m_pendingParagraph) {
        m_pendingParagraph = false;
        m_sink.startParagraph();
    }
}

// The order matters: the run belongs to the paragraph being ended, and a paragraph still pending
// has to be started before it can be ended.
void Parser::endParagraph()
{
    flush();
    beginContent();
    m_sink.endParagraph(top().para);
    m_pendingParagraph = true;
}

// The font's own code page wins over the document's. A negative number stands for the default
// font, and an entry whose code page is 0 has not fixed one.
int Parser::codePageOf(int font) const
{
    if (font < 0)
        font = m_defaultFont;
    const auto it = m_fonts.constFind(font);
    if (it != m_fonts.constEnd() && it->codePage != 0)
        return it->codePage;
    return m_documentCodePage;
}

void Parser::showChar(QChar c)
{
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    Group& g = top();
    switch (g.destination) {
    case Destination::Text:
        break;
    case Destination::FontTable:
        // Characters before the first \f have no entry to go to and are dropped. The length cap
        // keeps an unclosed table from growing a name without bound.
        if (m_currentFont >= 0) {
            if (c == u';')
                m_fonts[m_currentFont].name = m_fonts[m_currentFont].name.trimmed();
            else if (m_fonts[m_currentFont].name.size() < 256)
                m_fonts[m_currentFont].name.append(c);
        }
        return;
    case Destination::ColorTable:
        if (c == u';') {
            // A component of -1 was not given. With none given the entry is the automatic colour;
            // otherwise the clamp makes the missing ones 0, so \red255; after a reset is 255, 0,
            // 0.
            if (m_red < 0 && m_green < 0 && m_blue < 0)
                m_colors.push_back(Color {}); // "auto" entry
            else
                m_colors.push_back(Color { std::clamp(m_red, 0, 255), std::clamp(m_green, 0, 255),
                    std::clamp(m_blue, 0, 255), false });
            m_red = m_green = m_blue = -1;
        }
        return;
    case Destination::Skip:
    case Destination::Picture:
        return;
    }
    if (g.chars.hidden)
        return;
    // U+2028 is not in the list below, so the line separator sent for \line gets through, as does
    // the tab sent for \tab and \cell.
    const char16_t u = c.unicode();
    // Characters that would change the document's structure or mean nothing on screen.
    if ((u < 0x20 && u != '\t') || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC || u == 0xFEFF)
        return;
    if (!m_run.isEmpty() && !(m_runState == g.chars))
        flush();
    if (m_run.isEmpty())
        m_runState = g.chars;
    m_run.append(c);
}

void Parser::character(QChar c)
{
    const char16_t u = c.unicode();
    if (u == '\r' || u == '\n')
        return;
    if (m_ignorableNext)
        markIgnorable();
    if (top().destination == Destination::Picture) {
        // Two digits make a byte, the first waiting in pendingNibble: 4 and then f give 4 * 16 +
        // 15 = 79. Anything that is not a hex digit is passed over and the waiting digit kept.
        const int v = hexValue(c);
        if (v < 0)
            return;
        if (m_picture.pendingNibble < 0) {
            m_picture.pendingNibble = v;
        } else {
            m_picture.data.append(char(m_picture.pendingNibble * 16 + v));
            m_picture.pendingNibble = -1;
        }
        return;
    }
    showChar(c);
}

void Parser::byte(unsigned char b)
{
    if (m_ignorableNext)
        markIgnorable();
    if (top().destination == Destination::Picture)
        return;
    // The font in force decides the character: 0xC7 is alef in Windows-1256 but a C with cedilla
    // in Windows-1252.
    showChar(CodePage::toUnicode(codePageOf(top().chars.font), b));
}

void Parser::controlSymbol(QChar symbol)
{
    switch (symbol.unicode()) {
    case '*':
        // Takes effect at the next token rather than here, since a \shppict that follows cancels
        // it.
        m_ignorableNext = true;
        return;
    case '\\':
    case '{':
    case '}':
        character(symbol);
        return;
    case '~':
        character(QChar(0x00A0));
        return;
    case '_':
        character(QChar(0x2011));
        return;
    // A backslash before a line break acts as \par. With \r\n the pair gives one paragraph end,
    // because character() drops the \n that remains.
    case '\r':
    case '\n':
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        if (top().destination == Destination::Text)
            endParagraph();
        return;
    default:
        // \- (optional hyphen), \| \: and unknown symbols show nothing, but still count as
        // one character of a \uN fallback.
        if (m_skipChars > 0)
            --m_skipChars;
        return;
    }
}

void Parser::controlWord(std::string_view name, bool hasParam, int param)
{
    const WordEntry* entry = lookUp(name);
    Group& g = top();

    if (m_ignorableNext) {
        // We understand no optional destination except the picture wrapper of newer writers.
        if (!entry || entry->word != Word::ShapePicture) {
            markIgnorable();
            return;
        }
        // The group keeps its destination, so a \pict nested in \shppict is shown. The \nonshppict
        // copy for older readers is a skipped destination, which keeps the picture from appearing
        // twice.
        m_ignorableNext = false;
    }
    if (!entry) {
        if (m_skipChars > 0)
            --m_skipChars;
        return;
    }

    const Word word = entry->word;
    // A bare toggle word means on: \b and \b1 set bold, \b0 clears it.
    const bool on = !hasParam || param != 0;

    // The fallback characters of \uN are counted in control words too.
    if (m_skipChars > 0 && word != Word::Binary) {
        --m_skipChars;
        return;
    }
    // \bin gets through even here, because its raw bytes have to be stepped over; a brace among
    // them would otherwise be taken for a group.
    if (g.destination == Destination::Skip && word != Word::Binary)
        return;

    auto charChange = [&] { flush(); };

    switch (word) {
    case Word::FontTable:
        flush();
        g.destination = Destination::FontTable;
        return;
    case Word::ColorTable:
        flush();
        g.destination = Destination::ColorTable;
        m_colors.clear();
        return;
    case Word::Picture:
        flush();
        if (g.destination == Destination::Text) {
            g.destination = Destination::Picture;
            m_picture = Picture {};
        } else {
            g.destination = Destination::Skip;
        }
        return;
    case Word::ShapePicture:
        return;
    case Word::SkipDestination:
        flush();
        g.destination = Destination::Skip;
        return;

    case Word::Par:
        if (g.destination == Destination::Text)
            endParagraph();
        return;
    case Word::Line:
        showChar(QChar::LineSeparator);
        return;
    // Tables are flattened: a\cell b\cell\row reads as a, tab, b, tab, end of paragraph.
    case Word::Tab:
    case Word::Cell:
        showChar(u'\t');
        return;
    case Word::EmDash:
        showChar(QChar(0x2014));
        return;
    case Word::EnDash:
        showChar(QChar(0x2013));
        return;
    case Word::EmSpace:
        showChar(QChar(0x2003));
        return;
    case Word::EnSpace:
        showChar(QChar(0x2002));
        return;
    case Word::QmSpace:
        showChar(QChar(0x2005));
        return;
    case Word::Bullet:
        showChar(QChar(0x2022));
        return;
    case Word::LQuote:
        showChar(QChar(0x2018));
        return;
    case Word::RQuote:
        showChar(QChar(0x2019));
        return;
    case Word::LDblQuote:
        showChar(QChar(0x201C));
        return;
    case Word::RDblQuote:
        showChar(QChar(0x201D));
        return;
    case Word::LtrMark:
        showChar(QChar(0x200E));
        return;
    case Word::RtlMark:
        showChar(QChar(0x200F));
        return;
    case Word::Zwj:
        showChar(QChar(0x200D));
        return;
    case Word::Zwnj:
        showChar(QChar(0x200C));
        return;

    case Word::Bold:
        charChange();
        g.chars.bold = on;
        return;
    case Word::Italic:
        charChange();
        g.chars.italic = on;
        return;
    case Word::Underline:
        charChange();
        g.chars.underline = on;
        return;
    case Word::UnderlineNone:
        charChange();
        g.chars.underline = false;
        return;
    case Word::Strike:
        charChange();
        g.chars.strike = on;
        return;
    case Word::Hidden:
        charChange();
        g.chars.hidden = on;
        return;
    case Word::Sub:
        charChange();
        g.chars.script = on ? Script::Sub : Script::Normal;
        return;
    case Word::Super:
        charChange();
        g.chars.script = on ? Script::Super : Script::Normal;
        return;
    case Word::NoSuperSub:
        charChange();
        g.chars.script = Script::Normal;
        return;
    case Word::FontSize:
        charChange();
        // In half-points: \fs28 is 14 points, and a bare \fs gives 24, which is 12 points.
        g.chars.halfPoints = hasParam ? std::clamp(param, 0, 3276) : 24;
        return;
    case Word::Foreground:
        charChange();
        g.chars.foreground = std::max(0, hasParam ? param : 0);
        return;
    case Word::Background:
        charChange();
        g.chars.background = std::max(0, hasParam ? param : 0);
        return;
    case Word::Highlight:
        charChange();
        g.chars.highlight = std::max(0, hasParam ? param : 0);
        return;
    case Word::Font:
        if (g.destination == Destination::FontTable) {
            // In the font table \f opens a new entry, wiping an earlier one of the same number;
            // elsewhere it selects the font of the text that follows.
            m_currentFont = hasParam ? param : 0;
            m_fonts[m_currentFont] = FontEntry {};
        } else {
            charChange();
            g.chars.font = hasParam ? param : 0;
        }
        return;
    case Word::Plain:
        charChange();
        g.chars = CharState {};
        return;

    // Paragraph words need no flush: the state is sent when the paragraph ends, so the value in
    // force at \par holds for all of it.
    case Word::Pard:
        g.para = ParaState {};
        return;
    case Word::AlignLeft:
        g.para.align = Align::Left;
        return;
    case Word::AlignRight:
        g.para.align = Align::Right;
        return;
    case Word::AlignCenter:
        g.para.align = Align::Center;
        return;
    case Word::AlignJustify:
        g.para.align = Align::Justify;
        return;
    case Word::RtlPar:
        g.para.direction = Direction::RightToLeft;
        return;
    case Word::LtrPar:
        g.para.direction = Direction::LeftToRight;
        return;

    case Word::Ansi:
        // An \ansicpg has to come after this word to count, because each overwrites the document's
        // code page.
        m_documentCodePage = CodePage::Western;
        return;
    case Word::Mac:
    case Word::Pc:
    case Word::Pca:
        m_documentCodePage = 0; // not carried: read as Latin-1
        return;
    case Word::AnsiCodePage:
        if (hasParam)
            m_documentCodePage = param;
        return;
    case Word::DefaultFont:
        if (hasParam)
            m_defaultFont = param;
        return;
    case Word::UnicodeSkip:
        g.unicodeSkip = hasParam ? std::clamp(param, 0, 16) : 1;
        return;
    case Word::Unicode: {
        if (!hasParam)
            return;
        const char16_t u = char16_t(param < 0 ? param + 65536 : param);
        showChar(QChar(u));
        // Set after showChar(), which would otherwise count the character as its own fallback.
        m_skipChars = g.unicodeSkip;
        return;
    }
    // m_pos already stands on the first raw byte, as run() has taken the delimiting space. A count
    // beyond the text left is cut and a negative one becomes 0, so m_pos cannot pass the end.
    case Word::Binary: {
        // Raw bytes follow: a picture's data, or something to step over.
        const qsizetype count = std::clamp<qsizetype>(hasParam ? param : 0, 0, m_text.size() - m_pos);
        if (g.destination == Destination::Picture) {
            QByteArray bytes;
            bytes.reserve(count);
            for (qsizetype i = 0; i < count; ++i)
                bytes.append(char(m_text.at(m_pos + i).unicode() & 0xFF));
            m_picture.data.append(bytes);
        }
        m_pos += count;
        m_skipChars = 0;
        return;
    }

    case Word::FontCharset:
        if (g.destination == Destination::FontTable && m_currentFont >= 0 && hasParam) {
            // \fcharset178 gives 1256. A charset that fixes no page gives 0 and leaves the entry
            // as it is, so that codePageOf() can fall back to the document's page.
            if (const int cp = CodePage::fromCharset(param))
                m_fonts[m_currentFont].codePage = cp;
        }
        return;
    case Word::FontCodePage:
        if (g.destination == Destination::FontTable && m_currentFont >= 0 && hasParam)
            m_fonts[m_currentFont].codePage = param;
        return;
    case Word::Red:
        if (g.destination == Destination::ColorTable)
            m_red = param;
        return;
    case Word::Green:
        if (g.destination == Destination::ColorTable)
            m_green = param;
        return;
    case Word::Blue:
        if (g.destination == Destination::ColorTable)
            m_blue = param;
        return;

    case Word::PngBlip:
        if (g.destination == Destination::Picture)
            m_picture.kind = Picture::Png;
        return;
    case Word::JpegBlip:
        if (g.destination == Destination::Picture)
            m_picture.kind = Picture::Jpeg;
        return;
    case Word::OtherBlip:
        // Metafiles and device bitmaps are not shown.
        if (g.destination == Destination::Picture)
            m_picture.kind = Picture::Unknown;
        return;
    case Word::PicSize:
        // The PNG and JPEG data carry their own size; the goal size decides the shown one.
        return;
    case Word::PicGoalWidth:
        if (g.destination == Destination::Picture)
            m_picture.goalWidth = param;
        return;
    case Word::PicGoalHeight:
        if (g.destination == Destination::Picture)
            m_picture.goalHeight = param;
        return;
    case Word::PicScaleX:
        if (g.destination == Destination::Picture)
            m_picture.scaleX = param;
        return;
    case Word::PicScaleY:
        if (g.destination == Destination::Picture)
            m_picture.scaleY = param;
        return;
    }
}

} // namespace rtf
