/*
 * Draws the state of the ayas as one coloured strip per sura and turns a press on a strip into a
 * sura and aya number. setStates replaces the whole table of states and asks for a new layout and
 * repaint; painting and pressing both read that table and share stripRect, so a press is measured
 * against the strip as drawn. Index 0 of the table is unused, while the ayas inside a sura count
 * from 0.
 */
#include "memorise/SuraStrips.h"

#include "platform/widgets/NightLook.h"

#include "browser/BrowserLook.h"
#include "memorise/AnswerCheck.h"
#include "store/SuraNames.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

using namespace BrowserLook;
using ReviewSchedule::State;

namespace {
constexpr int nameWidth = 110;
constexpr int countsWidth = 120;
constexpr int gap = 8;
} // namespace

SuraStrips::SuraStrips(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("suraStrips"));
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::PointingHandCursor);
}

QColor SuraStrips::colourOf(State state)
{
    switch (state) {
    case State::Memorised:
        return QColor(60, 140, 80);
    case State::Due:
        return QColor(225, 150, 40);
    case State::New:
        return NightLook::tone(QColor(232, 222, 200));
    }
    return {};
}

void SuraStrips::setStates(QVector<QVector<State>> states)
{
    m_states = std::move(states);
    // Inside a resizable scroll area the widget would otherwise be squeezed to the viewport; the
    // minimum height makes the area scroll instead.
    setMinimumHeight(sizeHint().height());
    updateGeometry();
    update();
}

// The unused entry 0 is taken off: 115 entries give 114 rows, 114 * 24 + 4 = 2740 pixels.
QSize SuraStrips::sizeHint() const { return QSize(480, qMax(1, int(m_states.size()) - 1) * rowHeight + 4); }

// Rows are drawn right to left: the name at the right edge, the strip, the counts at the left.
QRect SuraStrips::stripRect(int row) const
{
    // Rows count from 1 and start 2 pixels down, the same offset that painting and pressing use.
    const int top = 2 + (row - 1) * rowHeight;
    const int right = width() - nameWidth - gap;
    const int left = countsWidth + gap;
    return QRect(left, top + 6, qMax(10, right - left), rowHeight - 12);
}

void SuraStrips::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setLayoutDirection(Qt::RightToLeft);
    const QFont nameFont = arabicFont(QStringLiteral("Traditional Arabic"), 17, true);
    const QFont countFont = arabicFont(QStringLiteral("Simplified Arabic"), 12, true);
    for (int s = 1; s < m_states.size(); ++s) {
        const int top = 2 + (s - 1) * rowHeight;
        const QRect row(0, top, width(), rowHeight);
        if (!row.intersects(event->rect()))
            continue;
        if (s % 2 == 0)
            p.fillRect(row, NightLook::tone(QColor(248, 238, 214)));
        p.setFont(nameFont);
        p.setPen(maroon());
        // AlignAbsolute keeps the name at the right; in a right-to-left painter a plain AlignRight
        // would be mirrored to the left.
        p.drawText(QRect(width() - nameWidth, top, nameWidth - 4, rowHeight),
            Qt::AlignVCenter | Qt::AlignRight | Qt::AlignAbsolute,
            arabicIndicNumber(s) + QStringLiteral(" ") + suraListName(s));

        const QVector<State>& ayas = m_states[s];
        const QRect strip = stripRect(s);
        int memorised = 0, due = 0, fresh = 0;
        const int n = int(ayas.size());
        p.setPen(Qt::NoPen);
        for (int a = 0; a < n; ++a) {
            // The first aya at the right end, as the text reads.
            const int x1 = strip.right() + 1 - int(qint64(strip.width()) * a / n);
            // Each cell ends where the next begins, so rounding leaves no gaps: 7 ayas on 234
            // pixels have edges 0, 33, 66 and so on from the right. With more ayas than pixels a
            // cell can come out empty, and is then drawn one pixel wide.
            const int x0 = strip.right() + 1 - int(qint64(strip.width()) * (a + 1) / n);
            p.fillRect(QRect(x0, strip.top(), qMax(1, x1 - x0), strip.height()), colourOf(ayas[a]));
            memorised += ayas[a] == State::Memorised;
            due += ayas[a] == State::Due;
            fresh += ayas[a] == State::New;
        }
        p.setPen(frameColour());
        p.setBrush(Qt::NoBrush);
        // The outline of drawRect falls one pixel beyond the given width and height, hence the
        // smaller rectangle.
        p.drawRect(strip.adjusted(0, 0, -1, -1));

        // The counts in three columns, each in its state's colour (the key is above the strips).
        p.setFont(countFont);
        const std::pair<int, QColor> counts[] = { { memorised, QColor(40, 120, 60) },
            { due, QColor(190, 110, 0) }, { fresh, QColor(130, 118, 100) } };
        int x = countsWidth;
        for (const auto& [n, colour] : counts) {
            // The columns run leftwards from the strip at x = 80, 40 and 0: memorised, due, new.
            x -= countsWidth / 3;
            // Counts stand on the paper (or an odd row's band): the day colours turned for the night.
            p.setPen(NightLook::onGround(colour, QColor(248, 238, 214)));
            p.drawText(QRect(x, top, countsWidth / 3 - 4, rowHeight),
                Qt::AlignVCenter | Qt::AlignRight | Qt::AlignAbsolute, arabicIndicNumber(n));
        }
    }
}

void SuraStrips::mousePressEvent(QMouseEvent* event)
{
    // The inverse of the row offset: y from 2 to 25 is sura 1, 26 starts sura 2.
    const int s = (event->position().toPoint().y() - 2) / rowHeight + 1;
    if (s < 1 || s >= m_states.size() || m_states[s].isEmpty())
        return;
    const QRect strip = stripRect(s);
    const int x = event->position().toPoint().x();
    if (x < strip.left() || x > strip.right())
        return;
    const int n = int(m_states[s].size());
    // Counted from the right end, as drawn: on 234 pixels with 7 ayas, 100 pixels in gives 700 /
    // 234 = 2, which is emitted as aya 3.
    const int a = qBound(0, int(qint64(strip.right() - x) * n / qMax(1, strip.width())), n - 1);
    emit ayaPressed(s, a + 1);
}
