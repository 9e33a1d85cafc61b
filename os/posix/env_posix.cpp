// The file-system interface on POSIX hosts: plain file descriptors, errno mapped onto the
// Windows codes of status.h (errors_posix.h) so that both builds report the same messages.
//
// A symbolic link as a list is followed by every step: the temporary file is made beside the
// link's final target, which the replace and publish steps take the place of (a rename cannot
// cross file systems), so the link stays and goes on naming the list. The update turn is that
// of the target's folder.
//
// Before the replace step the new file is given the list's rights (security_posix.h tells which
// and what happens to a part that may not be given).
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "env.h"
#include "errors_posix.h"
#include "file_posix.h"
#include "lock_file_posix.h"
#include "paths_posix.h"
#include "security_posix.h"
#include "threads_posix.h"
#include "update_turn.h"

namespace vb {
namespace {

// Opens that could block (a FIFO without a writer, a serial line) return at once, and a
// terminal never becomes the controlling one.
constexpr int kOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

void FlushFolder(const std::string& path) {
  int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Removes the temporary files in `folder` (with its trailing '/', or "" for the current one).
void RemoveLeftovers(const std::string& folder) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    if (IsTempName(entry->d_name)) unlink((folder + entry->d_name).c_str());
  }
  closedir(dir);
}

class PosixEnv : public Env {
 public:
  Status ResolvePath(const std::string& path, PathUse use, ListPath* list) override {
    Status s = CheckPath(path);
    if (!s.ok()) return s;
    list->text = path;
    if (use == PathUse::kRead) {
      list->target = path;
      return Status::OK();
    }
    return FollowLinks(path, &list->target);
  }

  // One open; whether a regular file stands there is read from the open descriptor, which is
  // never one that could block (kOpenFlags).
  Status OpenExisting(const ListPath& path, Access access, std::unique_ptr<File>* file) override {
    int fd = open(path.text.c_str(), (access == Access::kRead ? O_RDONLY : O_RDWR) | kOpenFlags);
    if (fd < 0) {
      const int error = errno;
      if (error == ENOENT) return MissingStatus(path.text);
      // A socket, say, refuses to open at all: still not a list, as for a folder.
      if (!CheckNotSpecial(path.text).ok()) return Status(code::kAccessDenied);
      return Status(MapErrno(error));
    }
    return Opened(fd, file);
  }

  Status CreateTemp(const ListPath& beside, ListPath* tmp_path,
                    std::unique_ptr<File>* file) override {
    const std::string& list = beside.target;
    Status s = CheckNotSpecial(list);
    if (!s.ok()) return s;
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderPart(list);
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = folder + TempName(static_cast<unsigned long>(getpid()), counter++);
      int fd = open(FolderOf(list).c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0666);
      if (fd >= 0 && access(name.c_str(), F_OK) != 0) {
        *tmp_path = ListPath{name, name, {}};
        *file = MakePosixTempFile(fd, name, true);
        return Status::OK();
      }
      if (fd >= 0) {
        close(fd);
        continue;
      }
      // A file system without unnamed files: the name is taken at once.
      fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        return CreateErrnoStatus();
      }
      *tmp_path = ListPath{name, name, {}};
      *file = MakePosixTempFile(fd, name, false);
      return Status::OK();
    }
    return Status(code::kCannotMake);
  }

  Status Replace(const ListPath& from, const ListPath& to) override {
    const std::string& list = to.target;
    struct stat st;
    if (stat(list.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode)) return Status(code::kAccessDenied);
      Status s = CarryRights(from.text, st);
      if (!s.ok()) return s;
    }
    if (rename(from.text.c_str(), list.c_str()) != 0) return ErrnoStatus();
    FlushFolder(list);
    return Status::OK();
  }

  Status Publish(const ListPath& from, const ListPath& to) override {
    const std::string& list = to.target;
    if (renameat2(AT_FDCWD, from.text.c_str(), AT_FDCWD, list.c_str(), RENAME_NOREPLACE) != 0) {
      if (errno != EINVAL && errno != ENOSYS) return ErrnoStatus();
      // A file system without the no-replace rename: a hard link fails just as well when the
      // name is taken.
      if (link(from.text.c_str(), list.c_str()) != 0) return ErrnoStatus();
      unlink(from.text.c_str());
    }
    FlushFolder(list);
    return Status::OK();
  }

  Status Remove(const ListPath& path) override {
    const std::string& list = path.target;
    Status s = CheckNotSpecial(list);
    if (!s.ok()) return s;
    if (unlink(list.c_str()) != 0) return errno == ENOENT ? MissingStatus(list) : ErrnoStatus();
    return Status::OK();
  }

  Status SameFile(const ListPath& a, const ListPath& b, bool* same) override {
    struct stat sa, sb;
    if (stat(a.text.c_str(), &sa) != 0)
      return errno == ENOENT ? MissingStatus(a.text) : ErrnoStatus();
    if (stat(b.text.c_str(), &sb) != 0)
      return errno == ENOENT ? MissingStatus(b.text) : ErrnoStatus();
    *same = sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return Status::OK();
  }

  Status LockForUpdate(const ListPath& path, std::unique_ptr<UpdateLock>* lock) override {
    const std::string& list = path.target;
    const std::string folder = FolderOf(list), lock_path = FolderPart(list) + kUpdateLockName;
    return TakeTurn(
        [&](std::unique_ptr<LockFile>* file) { return OpenLockFile(lock_path, folder, file); },
        lock, [&] { RemoveLeftovers(FolderPart(list)); });
  }

  // The turn of a folder is named by the folder's device and inode, in fixed-width hex; a link
  // as a list has the turn of its target's folder, as in LockForUpdate.
  Status TurnName(const ListPath& path, std::string* turn) override {
    struct stat st;
    if (stat(FolderOf(path.target).c_str(), &st) != 0)
      return errno == ENOENT || errno == ENOTDIR ? Status(code::kPathNotFound) : ErrnoStatus();
    if (!S_ISDIR(st.st_mode)) return Status(code::kPathNotFound);
    char name[40];
    snprintf(name, sizeof name, "%016llx:%016llx", static_cast<unsigned long long>(st.st_dev),
             static_cast<unsigned long long>(st.st_ino));
    *turn = name;
    return Status::OK();
  }

  void RunTogether(unsigned helpers, const std::function<void()>& work) override {
    threads_.Run(helpers, work);
  }

  // A waiting thread of the pool takes a run in a few microseconds, and reads need nothing.
  int HelperMicroseconds() override { return 10; }

 private:
  ThreadPool threads_;

  // Keeps the descriptor `fd` of a regular file, with the size its status gave; anything else
  // is closed again (5).
  static Status Opened(int fd, std::unique_ptr<File>* file) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      return Status(code::kAccessDenied);
    }
    *file = MakePosixFile(fd, st.st_size);
    return Status::OK();
  }
};

}  // namespace

Env& Env::Default() {
  static Env* env = new PosixEnv;
  return *env;
}

}  // namespace vb
