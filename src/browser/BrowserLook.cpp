#include "browser/BrowserLook.h"

#include <QLabel>

namespace BrowserLook {

QColor windowColour() { return QColor(254, 247, 228); }
QColor frameColour() { return QColor(176, 141, 87); }
QColor maroon() { return QColor(128, 0, 0); }
QColor ink() { return QColor(90, 59, 18); }
QColor pageColour() { return QColor(255, 253, 246); }

QFont arabicFont(const QString& family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont buttonFont() { return arabicFont(QStringLiteral("Simplified Arabic"), 14, true); }

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    widget->setPalette(pal);
}

} // namespace BrowserLook
