// errno as the Windows codes of status.h, so that both builds report the same messages.
// POSIX-only code.
#pragma once

#include "status.h"

namespace vb {

// The Windows code that matches errno `e` for a file step.
int MapErrno(int e);

// The current errno as a Status.
Status ErrnoStatus();

// The current errno of a call that creates a file as a Status: ENOENT there means that some
// folder of the path is missing (3).
Status CreateErrnoStatus();

}  // namespace vb
