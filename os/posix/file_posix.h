// The open file of the POSIX backend. POSIX-only code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "env.h"

namespace vb {

// The File of the descriptor `fd`, which it owns and closes. `opened_size`: the file's size as
// its open learnt it, or -1.
std::unique_ptr<File> MakePosixFile(int fd, int64_t opened_size = -1);

// The File of a temporary file being written through `fd`. When `unnamed` (made with O_TMPFILE)
// the file gets the name `name` when closed, so that a writer killed while writing leaves
// nothing behind; otherwise it has that name already.
std::unique_ptr<File> MakePosixTempFile(int fd, std::string name, bool unnamed);

}  // namespace vb
