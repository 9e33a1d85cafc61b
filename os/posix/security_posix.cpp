// The owner only where the process may give it (root may; a writer that may not keeps the new
// file its own, as any save by renaming a new file leaves it: it could write the list already).
// The group always: a writer outside the list's group would hand the group's bits to a group of
// its own, so that fails the change. The owner and group come first: a change of owner clears
// the set-user-ID and set-group-ID bits.
#include "security_posix.h"

#include <errno.h>
#include <unistd.h>

#include "errors_posix.h"

namespace vb {

Status CarryRights(const std::string& path, const struct stat& list) {
  struct stat now;
  if (stat(path.c_str(), &now) != 0) return ErrnoStatus();
  if (now.st_uid != list.st_uid && chown(path.c_str(), list.st_uid, static_cast<gid_t>(-1)) != 0 &&
      errno != EPERM)
    return ErrnoStatus();
  if (now.st_gid != list.st_gid && chown(path.c_str(), static_cast<uid_t>(-1), list.st_gid) != 0)
    return ErrnoStatus();
  if (chmod(path.c_str(), list.st_mode & 07777) != 0) return ErrnoStatus();
  return Status::OK();
}

}  // namespace vb
