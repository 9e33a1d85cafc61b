// The updaters' turn of one folder as both backends take it: an exclusive byte-range lock on
// the folder's lock file (kUpdateLockName), held once per thread however often the thread asks.
// Internal to the OS layer; the backends supply the system calls through LockFile.
//
// Why a byte-range lock on a file that stays: docs/design/update-turn.md.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "env.h"

namespace vb {

// The folder's lock file, opened (and made if it was missing) by a backend.
class LockFile {
 public:
  virtual ~LockFile() = default;  // closes the file; that ends its lock, if it holds one

  // *identity := a text that names the file itself: equal for two opens of one file, however
  // its path was spelt, different for two files that exist at the same time.
  virtual Status Identity(std::string* identity) = 0;
  // Blocks until this open file holds the exclusive lock of the file's first byte.
  virtual Status Lock() = 0;
};

// Opens the folder's lock file, making it if missing.
using LockFileOpener = std::function<Status(std::unique_ptr<LockFile>*)>;

// Takes the turn of the folder whose lock file `open` opens, as Env::LockForUpdate promises:
// at once when the calling thread holds that turn already (the two locks then share it, and it
// ends with the last of them), else when the system grants the lock. `entered`, when given,
// runs once the lock is granted, before the turn is handed out; never when the thread rejoins
// a turn it holds (its own temporary files may be in the folder then).
Status TakeTurn(const LockFileOpener& open, std::unique_ptr<UpdateLock>* lock,
                const std::function<void()>& entered = {});

}  // namespace vb
