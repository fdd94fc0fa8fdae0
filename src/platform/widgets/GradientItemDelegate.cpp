/*
 * Paints a list row completely by itself: a rounded gradient plate and one line of text, with
 * colours chosen from the row's selected, hover and enabled states. Only the text, font, alignment
 * and direction are taken from the item, so an icon or check box would not appear.
 */
#include "platform/widgets/GradientItemDelegate.h"
#include "platform/widgets/NightLook.h"

#include "platform/widgets/CalmStyle.h"

#include <QLinearGradient>
#include <QPainter>

GradientItemDelegate::GradientItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

void GradientItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
    const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    const bool hot = opt.state & QStyle::State_MouseOver;
    const bool enabled = opt.state & QStyle::State_Enabled;

    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The half pixel puts the centre of the one-pixel pen on the middle of the top and bottom
    // pixel rows.
    const QRectF r = QRectF(opt.rect).adjusted(1, 0.5, -1, -0.5);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    // Selected is tested before hover, so the selected row keeps its gold under the mouse.
    if (selected) {
        fill.setColorAt(0, NightLook::tone(QColor(246, 230, 178)));
        fill.setColorAt(1, CalmStyle::selection());
    } else if (hot) {
        fill.setColorAt(0, CalmStyle::parchmentLight());
        fill.setColorAt(1, NightLook::tone(QColor(240, 226, 186)));
    } else {
        fill.setColorAt(0, CalmStyle::parchmentLight());
        fill.setColorAt(1, CalmStyle::parchment().darker(104));
    }
    p->setPen(
        selected ? QPen(CalmStyle::ornamentDark(), 1) : QPen(NightLook::tone(QColor(232, 220, 190)), 1));
    p->setBrush(fill);
    p->drawRoundedRect(r, 3, 3);

    p->setFont(opt.font);
    p->setPen(!enabled ? CalmStyle::disabledInk()
            : selected ? NightLook::toneInk(QColor(110, 0, 0))
                       : CalmStyle::ink());
    p->setLayoutDirection(opt.direction);
    const Qt::Alignment align = (opt.displayAlignment & Qt::AlignVertical_Mask)
        ? opt.displayAlignment
        : (opt.displayAlignment | Qt::AlignVCenter);
    // visualAlignment turns a leading (left) alignment into right for a right-to-left row and
    // marks it absolute, so the painter does not mirror it again.
    p->drawText(r.adjusted(8, 0, -8, 0),
        int(QStyle::visualAlignment(opt.direction, align)) | Qt::TextSingleLine, opt.text);
    p->restore();
}

QSize GradientItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // A base height of 20 becomes 26.
    s.setHeight(s.height() + 6);
    return s;
}
