// A file is read and written at the position of its handle, set just before each call, rather
// than at an offset given in an OVERLAPPED. On a synchronous handle both are documented and give
// the same bytes and the same errors, and on Windows the seek and the plain read cost no more;
// under Wine, where many run the library, a call with an OVERLAPPED offset costs many times the
// seek and the read together, and a look-up is little else but such reads.
//
// The position belongs to the handle (and to the file object behind it, which a duplicated
// handle shares), so each handle is used by one call at a time, under its lock. Threads that
// read one file at once (the parts of a scan) would mostly wait for each other on one handle:
// a read that finds the file's handles all busy opens the file once more, up to kReaders
// handles, and keeps the new handle for later reads. Threads that start at once open theirs at
// once, each its own, rather than one after the other. The system may open that second handle by
// the file's name (Wine does) and so find a list put in the place of the one that is open; a
// handle whose file is not the same file is closed again and never tried anew, and the reads
// share the handles there are, one read on a handle at a time.
#include "file_win32.h"

#include <winternl.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "handles.h"
#include "paths_win32.h"

namespace vb {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// As many as a scan reads with at once.
constexpr size_t kReaders = 8;

// The file system's index of the file of `handle` within its volume; 0 when unknown. Asked
// of the system's own layer: the Win32 queries that also give the volume's serial number cost
// far more under Wine, and a handle opened again by the file's name is on its volume anyway.
int64_t FileIndex(HANDLE handle) {
  IO_STATUS_BLOCK io;
  FILE_INTERNAL_INFORMATION info;
  if (NtQueryInformationFile(handle, &io, &info, sizeof info, FileInternalInformation) < 0)
    return 0;
  return info.IndexNumber.QuadPart;
}

// Whether two handles are known to be of one file. Where the file system gives every file the
// index zero (some file servers), nothing is known.
bool SameFile(HANDLE a, HANDLE b) {
  const int64_t index = FileIndex(a);
  return index != 0 && index == FileIndex(b);
}

class Win32File : public File {
 public:
  explicit Win32File(HANDLE handle) {
    handles_[0].handle.reset(handle);
    handles_[0].ready = true;
  }

  Status Size(int64_t* bytes) override {
    if (!open()) return Status(code::kFileNotOpen);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handles_[0].handle.get(), &size)) return LastError();
    *bytes = size.QuadPart;
    return Status::OK();
  }

  Status ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
    *got = 0;
    if (!open()) return Status(code::kFileNotOpen);
    HandleLease lease(TakeHandle());
    Reader& reader = lease.reader();
    if (!Seek(&reader, offset)) return LastError();
    char* p = static_cast<char*>(buf);
    while (*got < n) {
      DWORD want = static_cast<DWORD>(std::min<size_t>(n - *got, 1u << 30));
      DWORD read = 0;
      if (!ReadFile(reader.handle.get(), p + *got, want, &read, nullptr)) {
        reader.position = -1;
        if (GetLastError() == ERROR_HANDLE_EOF) break;
        return LastError();
      }
      if (read == 0) break;
      *got += read;
      reader.position += read;
    }
    return Status::OK();
  }

  // Writes go through the file's own handle, which is the one a later Sync flushes.
  Status WriteAt(int64_t offset, const void* buf, size_t n) override {
    if (!open()) return Status(code::kFileNotOpen);
    HandleLease lease(&handles_[0], /*wait=*/true);
    Reader& reader = lease.reader();
    if (!Seek(&reader, offset)) return LastError();
    const char* p = static_cast<const char*>(buf);
    size_t done = 0;
    while (done < n) {
      DWORD want = static_cast<DWORD>(std::min<size_t>(n - done, 1u << 30));
      DWORD written = 0;
      if (!WriteFile(reader.handle.get(), p + done, want, &written, nullptr)) {
        reader.position = -1;
        return LastError();
      }
      if (written == 0) return Status(code::kShortWrite);
      done += written;
      reader.position += written;
    }
    return Status::OK();
  }

  Status Sync() override {
    if (!open()) return Status(code::kFileNotOpen);
    return FlushFileBuffers(handles_[0].handle.get()) ? Status::OK() : LastError();
  }

  Status Close() override {
    if (!open()) return Status(code::kFileNotOpen);
    for (size_t i = 1; i < kReaders; ++i)
      if (handles_[i].ready.load()) handles_[i].handle.reset();
    return CloseHandle(handles_[0].handle.release()) ? Status::OK() : LastError();
  }

 private:
  // A handle of the file, its position where known (-1 otherwise) and the lock of both; ready
  // once the handle is there for any thread to take.
  struct Reader {
    UniqueFileHandle handle;
    int64_t position = -1;
    SRWLOCK lock = SRWLOCK_INIT;
    std::atomic<bool> ready{false};
  };

  // Holds a handle's lock for one call: taken already, or waited for.
  class HandleLease {
   public:
    explicit HandleLease(Reader* reader, bool wait = false) : reader_(reader) {
      if (wait) AcquireSRWLockExclusive(&reader_->lock);
    }
    ~HandleLease() { ReleaseSRWLockExclusive(&reader_->lock); }
    HandleLease(const HandleLease&) = delete;
    HandleLease& operator=(const HandleLease&) = delete;
    Reader& reader() const { return *reader_; }

   private:
    Reader* reader_;
  };

  bool open() const { return static_cast<bool>(handles_[0].handle); }

  // Sets the position of the handle to `offset`, unless it stands there: reads in order (a
  // scan) need no seek.
  static bool Seek(Reader* reader, int64_t offset) {
    if (reader->position == offset) return true;
    LARGE_INTEGER at;
    at.QuadPart = offset;
    reader->position = -1;
    if (!SetFilePointerEx(reader->handle.get(), at, nullptr, FILE_BEGIN)) return false;
    reader->position = offset;
    return true;
  }

  // A handle of the file with its lock held: a free one, else a new one, else the file's own
  // once it is free.
  Reader* TakeHandle() {
    const size_t taken = std::min(taken_.load(), kReaders);
    for (size_t i = 0; i < taken; ++i)
      if (handles_[i].ready.load() && TryAcquireSRWLockExclusive(&handles_[i].lock))
        return &handles_[i];
    if (taken < kReaders && !no_more_.load()) {
      const size_t slot = taken_.fetch_add(1);
      if (slot < kReaders && AddHandle(&handles_[slot])) return &handles_[slot];
    }
    AcquireSRWLockExclusive(&handles_[0].lock);
    return &handles_[0];
  }

  // Opens the file again into `reader`, a slot that no other thread has, and takes its lock;
  // false when no handle can be had.
  bool AddHandle(Reader* reader) {
    UniqueFileHandle handle(ReOpenFile(handles_[0].handle.get(), GENERIC_READ, kShareAll, 0));
    if (!handle || !SameFile(handle.get(), handles_[0].handle.get())) {
      no_more_ = true;
      return false;
    }
    reader->handle = std::move(handle);
    AcquireSRWLockExclusive(&reader->lock);
    reader->ready.store(true);
    return true;
  }

  // [0] the file's own handle; [1, taken_) given to threads that open the file again, each
  // ready once its handle is open.
  Reader handles_[kReaders];
  std::atomic<size_t> taken_{1};
  std::atomic<bool> no_more_{false};  // a new handle could not be had: none is tried again
};

}  // namespace

std::unique_ptr<File> MakeWin32File(HANDLE handle) {
  return std::unique_ptr<File>(new Win32File(handle));
}

}  // namespace vb
