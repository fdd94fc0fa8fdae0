/*
 * Shows how far a typed search has come and lets the user ask for it to end. The row starts
 * hidden; started() brings it up empty, progressed() moves the bar, and finished() hides it or
 * leaves the stopped state on view. All three states write range, value and text through setBar(),
 * so the numbers and the sentence change together. The row ends no search itself: its button only
 * passes the click on as stopRequested().
 */
#include "search/TypedProgressRow.h"

#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/GlassButton.h"
#include "search/TypedSearchOptions.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <algorithm>

TypedProgressRow::TypedProgressRow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("typedProgressRow"));
    setLayoutDirection(Qt::RightToLeft);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    typedProgress = new QProgressBar(this);
    typedProgress->setObjectName(QStringLiteral("typedProgress"));
    typedProgress->setLayoutDirection(Qt::RightToLeft);
    typedProgress->setTextVisible(true);
    typedProgress->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Simplified Arabic"));
    font.setPixelSize(14);
    font.setBold(true);
    typedProgress->setFont(font);
    QPalette look = typedProgress->palette();
    look.setColor(QPalette::Base, CalmStyle::parchmentLight());
    look.setColor(QPalette::Window, CalmStyle::parchmentLight());
    look.setColor(QPalette::Highlight, CalmStyle::ornament());
    look.setColor(QPalette::Text, CalmStyle::ink());
    look.setColor(QPalette::WindowText, CalmStyle::ink());
    look.setColor(QPalette::HighlightedText, CalmStyle::ink());
    typedProgress->setPalette(look);
    typedStop = new GlassButton(QStringLiteral("إيقاف"), this);
    typedStop->setObjectName(QStringLiteral("typedStop"));
    typedStop->setToolTip(QStringLiteral("إيقاف البحث، وتبقى الموافقات التي وجدت حتى الآن"));
    // A click leaves the keyboard focus where it was.
    typedStop->setFocusPolicy(Qt::NoFocus);
    typedStop->setFixedWidth(96);
    row->addWidget(typedProgress, 1);
    row->addWidget(typedStop);
    connect(typedStop, &QAbstractButton::clicked, this, &TypedProgressRow::stopRequested);
    hide();
}

// The remainder is held at 0 when done runs past total: 30 of 100 leaves 70, 12 of 10 leaves 0.
QString TypedProgressRow::runningText(qint64 done, qint64 total)
{
    // The bar lays its text out left to right: the mark after the dots keeps them at the end
    // of the Arabic sentence, on its left.
    return QStringLiteral("فُحص %1 من %2 سجلاً، والباقي %3…\u200F")
        .arg(done)
        .arg(total)
        .arg(std::max<qint64>(0, total - done));
}

QString TypedProgressRow::stoppedText(const TypedSearchResult& result)
{
    const QString where
        = QStringLiteral("أوقف البحث بعد %1 من %2 سجلاً").arg(result.recordsDone).arg(result.recordsInAll);
    if (result.rows == 0)
        return where + QStringLiteral("، ولا موافقات حتى التوقف");
    return where + QStringLiteral("؛ الموافقات حتى التوقف %1").arg(result.rows);
}

void TypedProgressRow::setBar(qint64 done, qint64 total, const QString& text)
{
    // The bar counts in ints; the records of a root fit well within them.
    const int max = int(std::clamp<qint64>(total, 0, 1 << 30));
    // Qt shows a moving busy bar when both ends of the range are 0, so the top is at least 1. The
    // range goes first because QProgressBar ignores a value outside its current range.
    typedProgress->setRange(0, std::max(max, 1));
    // Clamped to max, not to the raised top: with a total of 0 the value stays 0 in the range 0 to
    // 1, an empty bar.
    typedProgress->setValue(int(std::clamp<qint64>(done, 0, max)));
    // A literal "%" would be taken for a placeholder of the bar.
    typedProgress->setFormat(QString(text).replace(u'%', QStringLiteral("%%")));
}

void TypedProgressRow::started()
{
    // The row serves one search after another, and finished() left the button disabled.
    typedStop->setEnabled(true);
    setBar(0, 0, runningText(0, 0));
    show();
    raise();
}

void TypedProgressRow::progressed(qint64 done, qint64 total)
{
    setBar(done, total, runningText(done, total));
}

void TypedProgressRow::finished(const TypedSearchResult& result)
{
    typedStop->setEnabled(false);
    if (!result.stopped) {
        hide();
        return;
    }
    // The bar stays at the share reached, for example 40 of 200, instead of filling up.
    setBar(result.recordsDone, result.recordsInAll, stoppedText(result));
    show();
}
