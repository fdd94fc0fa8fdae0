#pragma once

#include <QFont>

// The faces the windows were drawn for are Windows faces, seldom installed here; each has free
// stand-ins, taken in order. Nothing here lists the installed families until a text is painted:
// listing them makes fontconfig read its whole configuration and every face.
namespace FontStandIns {

// Registers the stand-ins as Qt substitutions: an installed family is still taken before its
// substitutes, an absent substitute is passed over.
void registerAll();

// The font to paint with: one of the Windows faces that is not installed is replaced by its
// first installed stand-in, the face Qt would have found through the substitution anyway, so
// that Qt does not first search the fallbacks of a family it does not have (the costliest step
// of a window's first frame). Call it only while painting.
QFont forPainting(const QFont& font);

} // namespace FontStandIns
