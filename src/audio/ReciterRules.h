#pragma once

// The reciter rules that run after every move of the aya cursor.

// Shows the chosen reciter in the browser's reciter label.
void UpdateReciterLabel();
// Checks that the chosen reciter has the sura and falls back to one that has it.
void ApplyReciterAvailability(int sura);
