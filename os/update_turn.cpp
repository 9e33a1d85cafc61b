#include "update_turn.h"

#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace vb {
namespace {

// How often an updater starts again on a lock file that lost its name while it waited.
constexpr int kLockAttempts = 100;

// A turn this process holds: the thread that took it, how many of its locks are alive, and
// the lock file whose lock it is.
struct Held {
  std::thread::id owner;
  int holders = 0;
  std::unique_ptr<LockFile> file;
};

// The turns this process holds, by the identity of their lock file. Never destroyed, like the
// Env that uses it.
struct HeldTurns {
  std::mutex mutex;
  std::map<std::string, Held> by_identity;
};

HeldTurns& Turns() {
  static HeldTurns* turns = new HeldTurns;
  return *turns;
}

class Turn : public UpdateLock {
 public:
  explicit Turn(std::string identity) : identity_(std::move(identity)) {}

  ~Turn() override {
    std::unique_ptr<LockFile> last;
    {
      HeldTurns& turns = Turns();
      std::lock_guard<std::mutex> guard(turns.mutex);
      auto it = turns.by_identity.find(identity_);
      if (it != turns.by_identity.end() && --it->second.holders == 0) {
        last = std::move(it->second.file);
        turns.by_identity.erase(it);
      }
    }
    // `last` closes here, which ends the system's lock: only after the entry is gone, so that
    // the next thread of this process to be granted the lock finds no entry of it.
  }

 private:
  std::string identity_;
};

// True (and one holder more) when the calling thread holds the turn of the lock file
// `identity` already.
bool Rejoin(const std::string& identity) {
  HeldTurns& turns = Turns();
  std::lock_guard<std::mutex> guard(turns.mutex);
  auto it = turns.by_identity.find(identity);
  if (it == turns.by_identity.end() || it->second.owner != std::this_thread::get_id()) return false;
  ++it->second.holders;
  return true;
}

// Records the turn whose lock `file` has just been granted. No entry of it can exist: its
// maker would still hold the system's lock.
void Enter(const std::string& identity, std::unique_ptr<LockFile> file) {
  HeldTurns& turns = Turns();
  std::lock_guard<std::mutex> guard(turns.mutex);
  Held& held = turns.by_identity[identity];
  held.owner = std::this_thread::get_id();
  held.holders = 1;
  held.file = std::move(file);
}

Status OpenIdentified(const LockFileOpener& open, std::unique_ptr<LockFile>* file,
                      std::string* identity) {
  Status s = open(file);
  if (s.ok()) s = (*file)->Identity(identity);
  if (!s.ok()) file->reset();
  return s;
}

}  // namespace

Status TakeTurn(const LockFileOpener& open, std::unique_ptr<UpdateLock>* lock) {
  std::unique_ptr<LockFile> file;
  std::string identity;
  Status s = OpenIdentified(open, &file, &identity);
  for (int attempt = 0; s.ok() && attempt < kLockAttempts; ++attempt) {
    // A thread that holds the turn would wait for itself forever; the file opened to find
    // that out is closed again, which the backends' locks survive.
    if (Rejoin(identity)) {
      lock->reset(new Turn(identity));
      return Status::OK();
    }
    s = file->Lock();
    if (!s.ok()) return s;
    // The name must still lead to the locked file. If the lock file was deleted or replaced
    // while this thread waited, another updater may hold the lock of the file that has the
    // name now: start again on that one (the stale one closes, its lock ends).
    std::unique_ptr<LockFile> now;
    std::string now_identity;
    s = OpenIdentified(open, &now, &now_identity);
    if (!s.ok()) return s;
    if (now_identity == identity) {
      now.reset();
      Enter(identity, std::move(file));
      lock->reset(new Turn(identity));
      return Status::OK();
    }
    file = std::move(now);
    identity = now_identity;
  }
  return s.ok() ? Status(code::kLockViolation) : s;
}

}  // namespace vb
