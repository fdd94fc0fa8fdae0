#pragma once
#include <QString>

// Pictures of the reader's layer: the browser with a note and a bookmark on the aya, the notes
// window and the bookmarks window. Writes into the reader's data folder, so the caller points it
// at a private one first. Returns false if a picture could not be written.
bool writeReaderScreenshots(const QString& folder);

// Every window again in the night look, as <name>-night.png; the look is left on.
bool writeNightScreenshots(const QString& folder);
