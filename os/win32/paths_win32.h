// Paths of the Windows file backend: the checks every path gets before it reaches the system,
// and its conversion to the UTF-16 form the wide file calls take. Windows-only code.
#pragma once

#include <windows.h>

#include <string>

#include "status.h"

namespace vb {

using PathW = std::basic_string<WCHAR>;

// 5 when `path` names a device rather than a file: a `\\.\` path or a `\\?\` one other than
// the long form of a drive or share path (the pipe and device namespaces), or a last component that
// Windows takes for a device whatever its folder (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, CONIN$,
// CONOUT$, also with an extension, a colon or trailing spaces: "nul.dic", "COM1:", "aux .").
// Opening one could block for as long as the device pleases (a serial port, a pipe without a
// server). Otherwise OK.
Status CheckNotDevice(const std::string& path);

// CheckPath, then CheckNotDevice.
Status CheckListPath(const std::string& path);

// The UTF-16 form of `path` (ANSI code page) for the wide file calls. A path of MAX_PATH
// characters or more, which only the backend's own temporary names reach, is made full and
// given the `\\?\` prefix that lifts the limit.
Status WidePath(const std::string& path, PathW* wide);

// `full` (a full path) in the `\\?\` form when it has MAX_PATH characters or more.
PathW LongForm(const PathW& full);

// The full form of `path` (UTF-16); *name_at receives the offset of its last component.
Status FullPath(const PathW& path, PathW* full, size_t* name_at);

// The system's last error as a Status (general failure when it gives none).
Status LastError();

}  // namespace vb
