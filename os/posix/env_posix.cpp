// The file-system interface on POSIX hosts: plain file descriptors, errno mapped onto the
// Windows codes of status.h so that both builds report the same messages.
//
// A symbolic link as a list is followed by every step: the temporary file is made beside the
// link's final target, which the replace and publish steps take the place of (a rename cannot
// cross file systems), so the link stays and goes on naming the list. The update turn is that
// of the target's folder.
//
// A replaced list keeps its rights: the new file gets the list's owner, group and permission
// bits before it takes the list's place. There is no fallback for a part the process may not
// give (an owner other than itself without the privilege, a group it is no member of): the
// new file would then be its own, or grant the list's group bits to another group, and its
// owner may change its bits at will, so the change fails with 5 and the list stays as it was.
// A list made anew keeps what the folder and the umask give new files.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "env.h"
#include "update_turn.h"

namespace vb {
namespace {

// The Windows code that matches errno `e` for a file step.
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

// Opens that could block (a FIFO without a writer, a serial line) return at once, and a
// terminal never becomes the controlling one.
constexpr int kOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// The folder part of `path` including its trailing '/', or "" for a bare name.
std::string FolderPart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder to open for `path`: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path) {
  std::string folder = FolderPart(path);
  if (folder.empty()) return ".";
  if (folder.size() > 1) folder.pop_back();
  return folder;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// 5 when something other than a regular file stands under the name; OK when a regular file
// or nothing does.
Status CheckNotSpecial(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Status(code::kAccessDenied);
  return Status::OK();
}

// `path` with symbolic links of its last component followed to the name they end at, which
// need not exist. A chain longer than the system follows fails with 3.
Status FollowLinks(const std::string& path, std::string* target) {
  std::string at = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = at;
      return Status::OK();
    }
    char link[PATH_MAX];
    ssize_t n = readlink(at.c_str(), link, sizeof link);
    if (n < 0) return ErrnoStatus();
    if (static_cast<size_t>(n) == sizeof link) return Status(code::kPathNotFound);
    std::string next(link, static_cast<size_t>(n));
    at = next[0] == '/' ? next : FolderPart(at) + next;
  }
  return Status(code::kPathNotFound);
}

// ENOENT from an open without O_CREAT: a missing file (2) or a missing folder (3).
Status MissingStatus(const std::string& path) {
  return Status(IsFolder(FolderOf(path)) ? code::kFileNotFound : code::kPathNotFound);
}

// ENOENT when creating: some folder of the path is missing.
Status CreateErrnoStatus() {
  return Status(errno == ENOENT ? code::kPathNotFound : MapErrno(errno));
}

// Gives the file at `path` the owner, group and permission bits of `list`. The owner only
// where the process may give it (root may; a writer that may not keeps the new file its own, as
// any save by renaming a new file leaves it: it could write the list already). The group always:
// a writer outside the list's group would hand the group's bits to a group of its own, so that
// fails the change. The owner and group come first: a change of owner clears the set-user-ID
// and set-group-ID bits.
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

void FlushFolder(const std::string& path) {
  int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

class PosixFile : public File {
 public:
  // `opened_size`: the file's size as its open learnt it, or -1.
  explicit PosixFile(int fd, int64_t opened_size = -1) : fd_(fd), opened_size_(opened_size) {}
  ~PosixFile() override {
    if (fd_ >= 0) close(fd_);
  }

  // The first question after the open is answered by what the open learnt: a list is never
  // written in place (a change puts a new file in its place), so its size cannot have moved
  // unless written through this descriptor, which forgets it.
  Status Size(int64_t* bytes) override {
    if (fd_ < 0) return Status(code::kFileNotOpen);
    if (opened_size_ >= 0) {
      *bytes = opened_size_;
      opened_size_ = -1;
      return Status::OK();
    }
    struct stat st;
    if (fstat(fd_, &st) != 0) return ErrnoStatus();
    *bytes = st.st_size;
    return Status::OK();
  }

  Status ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
    *got = 0;
    if (fd_ < 0) return Status(code::kFileNotOpen);
    char* p = static_cast<char*>(buf);
    while (*got < n) {
      ssize_t r = pread(fd_, p + *got, n - *got, offset + static_cast<int64_t>(*got));
      if (r < 0) {
        if (errno == EINTR) continue;
        return ErrnoStatus();
      }
      if (r == 0) break;
      *got += static_cast<size_t>(r);
    }
    return Status::OK();
  }

  Status WriteAt(int64_t offset, const void* buf, size_t n) override {
    if (fd_ < 0) return Status(code::kFileNotOpen);
    opened_size_ = -1;
    const char* p = static_cast<const char*>(buf);
    size_t done = 0;
    while (done < n) {
      ssize_t w = pwrite(fd_, p + done, n - done, offset + static_cast<int64_t>(done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return ErrnoStatus();
      }
      if (w == 0) return Status(code::kShortWrite);
      done += static_cast<size_t>(w);
    }
    return Status::OK();
  }

  Status Sync() override {
    if (fd_ < 0) return Status(code::kFileNotOpen);
    return fsync(fd_) == 0 ? Status::OK() : ErrnoStatus();
  }

  Status Close() override {
    if (fd_ < 0) return Status(code::kFileNotOpen);
    int fd = fd_;
    fd_ = -1;
    return close(fd) == 0 ? Status::OK() : ErrnoStatus();
  }

 protected:
  int fd() const { return fd_; }

 private:
  int fd_;
  int64_t opened_size_;
};

// A temporary file. Made without a name where the file system allows (O_TMPFILE), so that a
// writer killed while writing leaves nothing; it gets its name when closed.
class PosixTempFile : public PosixFile {
 public:
  PosixTempFile(int fd, std::string name, bool unnamed)
      : PosixFile(fd), name_(std::move(name)), unnamed_(unnamed) {}

  Status Close() override {
    if (unnamed_ && fd() >= 0) {
      unnamed_ = false;
      // The descriptor itself names the file only for a privileged process; /proc does for all.
      int linked = linkat(fd(), "", AT_FDCWD, name_.c_str(), AT_EMPTY_PATH);
      if (linked != 0) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd());
        linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name_.c_str(), AT_SYMLINK_FOLLOW);
      }
      if (linked != 0) {
        Status s = ErrnoStatus();
        PosixFile::Close().IgnoreError();  // the link's failure is the one to report
        return s;
      }
    }
    return PosixFile::Close();
  }

 private:
  std::string name_;
  bool unnamed_;
};

// Removes the temporary files in `folder` (with its trailing '/', or "" for the current one).
void RemoveLeftovers(const std::string& folder) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    if (IsTempName(entry->d_name)) unlink((folder + entry->d_name).c_str());
  }
  closedir(dir);
}

// The folder's lock file (update_turn.h tells the design). The lock is an open file
// description (OFD) lock, a byte-range lock: NFS passes it on to the server's lock service
// (Linux emulates flock there with such locks, and not on a folder), it conflicts with the
// classic POSIX locks that Wine makes of a Windows program's LockFileEx, and unlike a classic
// one it belongs to the open file rather than to the process, so threads of one process
// exclude each other and closing another descriptor of the file does not end it.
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

// Opens the lock file at `path` in `folder` for writing (a write lock needs it), making it when
// missing. A new one may be written by everyone who may write the folder: they can change its
// lists (a change renames a new file into the folder) and must be able to take the turn,
// whatever the umask of the one who made it.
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
        file->reset(new PosixTempFile(fd, name, true));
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
      file->reset(new PosixTempFile(fd, name, false));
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

  // Threads of its own for every call: starting a few costs little here. A thread that cannot
  // be started leaves the work to those that did.
  void RunTogether(unsigned helpers, const std::function<void()>& work) override {
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) {
      try {
        threads.emplace_back(std::cref(work));
      } catch (const std::system_error&) {
        break;
      }
    }
    work();
    for (std::thread& thread : threads) thread.join();
  }

 private:
  // Keeps the descriptor `fd` of a regular file, with the size its status gave; anything else
  // is closed again (5).
  static Status Opened(int fd, std::unique_ptr<File>* file) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      return Status(code::kAccessDenied);
    }
    file->reset(new PosixFile(fd, st.st_size));
    return Status::OK();
  }
};

}  // namespace

Env& Env::Default() {
  static Env* env = new PosixEnv;
  return *env;
}

}  // namespace vb
