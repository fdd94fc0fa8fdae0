// The shell's small data root is shared with the browser's tests; it is compiled in here too
// because every test folder builds its own program.
#include "browser/ShellRoot.cpp"
