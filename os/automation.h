// The automation types and calls (strings, GUIDs, results, the base interfaces) of the host:
// on Windows the system's own (automation_win32.h), elsewhere the few of our own that the
// portable code uses (automation_posix.h). The build names the backend's header in
// VB_AUTOMATION_BACKEND.
#pragma once

#include VB_AUTOMATION_BACKEND
