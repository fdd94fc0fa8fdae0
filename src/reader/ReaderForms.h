#pragma once

// The reader's layer in the start-up: the layer over the browser (notes, bookmarks, history),
// then the notes and bookmarks windows. Called once the browser and the data module exist;
// the destruction writes what is pending before the data module goes.
void createReaderForms();
void destroyReaderForms();
