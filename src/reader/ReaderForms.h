#pragma once

class QAction;

// The reader's layer in the start-up: the layer over the browser (notes, bookmarks, history),
// then the notes and bookmarks windows. Called once the browser and the data module exist;
// the destruction writes what is pending before the data module goes.
void createReaderForms();
void destroyReaderForms();

// The night look's switch: turns it on or off, remembers it, and keeps the action checked.
// installNightLook gives every window its key and puts the look of the last run back.
void installNightLook(QAction* menuItem);
void toggleNightLook();
