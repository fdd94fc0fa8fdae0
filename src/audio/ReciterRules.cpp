#include "audio/ReciterRules.h"

// The reciter subsystem fills this in with the reciter label rule.
void UpdateReciterLabel() { }

// The reciter subsystem fills this in with the availability rule and its fallback message.
void ApplyReciterAvailability(int /*sura*/) { }
