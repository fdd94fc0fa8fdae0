#include "platform/widgets/MessageBoxDialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
// The box is built by hand rather than through the static helpers so that its buttons carry
// our Arabic captions whatever translations Qt has installed.
void prepare(QMessageBox& box, const QString& caption, const QString& text)
{
    box.setLayoutDirection(Qt::RightToLeft);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
}
} // namespace

void MessageBoxDialogs::information(const QString& text, QWidget* parent)
{
    QMessageBox box(parent);
    prepare(box, informationCaption(), text);
    box.setIcon(QMessageBox::Information);
    QPushButton* ok = box.addButton(okText(), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool MessageBoxDialogs::question(const QString& text, QWidget* parent)
{
    QMessageBox box(parent);
    prepare(box, questionCaption(), text);
    box.setIcon(QMessageBox::Question);
    QPushButton* yes = box.addButton(yesText(), QMessageBox::YesRole);
    QPushButton* no = box.addButton(noText(), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
