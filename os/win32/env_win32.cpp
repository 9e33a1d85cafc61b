// The file-system interface on Windows: the Win32 file API with ANSI paths, the system's own
// error codes as they come.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "env.h"
#include "handles.h"

namespace vb {
namespace {

// Others may read, write, rename and delete a list while it is open; the delete sharing lets
// a replace go through while another process reads the list.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Status LastError() {
  DWORD error = GetLastError();
  return Status(error == 0 ? code::kGeneralFailure : static_cast<int>(error));
}

// The folder part of `path` including its trailing separator, or "" for a bare name.
std::string FolderPart(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// The full path of `path`; *name_at receives the offset of its last component.
Status FullPath(const std::string& path, std::string* full, size_t* name_at = nullptr) {
  char buffer[MAX_PATH];
  char* name_part = nullptr;
  DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, &name_part);
  if (length == 0) return LastError();
  if (length >= MAX_PATH) return Status(code::kPathNotFound);
  full->assign(buffer, length);
  if (name_at) *name_at = name_part ? static_cast<size_t>(name_part - buffer) : length;
  return Status::OK();
}

class Win32File : public File {
 public:
  explicit Win32File(HANDLE handle) : handle_(handle) {}

  Status Size(int64_t* bytes) override {
    if (!handle_) return Status(code::kFileNotOpen);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_.get(), &size)) return LastError();
    *bytes = size.QuadPart;
    return Status::OK();
  }

  Status ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
    *got = 0;
    if (!handle_) return Status(code::kFileNotOpen);
    char* p = static_cast<char*>(buf);
    while (*got < n) {
      OVERLAPPED at = At(offset + static_cast<int64_t>(*got));
      DWORD want = static_cast<DWORD>(std::min<size_t>(n - *got, 1u << 30));
      DWORD read = 0;
      if (!ReadFile(handle_.get(), p + *got, want, &read, &at)) {
        if (GetLastError() == ERROR_HANDLE_EOF) break;
        return LastError();
      }
      if (read == 0) break;
      *got += read;
    }
    return Status::OK();
  }

  Status WriteAt(int64_t offset, const void* buf, size_t n) override {
    if (!handle_) return Status(code::kFileNotOpen);
    const char* p = static_cast<const char*>(buf);
    size_t done = 0;
    while (done < n) {
      OVERLAPPED at = At(offset + static_cast<int64_t>(done));
      DWORD want = static_cast<DWORD>(std::min<size_t>(n - done, 1u << 30));
      DWORD written = 0;
      if (!WriteFile(handle_.get(), p + done, want, &written, &at)) return LastError();
      if (written == 0) return Status(code::kShortWrite);
      done += written;
    }
    return Status::OK();
  }

  Status Sync() override {
    if (!handle_) return Status(code::kFileNotOpen);
    return FlushFileBuffers(handle_.get()) ? Status::OK() : LastError();
  }

  Status Close() override {
    if (!handle_) return Status(code::kFileNotOpen);
    return CloseHandle(handle_.release()) ? Status::OK() : LastError();
  }

 private:
  static OVERLAPPED At(int64_t offset) {
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
  }

  UniqueFileHandle handle_;
};

Status OpenFile(const std::string& path, DWORD disposition, std::unique_ptr<File>* file) {
  Status s = CheckPath(path);
  if (!s.ok()) return s;
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  file->reset(new Win32File(handle));
  return Status::OK();
}

// The volume and index that identify the file at `path`.
Status FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
  UniqueFileHandle handle(CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return LastError();
  if (!GetFileInformationByHandle(handle.get(), info)) return LastError();
  return Status::OK();
}

class MutexLock : public UpdateLock {
 public:
  explicit MutexLock(UniqueHandle mutex) : mutex_(std::move(mutex)) {}
  ~MutexLock() override { ReleaseMutex(mutex_.get()); }

 private:
  UniqueHandle mutex_;
};

class Win32Env : public Env {
 public:
  Status OpenExisting(const std::string& path, std::unique_ptr<File>* file) override {
    return OpenFile(path, OPEN_EXISTING, file);
  }

  Status CreateTemp(const std::string& beside, std::string* tmp_path,
                    std::unique_ptr<File>* file) override {
    Status s = CheckPath(beside);
    if (!s.ok()) return s;
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderPart(beside);
    for (int attempt = 0; attempt < 100; ++attempt) {
      char name[40];
      std::snprintf(name, sizeof name, "~vb%lx-%x.tmp", GetCurrentProcessId(),
                    counter.fetch_add(1));
      std::string path = folder + name;
      s = OpenFile(path, CREATE_NEW, file);
      if (s.code() == code::kFileExists) continue;
      if (s.ok()) *tmp_path = path;
      return s;
    }
    return Status(code::kCannotMake);
  }

  // ReplaceFileA keeps the list's security (and, on Windows, its attributes) on the new
  // content, and works while other processes hold the list open with delete sharing, where a
  // replacing move is refused. Wine's ReplaceFileA needs full paths.
  Status Replace(const std::string& from, const std::string& to) override {
    Status s = CheckPaths(from, to);
    std::string full_from, full_to;
    if (s.ok()) s = FullPath(from, &full_from);
    if (s.ok()) s = FullPath(to, &full_to);
    if (!s.ok()) return s;
    if (::ReplaceFileA(full_to.c_str(), full_from.c_str(), nullptr, REPLACEFILE_WRITE_THROUGH,
                       nullptr, nullptr))
      return Status::OK();
    return LastError();
  }

  Status Publish(const std::string& from, const std::string& to) override {
    Status s = CheckPaths(from, to);
    if (!s.ok()) return s;
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return Status::OK();
    s = LastError();
    if (s.code() == code::kAlreadyExists) return Status(code::kFileExists);
    // A folder of that name may answer "access denied"; it is a name that is taken.
    if (s.code() == code::kAccessDenied &&
        GetFileAttributesA(to.c_str()) != INVALID_FILE_ATTRIBUTES)
      return Status(code::kFileExists);
    return s;
  }

  Status Remove(const std::string& path) override {
    Status s = CheckPath(path);
    if (!s.ok()) return s;
    return ::DeleteFileA(path.c_str()) ? Status::OK() : LastError();
  }

  Status SameFile(const std::string& a, const std::string& b, bool* same) override {
    Status s = CheckPaths(a, b);
    if (!s.ok()) return s;
    BY_HANDLE_FILE_INFORMATION ia, ib;
    s = FileIdentity(a, &ia);
    if (s.ok()) s = FileIdentity(b, &ib);
    if (!s.ok()) return s;
    *same = ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
            ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
    return Status::OK();
  }

  // Updaters of any list in one folder take turns on a named mutex of the session, named
  // after the folder's full path: no file is made, readers never ask for it, and a process
  // that dies holding it hands it on (an abandoned mutex counts as acquired).
  Status LockForUpdate(const std::string& path, std::unique_ptr<UpdateLock>* lock) override {
    Status s = CheckPath(path);
    if (!s.ok()) return s;
    std::string folder;
    size_t name_at = 0;
    s = FullPath(path, &folder, &name_at);
    if (!s.ok()) return s;
    folder.resize(name_at);
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
      return Status(code::kPathNotFound);
    CharUpperBuffA(folder.data(), static_cast<DWORD>(folder.size()));
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : folder) hash = (hash ^ c) * 1099511628211ull;
    char name[48];
    std::snprintf(name, sizeof name, "Local\\Verbarium-%016llx",
                  static_cast<unsigned long long>(hash));
    UniqueHandle mutex(CreateMutexA(nullptr, FALSE, name));
    if (!mutex) return LastError();
    DWORD waited = WaitForSingleObject(mutex.get(), INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) return LastError();
    lock->reset(new MutexLock(std::move(mutex)));
    return Status::OK();
  }

  // The turn of a folder is named by the folder's volume serial number and file index, in
  // fixed-width hex: the same however the folder's path is spelt.
  Status UpdateTurn(const std::string& path, std::string* turn) override {
    Status s = CheckPath(path);
    if (!s.ok()) return s;
    std::string folder;
    size_t name_at = 0;
    s = FullPath(path, &folder, &name_at);
    if (!s.ok()) return s;
    folder.resize(name_at);
    BY_HANDLE_FILE_INFORMATION info;
    s = FileIdentity(folder, &info);
    if (!s.ok()) return s.code() == code::kFileNotFound ? Status(code::kPathNotFound) : s;
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return Status(code::kPathNotFound);
    char name[32];
    std::snprintf(name, sizeof name, "%08lx:%08lx%08lx",
                  static_cast<unsigned long>(info.dwVolumeSerialNumber),
                  static_cast<unsigned long>(info.nFileIndexHigh),
                  static_cast<unsigned long>(info.nFileIndexLow));
    *turn = name;
    return Status::OK();
  }
};

// The backend object, made when the program or library is loaded (constant initialisation, no
// code runs) and never destroyed. Unlike a local static it takes no lock on first use, which in
// a server library left the thread runtime's per-thread block behind at every unload.
union DefaultEnv {
  constexpr DefaultEnv() : env() {}
  ~DefaultEnv() {}
  Win32Env env;
};
DefaultEnv g_default_env;

}  // namespace

Env& Env::Default() { return g_default_env.env; }

}  // namespace vb
