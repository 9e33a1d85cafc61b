// The automation types and calls (strings, GUIDs, results, the base interfaces) of the host:
// on Windows the system's own, elsewhere the few of our own that the portable code uses. The
// one place that chooses between the two backends.
#pragma once

#if defined(_WIN32)
#include "automation_win32.h"
#else
#include "automation_posix.h"
#endif
