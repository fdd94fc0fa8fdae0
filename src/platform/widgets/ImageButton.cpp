/*
 * Shows one of three pictures, chosen from the pressed, checked, hover and enabled states, and
 * stretches it to the button's rectangle. A picture that was not given is painted afresh at each
 * repaint in the button's current size, so caption, font and enabled state are up to date without
 * a cache to clear.
 */
#include "platform/widgets/ImageButton.h"
#include "platform/widgets/NightLook.h"

#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/FontStandIns.h"

#include <QLinearGradient>
#include <QPainter>

ImageButton::ImageButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_Hover);
    QFont f(QStringLiteral("Traditional Arabic"));
    f.setPixelSize(24);
    f.setBold(true);
    setFont(f);
}

void ImageButton::setPictures(const QPixmap& up, const QPixmap& down, const QPixmap& hover)
{
    m_up = up;
    m_down = down;
    m_hover = hover;
    update();
}

QPixmap ImageButton::picture(Picture which) const
{
    // Each picture falls back on its own: with only the up picture given, the other two are
    // painted.
    const QPixmap& given = which == Picture::Up ? m_up : which == Picture::Down ? m_down : m_hover;
    return given.isNull() ? paintedPicture(which) : given;
}

ImageButton::Picture ImageButton::currentPicture() const
{
    // Pressed or checked comes before hover, and it holds for a disabled button too, while hover
    // does not.
    if (isDown() || isChecked())
        return Picture::Down;
    if (m_hovered && isEnabled())
        return Picture::Hover;
    return Picture::Up;
}

QSize ImageButton::sizeHint() const
{
    // A picture of 440 x 112 pixels with a device pixel ratio of 2 gives 220 x 56.
    if (!m_up.isNull())
        return m_up.deviceIndependentSize().toSize();
    return QSize(220, 56);
}

void ImageButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(rect(), picture(currentPicture()));
}

void ImageButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ImageButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    update();
}

QPixmap ImageButton::paintedPicture(Picture which) const
{
    // A button without a size yet is painted at its size hint, since a painter cannot work on an
    // empty pixmap.
    const QSize s = size().isEmpty() ? sizeHint() : size();
    const qreal dpr = devicePixelRatioF();
    // At a ratio of 1.5, 220 x 56 becomes 330 x 84 real pixels, while the drawing below stays in
    // logical units.
    QPixmap pm(s * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setLayoutDirection(Qt::RightToLeft);

    const QRectF r = QRectF(0, 0, s.width(), s.height()).adjusted(2, 2, -2, -2);
    // Half the height makes the ends full half circles: a button 56 high gives a body of 52 and a
    // radius of 26. The inner line, 4 pixels further in, is 44 high with a radius of 22.
    const qreal radius = r.height() / 2;
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    switch (which) {
    case Picture::Up:
        body.setColorAt(0, CalmStyle::parchmentLight());
        body.setColorAt(1, CalmStyle::parchmentDark());
        break;
    case Picture::Hover:
        body.setColorAt(0, NightLook::tone(QColor(255, 251, 236)));
        body.setColorAt(1, NightLook::tone(QColor(230, 212, 160)));
        break;
    case Picture::Down:
        body.setColorAt(0, NightLook::tone(QColor(220, 202, 150)));
        body.setColorAt(1, CalmStyle::parchmentLight());
        break;
    }
    p.setPen(QPen(which == Picture::Hover ? CalmStyle::ornamentDark() : CalmStyle::ornament(), 2));
    p.setBrush(body);
    p.drawRoundedRect(r, radius, radius);
    p.setPen(QPen(CalmStyle::ornament().lighter(120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(4, 4, -4, -4), radius - 4, radius - 4);

    // A star at each end of the medallion.
    const qreal starR = qMin<qreal>(9, r.height() / 4);
    CalmStyle::paintStar(p, QPointF(r.left() + radius, r.center().y()), starR, CalmStyle::ornament());
    CalmStyle::paintStar(p, QPointF(r.right() - radius, r.center().y()), starR, CalmStyle::ornament());

    if (!text().isEmpty()) {
        p.setFont(FontStandIns::forPainting(font()));
        p.setPen(isEnabled() ? CalmStyle::ink() : CalmStyle::disabledInk());
        // At a radius of 26 the text keeps 41.6 from each end, while a star centred at 26 with a
        // radius of 9 reaches only to 35.
        QRectF textRect = r.adjusted(radius * 1.6, 0, -radius * 1.6, 0);
        if (which == Picture::Down)
            textRect.translate(0, 1);
        p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    return pm;
}
