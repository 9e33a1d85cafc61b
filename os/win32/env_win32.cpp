// The file-system interface on Windows: the wide Win32 file calls on paths converted from the
// ANSI code page, the system's own error codes as they come.
//
// Replacing a list must be one step that readers see as the old or the new list, never none:
// - ReplaceFile is not such a step everywhere (Wine moves the list away, deletes it and only
//   then moves the new file in, without honouring REPLACEFILE_WRITE_THROUGH), so it is not used.
// - A replacing rename (MoveFileEx with MOVEFILE_REPLACE_EXISTING, or SetFileInformationByHandle
//   with FileRenameInfo and ReplaceIfExists) is one step, but is refused with 5 while any
//   process holds the list open, whatever that process shares; the list then stays as it was.
// - FileRenameInfoEx with FILE_RENAME_FLAG_POSIX_SEMANTICS (Windows 10 1607 and later, NTFS)
//   also replaces a list that readers hold open with delete sharing, as the store's readers do;
//   one held without delete sharing still refuses. Systems without it answer 87.
// So Replace renames with POSIX semantics where the system has them and with the replacing
// rename otherwise, and retries a refused rename for up to kReplaceWaitMs while a reader or
// another program holds the list; then it fails with 32.
//
// Before the rename the new file is given the list's security (security_win32.h tells which
// parts and what happens to a part that may not be carried); a list made anew (Publish) keeps
// the rights that its folder gives new files.
//
// A symbolic link or junction as a list is not followed for changes: the rename puts the new
// list in place of the link itself, so the link's target keeps its old words.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "env.h"
#include "file_win32.h"
#include "handles.h"
#include "paths_win32.h"
#include "security_win32.h"
#include "thread_pool_win32.h"
#include "update_turn.h"

namespace vb {
namespace {

// Others may read, write, rename and delete a list while it is open; the delete sharing lets
// a replace with POSIX semantics go through while another process reads the list.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// A temporary file is not shared for deletion while it is being written, so that nobody (a
// writer of another logon session clearing leftovers, say) can delete it from under its writer.
constexpr DWORD kShareTemp = FILE_SHARE_READ | FILE_SHARE_WRITE;

// How long a replace waits for the holders of the list to let go. Readers that look words up
// in a loop hold the list most of the time and let go only for moments, so the rename is tried
// again at once, yielding the processor in between: a retry that sleeps after every try mostly
// misses those moments and can run out of time. Only every kReplaceTriesPerSleep tries sleeps
// for 1 ms, so that a program holding the list for long does not cost a core.
constexpr DWORD kReplaceWaitMs = 5000;
constexpr int kReplaceTriesPerSleep = 64;

// The FileRenameInfoEx class of SetFileInformationByHandle (Windows 10 1607).
constexpr FILE_INFO_BY_HANDLE_CLASS kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1, kRenamePosixSemantics = 0x2;

// Opens a regular file for reading and writing; anything else that opens is closed again (5).
Status OpenFile(const PathW& wide, DWORD access, DWORD disposition, DWORD share,
                std::unique_ptr<File>* file) {
  UniqueFileHandle handle(CreateFileW(wide.c_str(), access, share, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle) return LastError();
  if (GetFileType(handle.get()) != FILE_TYPE_DISK) return Status(code::kAccessDenied);
  *file = MakeWin32File(handle.release());
  return Status::OK();
}

// The volume and index that identify the file at `wide`.
Status FileIdentity(const PathW& wide, BY_HANDLE_FILE_INFORMATION* info) {
  UniqueFileHandle handle(CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return LastError();
  if (!GetFileInformationByHandle(handle.get(), info)) return LastError();
  return Status::OK();
}

// Renames `from` over `to` with POSIX semantics. False, with the last error set, when the
// system refuses; *unsupported := it does not know the request at all.
bool RenamePosix(const PathW& from, const PathW& to, bool* unsupported) {
  *unsupported = false;
  UniqueFileHandle file(CreateFileW(from.c_str(), DELETE | SYNCHRONIZE, kShareAll, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
  if (!file) return false;
  // FILE_RENAME_INFO: the flags (in the form of the headers, the one-byte ReplaceIfExists and
  // its padding), the root, the name; the buffer's zeros end the name.
  std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + to.size() * sizeof(WCHAR));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  const DWORD flags = kRenameReplaceIfExists | kRenamePosixSemantics;
  static_assert(offsetof(FILE_RENAME_INFO, RootDirectory) >= sizeof flags,
                "the flags fill the first field and its padding");
  std::memcpy(info, &flags, sizeof flags);
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(to.size() * sizeof(WCHAR));
  std::memcpy(info->FileName, to.data(), to.size() * sizeof(WCHAR));
  if (SetFileInformationByHandle(file.get(), kFileRenameInfoEx, info,
                                 static_cast<DWORD>(buffer.size())))
    return true;
  const DWORD error = GetLastError();
  *unsupported = error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
                 error == ERROR_INVALID_FUNCTION || error == ERROR_CALL_NOT_IMPLEMENTED;
  SetLastError(error);
  return false;
}

// Renames `from` over `to` in one step, POSIX semantics first until the system turns them
// down once.
bool RenameOver(const PathW& from, const PathW& to) {
  static std::atomic<bool> posix_rename{true};
  if (posix_rename) {
    bool unsupported = false;
    if (RenamePosix(from, to, &unsupported)) return true;
    if (!unsupported) return false;
    posix_rename = false;
  }
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

// Removes the temporary files in the folder `folder` (full, with its trailing separator).
void RemoveLeftovers(const PathW& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(LongForm(folder + L"~vb*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::string name;
    for (const WCHAR* c = found.cFileName; *c; ++c)
      name.push_back(*c < 0x80 ? static_cast<char>(*c) : '\x7f');
    // A file still being written refuses, as it is not shared for deletion.
    if (IsTempName(name)) DeleteFileW(LongForm(folder + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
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

// The full path of the folder of the list at `path`, with its trailing separator.
Status ListFolder(const ListPath& path, PathW* folder) {
  size_t name_at = 0;
  Status s = FullPath(path.wide, folder, &name_at);
  if (!s.ok()) return s;
  folder->resize(name_at);
  return Status::OK();
}

class Win32Env : public Env {
 public:
  // The path is checked and converted to UTF-16 once; links are left to the system, which
  // follows them for opens and renames the link itself (see above).
  Status ResolvePath(const std::string& path, PathUse /*use*/, ListPath* list) override {
    Status s = CheckListPath(path);
    if (s.ok()) s = WidePath(path, &list->wide);
    if (!s.ok()) return s;
    list->text = path;
    list->target = path;
    return Status::OK();
  }

  Status OpenExisting(const ListPath& path, Access access, std::unique_ptr<File>* file) override {
    const DWORD rights = access == Access::kRead ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    return OpenFile(path.wide, rights, OPEN_EXISTING, kShareAll, file);
  }

  Status CreateTemp(const ListPath& beside, ListPath* tmp_path,
                    std::unique_ptr<File>* file) override {
    static std::atomic<unsigned> counter{0};
    const size_t cut = beside.text.find_last_of("\\/:");
    const std::string folder =
        cut == std::string::npos ? std::string() : beside.text.substr(0, cut + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
      ListPath temp;
      temp.text = temp.target = folder + TempName(GetCurrentProcessId(), counter++);
      Status s = WidePath(temp.text, &temp.wide);
      if (s.ok())
        s = OpenFile(temp.wide, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, kShareTemp, file);
      if (s.code() == code::kFileExists) continue;
      if (s.ok()) *tmp_path = std::move(temp);
      return s;
    }
    return Status(code::kCannotMake);
  }

  Status Replace(const ListPath& from, const ListPath& to) override {
    const PathW& wide_from = from.wide;
    const PathW& wide_to = to.wide;
    Status s;
    // The list keeps its attributes (the read-only one aside, which no change gets past).
    const DWORD attributes = GetFileAttributesW(wide_to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Status(code::kAccessDenied);
      const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                         FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
      if (attributes & kept) SetFileAttributesW(wide_from.c_str(), attributes & kept);
      s = CarrySecurity(wide_to, wide_from);
      if (!s.ok()) return s;
    }
    const DWORD start = GetTickCount();
    for (int tries = 1;; ++tries) {
      if (RenameOver(wide_from, wide_to)) return Status::OK();
      s = LastError();
      if (s.code() != code::kAccessDenied && s.code() != code::kSharingViolation) return s;
      if (GetTickCount() - start >= kReplaceWaitMs) return Status(code::kSharingViolation);
      if (tries % kReplaceTriesPerSleep == 0)
        Sleep(1);
      else
        SwitchToThread();
    }
  }

  Status Publish(const ListPath& from, const ListPath& to) override {
    const PathW& wide_from = from.wide;
    const PathW& wide_to = to.wide;
    if (MoveFileExW(wide_from.c_str(), wide_to.c_str(), MOVEFILE_WRITE_THROUGH))
      return Status::OK();
    const Status s = LastError();
    if (s.code() == code::kAlreadyExists) return Status(code::kFileExists);
    // A folder of that name may answer "access denied"; it is a name that is taken.
    if (s.code() == code::kAccessDenied &&
        GetFileAttributesW(wide_to.c_str()) != INVALID_FILE_ATTRIBUTES)
      return Status(code::kFileExists);
    return s;
  }

  Status Remove(const ListPath& path) override {
    return ::DeleteFileW(path.wide.c_str()) ? Status::OK() : LastError();
  }

  Status SameFile(const ListPath& a, const ListPath& b, bool* same) override {
    BY_HANDLE_FILE_INFORMATION ia, ib;
    Status s = FileIdentity(a.wide, &ia);
    if (s.ok()) s = FileIdentity(b.wide, &ib);
    if (!s.ok()) return s;
    *same = ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
            ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
    return Status::OK();
  }

  Status LockForUpdate(const ListPath& path, std::unique_ptr<UpdateLock>* lock) override {
    PathW folder;
    Status s = ListFolder(path, &folder);
    if (!s.ok()) return s;
    DWORD attributes = GetFileAttributesW(LongForm(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
      return Status(code::kPathNotFound);
    // The name is ASCII: each of its bytes is its own UTF-16 unit.
    const std::string lock_name = kUpdateLockName;
    PathW upper = folder + PathW(lock_name.begin(), lock_name.end());
    const PathW lock_path = LongForm(upper);
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    // The lock file's path in capitals, in UTF-8: its identity where the file system has no ids.
    std::string name(upper.size() * 3, '\0');
    name.resize(static_cast<size_t>(std::max(
        0, WideCharToMultiByte(CP_UTF8, 0, upper.data(), static_cast<int>(upper.size()),
                               name.data(), static_cast<int>(name.size()), nullptr, nullptr))));
    return TakeTurn(
        [&](std::unique_ptr<LockFile>* file) { return OpenLockFile(lock_path, name, file); }, lock,
        [&] { RemoveLeftovers(folder); });
  }

  // The turn of a folder is named by the folder's volume serial number and file index, in
  // fixed-width hex: the same however the folder's path is spelt.
  Status TurnName(const ListPath& path, std::string* turn) override {
    PathW folder;
    Status s = ListFolder(path, &folder);
    if (!s.ok()) return s;
    UniqueFileHandle handle(CreateFileW(LongForm(folder).c_str(), 0, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!handle || !GetFileInformationByHandle(handle.get(), &info)) {
      s = LastError();
      return s.code() == code::kFileNotFound ? Status(code::kPathNotFound) : s;
    }
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return Status(code::kPathNotFound);
    char name[32];
    std::snprintf(name, sizeof name, "%08lx:%08lx%08lx",
                  static_cast<unsigned long>(info.dwVolumeSerialNumber),
                  static_cast<unsigned long>(info.nFileIndexHigh),
                  static_cast<unsigned long>(info.nFileIndexLow));
    *turn = name;
    return Status::OK();
  }

  void RunTogether(unsigned helpers, const std::function<void()>& work) override {
    RunOnThreadPool(helpers, work);
  }

  // Measured under Wine, where the library is tested: the pool's thread begins some 100
  // microseconds late, and the file's own handle for its reads (file_win32.cpp) takes about as
  // long to open and close again. On Windows itself both cost less.
  int HelperMicroseconds() override { return 200; }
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
