// The rights a list keeps when a change puts a new file in its place. POSIX-only code.
//
// A replaced list keeps its rights: the new file gets the list's owner, group and permission
// bits before it takes the list's place. There is no fallback for a part the process may not
// give (an owner other than itself without the privilege, a group it is no member of): the
// new file would then be its own, or grant the list's group bits to another group, and its
// owner may change its bits at will, so the change fails with 5 and the list stays as it was.
// A list made anew keeps what the folder and the umask give new files.
#pragma once

#include <sys/stat.h>

#include <string>

#include "status.h"

namespace vb {

// Gives the file at `path` the owner, group and permission bits of `list`, the status of the
// list it replaces.
Status CarryRights(const std::string& path, const struct stat& list);

}  // namespace vb
