// Paths of the POSIX file backend: the folder of a path, the name a symbolic link ends at, and
// the checks of what stands under a name. POSIX-only code.
#pragma once

#include <string>

#include "status.h"

namespace vb {

// The folder part of `path` including its trailing '/', or "" for a bare name.
std::string FolderPart(const std::string& path);

// The folder to open for `path`: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);

// 5 when something other than a regular file stands under the name; OK when a regular file
// or nothing does.
Status CheckNotSpecial(const std::string& path);

// `path` with symbolic links of its last component followed to the name they end at, which
// need not exist. A chain longer than the system follows fails with 3.
Status FollowLinks(const std::string& path, std::string* target);

// ENOENT from an open without O_CREAT: a missing file (2) or a missing folder (3).
Status MissingStatus(const std::string& path);

}  // namespace vb
