#include "platform/widgets/FontFit.h"

#include <QFontMetrics>

namespace FontFit {

QFont toHeight(QFont font, int height)
{
    int size = font.pixelSize();
    if (size <= 0 || height <= 0)
        return font;
    // Not below two thirds of the size asked for: past that the text would be hard to read,
    // and a touching mark is the lesser fault.
    const int smallest = qMax(1, size * 2 / 3);
    while (size > smallest && QFontMetrics(font).height() > height) {
        --size;
        font.setPixelSize(size);
    }
    return font;
}

} // namespace FontFit
