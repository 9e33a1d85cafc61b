// The lock is an open file description (OFD) lock, a byte-range lock: NFS passes it on to the
// server's lock service (Linux emulates flock there with such locks, and not on a folder), it
// conflicts with the classic POSIX locks that Wine makes of a Windows program's LockFileEx, and
// unlike a classic one it belongs to the open file rather than to the process, so threads of one
// process exclude each other and closing another descriptor of the file does not end it.
#include "lock_file_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors_posix.h"

namespace vb {
namespace {

class PosixLockFile : public LockFile {
 public:
  explicit PosixLockFile(int fd) : fd_(fd) {}
  ~PosixLockFile() override { close(fd_); }  // closing the descriptor ends its lock

  Status Identity(std::string* identity) override {
    struct stat st;
    if (fstat(fd_, &st) != 0) return ErrnoStatus();
    *identity = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    return Status::OK();
  }

  Status Lock() override {
    struct flock range = {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    while (fcntl(fd_, F_OFD_SETLKW, &range) != 0) {
      if (errno != EINTR) return ErrnoStatus();
    }
    return Status::OK();
  }

 private:
  int fd_;
};

}  // namespace

// Those who may write the folder can change its lists (a change renames a new file into the
// folder), so they must be able to take the turn, whatever the umask of the one who made the
// lock file.
Status OpenLockFile(const std::string& path, const std::string& folder,
                    std::unique_ptr<LockFile>* file) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno == EEXIST) continue;  // made meanwhile by another updater
      struct stat st;
      if (fd >= 0 && stat(folder.c_str(), &st) == 0) {
        const mode_t writers = st.st_mode & 0222;
        fchmod(fd, writers | writers << 1);  // read and write for the folder's writers
      }
    }
    if (fd < 0) return CreateErrnoStatus();
    file->reset(new PosixLockFile(fd));
    return Status::OK();
  }
  return Status(code::kSharingViolation);
}

}  // namespace vb
