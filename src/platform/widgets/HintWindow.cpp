/*
 * Shows a hint as a top-level label that paints its own rounded box and leaves the text to QLabel.
 * showText first settles the room the hint may use, then its width, wrapping and height, and last
 * its place by the pointer, because each step needs the result of the one before.
 */
#include "platform/widgets/HintWindow.h"
#include "platform/widgets/NightLook.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

HintWindow::HintWindow(QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("HintWindow"));
    setAttribute(Qt::WA_TranslucentBackground); // the corners outside the rounded box
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Mouse events pass through to what lies beneath, so the hint does not get in the way of the
    // pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setLayoutDirection(Qt::RightToLeft);
    setFont(hintFont());
    // Markup in a hint is shown as typed.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // Without AlignAbsolute the right-to-left layout would mirror AlignRight to the left.
    setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    setContentsMargins(10, 6, 10, 6);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, textColour());
    setPalette(pal);
}

QColor HintWindow::backgroundColour() { return NightLook::tone(QColor(249, 251, 244)); }
QColor HintWindow::borderColour() { return NightLook::tone(QColor(205, 215, 170)); }
QColor HintWindow::textColour() { return NightLook::toneInk(QColor(Qt::red), backgroundColour()); }

QFont HintWindow::hintFont()
{
    QFont font(QStringLiteral("Akhbar MT"));
    font.setPixelSize(27);
    return font;
}

void HintWindow::showText(const QString& text, const QPoint& globalPos, const QRect& bounds)
{
    setText(text);
    QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect screenRoom = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QRect inWindow = bounds.isValid() ? bounds.intersected(screenRoom) : QRect();
    QRect avail = inWindow.isValid() && inWindow.contains(globalPos) ? inWindow : screenRoom;

    // One line when it fits in half the screen; longer hints wrap at that width.
    const QMargins m = contentsMargins();
    // Room 1000 wide allows 500, room 300 wide allows 200, and room 150 wide allows 150.
    const int maxWidth = qMin(avail.width(), qMax(200, avail.width() / 2));
    const QFontMetrics fm(font());
    int lineWidth = 0;
    for (const QString& line : text.split(u'\n'))
        lineWidth = qMax(lineWidth, fm.horizontalAdvance(line));
    const int width = qMin(maxWidth, lineWidth + m.left() + m.right() + 2);
    // Set before heightForWidth is asked, since the height depends on whether the text wraps.
    setWordWrap(lineWidth + m.left() + m.right() + 2 > maxWidth);
    const int height = heightForWidth(width) > 0
        ? heightForWidth(width)
        : fm.height() * int(text.count(u'\n') + 1) + m.top() + m.bottom();
    const QSize s(width, height);
    setFixedSize(s);

    // Below and to the left of the pointer, as a right-to-left hint reads from its right edge.
    QPoint topLeft(globalPos.x() - s.width() + 16, globalPos.y() + 20);
    if (topLeft.x() < avail.left())
        topLeft.setX(avail.left());
    if (topLeft.x() + s.width() > avail.right())
        topLeft.setX(avail.right() - s.width());
    // With no room below, the hint goes above, its lower edge 4 pixels over the pointer.
    if (topLeft.y() + s.height() > avail.bottom())
        topLeft.setY(globalPos.y() - s.height() - 4);
    // Neither above nor below the pointer: the window's top keeps it.
    if (topLeft.y() < avail.top())
        topLeft.setY(avail.top());
    move(topLeft);
    show();
    raise();
}

void HintWindow::paintEvent(QPaintEvent* event)
{
    {
        // The braces end this painter before QLabel opens its own on the same widget; two cannot
        // be active at once.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on its path, so insetting by half its width keeps the whole border
        // inside the widget.
        const qreal half = borderWidth / 2.0;
        p.setPen(QPen(borderColour(), borderWidth));
        p.setBrush(backgroundColour());
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), cornerRadius, cornerRadius);
    }
    QLabel::paintEvent(event);
}
