#include "platform/widgets/MessageBoxDialogs.h"

#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/GlassButton.h"

#include <QLabel>
#include <QMessageBox>
#include <QPainter>

namespace {
QFont boxFont()
{
    // The program's reading face at a size that reads easily at arm's length.
    QFont f(QStringLiteral("Simplified Arabic"));
    f.setPixelSize(MessageBoxDialogs::textPixelSize);
    f.setBold(true);
    return f;
}

// Our ornament star instead of the desktop's icons; the question's carries a question mark.
QPixmap boxIcon(bool question)
{
    const qreal side = 44;
    QPixmap icon(44, 44);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(side / 2, side / 2);
    CalmStyle::paintStar(p, centre, side / 2 - 2, CalmStyle::ornament());
    p.setPen(Qt::NoPen);
    p.setBrush(CalmStyle::parchmentLight());
    p.drawEllipse(centre, side / 4, side / 4);
    if (question) {
        QFont f(QStringLiteral("Simplified Arabic"));
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.setPen(CalmStyle::ornamentDark());
        p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QStringLiteral("؟"));
    } else {
        p.setBrush(CalmStyle::ornament());
        p.drawEllipse(centre, side / 10, side / 10);
    }
    return icon;
}

// The box is built by hand rather than through the static helpers so that its buttons carry
// our Arabic captions whatever translations Qt has installed, and so that it wears the
// program's paper, type and buttons rather than the desktop's.
void prepare(QMessageBox& box, const QString& caption, const QString& text, bool question)
{
    box.setLayoutDirection(Qt::RightToLeft);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIconPixmap(boxIcon(question));
    box.setFont(boxFont());
    QPalette pal = box.palette();
    pal.setColor(QPalette::Window, CalmStyle::parchment());
    pal.setColor(QPalette::WindowText, CalmStyle::ink());
    box.setPalette(pal);
    box.setAutoFillBackground(true);
    // Lines start at the right, beside the icon. No minimum width of our own: the box sizes
    // itself to its text (wrapping long lines) from the label's own measure.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
}

GlassButton* addButton(QMessageBox& box, const QString& caption, QMessageBox::ButtonRole role)
{
    auto* button = new GlassButton(caption);
    button->setFont(boxFont());
    button->setMinimumSize(96, 34);
    box.addButton(button, role);
    return button;
}
} // namespace

void MessageBoxDialogs::information(const QString& text, QWidget* parent)
{
    QMessageBox box(parent);
    prepare(box, informationCaption(), text, false);
    GlassButton* ok = addButton(box, okText(), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool MessageBoxDialogs::question(const QString& text, QWidget* parent)
{
    QMessageBox box(parent);
    prepare(box, questionCaption(), text, true);
    GlassButton* yes = addButton(box, yesText(), QMessageBox::YesRole);
    GlassButton* no = addButton(box, noText(), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
