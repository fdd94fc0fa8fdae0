#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class QAbstractScrollArea;
class QLabel;
class QMenu;

// The browser's colours, fonts and the making of its buttons, shared by the files that build
// the window so that every part of it looks the same.
namespace BrowserLook {

QColor windowColour(); // RGB(254,247,228), also the aya view's and the panels' background
QColor frameColour();
QColor maroon();
QColor ink();
QColor pageColour(); // the page views' paper

QFont arabicFont(const QString& family, int pixels, bool bold = false);
QFont buttonFont();
void setTextColour(QWidget* widget, const QColor& colour);
// Slim scroll bars in the window's tones, without arrows, instead of the desktop's grey ones.
void calmScrollBars(QAbstractScrollArea* area);
// Pop-up menus on the window's paper with a thin frame, the item under the mouse in gold.
void calmMenu(QMenu* menu);

template <typename Button>
Button* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* button = new Button(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(buttonFont());
    return button;
}

} // namespace BrowserLook
