/*
 * Paints a plain frame widget as a calm-style panel, with QFrame's own border off and its painting
 * replaced.
 */
#include "platform/widgets/CalmPanel.h"

#include "platform/widgets/CalmStyle.h"

#include <QPainter>

CalmPanel::CalmPanel(QWidget* parent)
    : QFrame(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setFrameShape(QFrame::NoFrame);
}

void CalmPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CalmStyle::paintPanel(p, rect());
}
