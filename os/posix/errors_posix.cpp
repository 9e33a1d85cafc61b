#include "errors_posix.h"

#include <errno.h>

namespace vb {

int MapErrno(int e) {
  switch (e) {
    case ENOENT:
      return code::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return code::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return code::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return code::kAccessDenied;
    case EBADF:
      return code::kInvalidHandle;
    case ENOMEM:
      return code::kNotEnoughMemory;
    case EBUSY:
      return code::kSharingViolation;
    case EEXIST:
      return code::kFileExists;
    case EINVAL:
      return code::kInvalidParameter;
    case ENOSPC:
    case EDQUOT:
      return code::kDiskFull;
    case ENOTEMPTY:
      return code::kDirNotEmpty;
    case EXDEV:
      return 17;  // not the same device
    default:
      return 1117;  // device I/O error
  }
}

Status ErrnoStatus() { return Status(MapErrno(errno)); }

Status CreateErrnoStatus() {
  return Status(errno == ENOENT ? code::kPathNotFound : MapErrno(errno));
}

}  // namespace vb
