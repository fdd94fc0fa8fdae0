#pragma once

#include <QFont>

// The screens were drawn for faces more compact than their free stand-ins: a stand-in at the
// same pixel size stands taller, and its marks touch the next line or the edge of a bar. The
// size is taken from the face's own metrics instead: the largest size, up to the one asked
// for, whose line (ascent and descent) fits the height the screen gives it.
namespace FontFit {

QFont toHeight(QFont font, int height);

} // namespace FontFit
