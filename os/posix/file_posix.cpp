#include "file_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "errors_posix.h"

namespace vb {
namespace {

class PosixFile : public File {
 public:
  PosixFile(int fd, int64_t opened_size) : fd_(fd), opened_size_(opened_size) {}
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

class PosixTempFile : public PosixFile {
 public:
  PosixTempFile(int fd, std::string name, bool unnamed)
      : PosixFile(fd, -1), name_(std::move(name)), unnamed_(unnamed) {}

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

}  // namespace

std::unique_ptr<File> MakePosixFile(int fd, int64_t opened_size) {
  return std::make_unique<PosixFile>(fd, opened_size);
}

std::unique_ptr<File> MakePosixTempFile(int fd, std::string name, bool unnamed) {
  return std::make_unique<PosixTempFile>(fd, std::move(name), unnamed);
}

}  // namespace vb
