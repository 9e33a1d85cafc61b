// The file-system interface on Windows: the Win32 file API with ANSI paths, the system's own
// error codes as they come.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "env.h"
#include "handles.h"
#include "update_turn.h"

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

// The folder's lock file (update_turn.h tells the design). LockFileEx locks belong to the
// handle: threads with handles of their own exclude each other, a second handle of the file
// may be closed without ending the first one's lock, and closing the handle (at the latest
// when its process ends) ends it. On a file share the server keeps the locks, so programs on
// other machines see them; a client machine that vanishes loses them when the server ends its
// session.
class Win32LockFile : public LockFile {
 public:
  // `name`: the file's full path in capitals, its identity where the file system has no ids.
  Win32LockFile(HANDLE handle, std::string name) : handle_(handle), name_(std::move(name)) {}
  // Unlocks before the handle closes: the system ends the locks of a closed handle only when
  // it gets round to it.
  ~Win32LockFile() override {
    OVERLAPPED at = {};
    if (locked_) UnlockFileEx(handle_.get(), 0, 1, 0, &at);
  }

  // The file system's id of the file: the 128-bit one where the system has it (the 64-bit
  // index need not be unique on ReFS), else the 64-bit index. Where the file system gives
  // every file the id zero (some file servers), the path stands in: two spellings of one
  // folder then count as two folders, and a thread asking under both waits for itself.
  Status Identity(std::string* identity) override {
    char text[80];
    bool zero = true;
    FILE_ID_INFO id;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandleEx(handle_.get(), FileIdInfo, &id, sizeof id)) {
      int n = std::snprintf(text, sizeof text,
                            "%016llx:", static_cast<unsigned long long>(id.VolumeSerialNumber));
      for (int i = 15; i >= 0; --i) {
        n += std::snprintf(text + n, sizeof text - n, "%02x", id.FileId.Identifier[i]);
        zero = zero && id.FileId.Identifier[i] == 0;
      }
    } else if (GetFileInformationByHandle(handle_.get(), &info)) {
      std::snprintf(text, sizeof text, "%08lx:%08lx%08lx", info.dwVolumeSerialNumber,
                    info.nFileIndexHigh, info.nFileIndexLow);
      zero = info.nFileIndexHigh == 0 && info.nFileIndexLow == 0;
    } else {
      return LastError();
    }
    *identity = zero ? "path:" + name_ : std::string(text);
    return Status::OK();
  }

  Status Lock() override {
    OVERLAPPED at = {};  // the first byte; a synchronous handle waits until it is granted
    if (!LockFileEx(handle_.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) return LastError();
    locked_ = true;
    return Status::OK();
  }

 private:
  UniqueFileHandle handle_;
  std::string name_;
  bool locked_ = false;
};

// Opens the lock file `path` (a name for the wide API, so that a folder near the length limit
// still has one), making it when missing.
// - Write access although Windows grants an exclusive lock through a read handle too: Wine
//   passes the lock on to the host as a POSIX lock, and through a handle without write access
//   as a shared one, which programs of another wineserver (another prefix or machine) or
//   native programs do not see as taken.
// - No delete sharing: while an updater has the file open, nobody can delete or rename it.
Status OpenLockFile(const std::wstring& path, const std::string& name,
                    std::unique_ptr<LockFile>* file) {
  HANDLE handle =
      CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  file->reset(new Win32LockFile(handle, name));
  return Status::OK();
}

// The full ANSI path `full` as a name for the wide API without the length limit.
Status LongPath(const std::string& full, std::wstring* wide) {
  int n = MultiByteToWideChar(CP_ACP, 0, full.data(), static_cast<int>(full.size()), nullptr, 0);
  if (n <= 0) return LastError();
  std::wstring text(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, full.data(), static_cast<int>(full.size()), text.data(), n);
  if (text.compare(0, 4, L"\\\\?\\") == 0 || text.compare(0, 4, L"\\\\.\\") == 0) {
    *wide = text;  // already a device name
  } else if (text.compare(0, 2, L"\\\\") == 0) {
    *wide = L"\\\\?\\UNC\\" + text.substr(2);  // \\server\share\...
  } else {
    *wide = L"\\\\?\\" + text;
  }
  return Status::OK();
}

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
    std::string name = folder + kUpdateLockName;
    std::wstring lock_path;
    s = LongPath(name, &lock_path);
    if (!s.ok()) return s;
    CharUpperBuffA(name.data(), static_cast<DWORD>(name.size()));
    return TakeTurn(
        [&](std::unique_ptr<LockFile>* file) { return OpenLockFile(lock_path, name, file); }, lock);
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
