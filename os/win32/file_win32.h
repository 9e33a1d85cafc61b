// The open file of the Windows backend. Windows-only code.
#pragma once

#include <windows.h>

#include <memory>

#include "env.h"

namespace vb {

// The File of `handle`, a synchronous handle of a regular file; the File owns and closes it.
std::unique_ptr<File> MakeWin32File(HANDLE handle);

}  // namespace vb
