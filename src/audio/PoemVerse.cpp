/*
 * Works out a verse number from a poem's text by searching for the mark that follows the number.
 * chosenLine picks the line out of the view and verseOf reads the number before the mark; both ask
 * mark, whose empty result for an unknown code makes verseOf choose nothing.
 */
#include "audio/PoemVerse.h"

#include "platform/richtext/RichView.h"

QString PoemVerse::mark(const QString& poemCode)
{
    if (poemCode == u"100")
        return QStringLiteral("-");
    if (poemCode == u"200")
        return QStringLiteral("]");
    if (poemCode == u"300")
        return QString(QChar(0x0640)); // tatweel
    return {};
}

QString PoemVerse::chosenLine(const RichView* view, const QString& poemCode)
{
    if (!view)
        return {};
    const QString selection = view->selectedText().trimmed();
    if (!selection.isEmpty())
        return selection;
    const QString first = view->lineText(0);
    const QString verseMark = mark(poemCode);
    if (!verseMark.isEmpty() && !first.contains(verseMark) && view->lineCount() > 1)
        return view->lineText(1);
    return first;
}

PoemVerse::Choice PoemVerse::verseOf(const QString& poemCode, const QString& line)
{
    Choice choice;
    const QString verseMark = mark(poemCode);
    if (verseMark.isEmpty())
        return choice;
    // The Shatibiya recites its first verse when there is no text at all; the other two poems
    // have nothing to recite then.
    if (poemCode == u"100" && line.trimmed().isEmpty()) {
        choice.kind = Choice::Kind::FirstRecord;
        return choice;
    }
    const int at = line.indexOf(verseMark);
    if (at < 0)
        return choice;
    QString head = line.left(at).trimmed();
    // "[12] text" is cut to "[12" at the mark, and to "12" here.
    if (poemCode == u"200")
        head = head.remove(u'[').trimmed();
    bool ok = false;
    // A head with other text in it, such as "see 12", fails to convert and leaves kind at Nothing.
    const int number = head.toInt(&ok);
    if (!ok)
        return choice;
    choice.kind = Choice::Kind::Number;
    choice.number = number;
    return choice;
}
