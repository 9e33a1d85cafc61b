// The file-system interface: every file step the word-list store takes goes through an Env.
// Each host has one backend (os/posix, os/win32); EnvWrapper (env_wrapper.h) passes calls on.
//
// Paths are single-byte text in the system's ANSI code page, passed to the system unchanged.
// A path that is empty, longer than 259 bytes or holds a zero byte never reaches the system:
// resolving it (ResolvePath), and so every call that takes it, fails with code 3
// (kPathNotFound). The one exception are the names CreateTemp gives: beside a list near the
// limit they may be longer. A path is resolved once per look-up or change and the resolved form
// (ListPath) is handed to the file calls, which take it as it is.
//
// A list is a regular file. Anything else under its name (a folder, a device, a pipe, a FIFO)
// is never opened in a way that could block: every call that takes such a path fails with 5
// (kAccessDenied), as for a folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "status.h"

namespace vb {

// An open file. Offsets are byte positions from the start of the file.
class File {
 public:
  virtual ~File() = default;  // closes the file if still open; a failure is ignored

  // The file's length in bytes.
  virtual Status Size(int64_t* bytes) = 0;
  // Reads up to n bytes at offset into buf; *got receives the count transferred, which is
  // less than n only at the end of the file. Failure: the system's code. Several threads may
  // read one file at once, each read answering as if it were alone; a backend may have them
  // take turns.
  virtual Status ReadAt(int64_t offset, void* buf, size_t n, size_t* got) = 0;
  // Writes n bytes at offset. A write that transfers fewer bytes fails with 101 (kShortWrite).
  virtual Status WriteAt(int64_t offset, const void* buf, size_t n) = 0;
  // Forces written data to the disk.
  virtual Status Sync() = 0;
  // Closes the file; every later call fails with 103 (kFileNotOpen).
  virtual Status Close() = 0;
};

// A path resolved by Env::ResolvePath (or a temporary file's, made by CreateTemp): the form
// every file call of the Env takes.
struct ListPath {
  std::string text;    // as given, in the ANSI code page
  std::string target;  // POSIX, for a change: symbolic links of the last component followed
  std::wstring wide;   // Windows: the UTF-16 form that the wide file calls take
};

// What a path is resolved for.
enum class PathUse {
  kRead,    // opened and read: the system follows links itself
  kChange,  // locked, replaced, published or removed: links are followed to the list itself
};

// What an open file is for.
enum class Access {
  kRead,       // look-ups and scans: reading only, so a list the user may not write still opens
  kReadWrite,  // a change: a list the user may not write fails to open, before any step is taken
};

// The name of the file in a folder of word lists that holds the turns of the folder's updaters
// (Env::LockForUpdate). Made with the folder's first change and left there (an empty file, safe
// to delete while no updater runs); never a word list.
constexpr char kUpdateLockName[] = "Verbarium.lock";

// Held while a list is being changed; destroying it lets the next updater in.
class UpdateLock {
 public:
  virtual ~UpdateLock() = default;
};

class Env {
 public:
  virtual ~Env() = default;

  // The backend of this host. Never destroyed.
  static Env& Default();

  // *list := `path` in the form the file calls below take, for `use`. Fails with 3 for a path
  // that may not reach the system (CheckPath), on Windows with 5 for a device name; on POSIX,
  // for a change, with 3 for a chain of links longer than the system follows, or the system's
  // code when a link cannot be read. Nothing is opened.
  virtual Status ResolvePath(const std::string& path, PathUse use, ListPath* list) = 0;

  // "open": an existing file only, for reading alone (kRead; WriteAt then fails) or for reading
  // and writing (kReadWrite); either way others may read, write, rename and delete it
  // meanwhile. Fails for a missing file (2), missing folder (3), a folder (5), a file held
  // without sharing (32), and so on; with kReadWrite also for a file the user may not write:
  // read-only (its attribute on Windows, its permission bits on POSIX) or another's (5).
  virtual Status OpenExisting(const ListPath& path, Access access, std::unique_ptr<File>* file) = 0;

  // Creates a new, empty file with a unique name in the folder of `beside` (the list it will
  // replace) and opens it for writing; *tmp_path receives its name, which the file may only
  // bear once it is closed (the POSIX backend keeps it unnamed until then where the file system
  // allows). Replace, Publish and Remove take that name whatever its length. Only while holding
  // LockForUpdate for `beside`: the next holder removes the temporary files it finds.
  virtual Status CreateTemp(const ListPath& beside, ListPath* tmp_path,
                            std::unique_ptr<File>* file) = 0;

  // Puts the closed file `from` in place of the existing file `to` in one atomic step; readers
  // see either the old or the new content, never a mix, and never no file. `to` keeps its
  // attributes and its rights: on POSIX its owner, group and permission bits, on Windows its
  // security (DACL, owner, group and label; which part may fall back to the new file's own is
  // the backend's rule). Rights that cannot be carried over fail the step with the system's
  // code (5 on POSIX for a group the process may not give; an owner it may not give stays its
  // own on both). While another process holds `to` open in a way that stops the step, it is
  // retried for a bounded time, then fails with 32 (kSharingViolation). On failure `to` is as
  // it was and `from` is still there (with some of the rights carried over, perhaps).
  virtual Status Replace(const ListPath& from, const ListPath& to) = 0;

  // Moves the closed file `from` to the name `to` in one atomic step, only if `to` does not
  // exist: fails with 80 (kFileExists) otherwise, and then both files are as they were. The new
  // list keeps the rights it was made with: those its folder gives new files.
  virtual Status Publish(const ListPath& from, const ListPath& to) = 0;

  // Deletes the file.
  virtual Status Remove(const ListPath& path) = 0;

  // *same := a and b name one existing file, however the two paths are spelt (links and case
  // included where the file system folds case). Fails when either cannot be examined.
  virtual Status SameFile(const ListPath& a, const ListPath& b, bool* same) = 0;

  // Blocks until the calling thread has the turn of the folder of the list at `path` (whether
  // or not the list exists yet): it is then the only updater of the folder's lists among the
  // threads of every process that reaches the folder, on a file system that keeps byte-range
  // locks. Readers are not blocked; a process that ends, however it ends, ends its turns. A
  // thread that holds the folder's turn gets it again at once (the locks share the turn, which
  // ends with the last of them); an updater of several folders takes their turns in TurnName's
  // order. Each lock is destroyed on the thread that took it. Once the turn is held, removes the
  // CreateTemp files that dead updaters left in the folder. Fails with 3 when the folder does not
  // exist, otherwise with the system's code when its lock file (kUpdateLockName) cannot be made
  // or opened for writing; then no turn is held. Why a lock file: docs/design/update-turn.md.
  virtual Status LockForUpdate(const ListPath& path, std::unique_ptr<UpdateLock>* lock) = 0;

  // *turn := the name of the turn that LockForUpdate(path) waits for. Lists whose updaters take
  // turns with each other get the same name, however their paths are spelt, and names compare
  // alike in every process: an updater of several lists takes their turns in the order of the
  // names, each turn once, and so never waits in a cycle with another. Fails when the list's
  // folder cannot be examined (3 for a missing folder or an invalid path).
  virtual Status TurnName(const ListPath& path, std::string* turn) = 0;

  // Runs `work` on the calling thread and on up to `helpers` other threads at once, and returns
  // once every run that began has returned; none begins after that. The other threads are the
  // system's to give: some may begin late, and those that have not begun when the calling thread's
  // run returns may be called off, so `work` must get the whole job done in any number of runs, the
  // caller's alone included (a queue of parts that each run takes from until it is empty, say).
  // `work` must not throw, nor wait for another run, which may never begin.
  virtual void RunTogether(unsigned helpers, const std::function<void()>& work) = 0;

  // About what one helper of RunTogether costs here, in microseconds of the work it would take
  // over: getting its thread, and for a helper that reads a file, the handle of the file's own
  // that its reads need (File::ReadAt). A helper pays only for a share that takes longer.
  virtual int HelperMicroseconds() = 0;

  // The calls above on a path not yet resolved: ResolvePath (for a read by OpenExisting, for a
  // change by the others), then the call; a failed resolve is the call's failure.
  Status OpenExisting(const std::string& path, Access access, std::unique_ptr<File>* file);
  Status CreateTemp(const std::string& beside, std::string* tmp_path, std::unique_ptr<File>* file);
  Status Replace(const std::string& from, const std::string& to);
  Status Publish(const std::string& from, const std::string& to);
  Status Remove(const std::string& path);
  Status SameFile(const std::string& a, const std::string& b, bool* same);
  Status LockForUpdate(const std::string& path, std::unique_ptr<UpdateLock>* lock);
  Status TurnName(const std::string& path, std::string* turn);
};

// Code 3 when the path may not reach the system (empty, over 259 bytes, a zero byte inside),
// otherwise OK. A temporary file's name in a folder within the limit passes too. Both backends'
// ResolvePath call it first.
Status CheckPath(const std::string& path);

// The name of a temporary file of CreateTemp: "~vb<process>-<serial>.tmp", both numbers in
// hexadecimal, at most 24 bytes.
std::string TempName(unsigned long process, unsigned serial);
// True when `name` (one path component) is such a name.
bool IsTempName(const std::string& name);

}  // namespace vb
