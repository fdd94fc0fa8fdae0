#pragma once

// The reciter rules that run after every move of the aya cursor, on the sura of the new aya.

// Shows the chosen reciter in the browser's reciter label.
void UpdateReciterLabel();
// Offers the reciters recorded for the sura and falls back to the default reciter when the
// one in use has no recording of it.
void ApplyReciterAvailability(int sura);
