#include "update_turn.h"

#include <utility>

namespace vb {
namespace {

// How often an updater starts again on a lock file that lost its name while it waited.
constexpr int kLockAttempts = 100;

// A turn the calling thread holds: its lock file's identity, how many of its locks are alive,
// the lock file whose lock it is, and the thread's next turn.
struct Held {
  std::string identity;
  int holders = 0;
  std::unique_ptr<LockFile> file;
  Held* next = nullptr;
};

// The turns of the calling thread. A plain pointer, so that nothing of the threads runtime
// (locks, thread ids, destructors run at thread exit) is needed: only the thread itself ever
// looks at its list, and every entry goes when the thread's last lock of that turn does.
thread_local Held* t_held = nullptr;

class Turn : public UpdateLock {
 public:
  explicit Turn(Held* held) : held_(held) {}

  ~Turn() override {
    if (--held_->holders > 0) return;
    for (Held** at = &t_held; *at; at = &(*at)->next) {
      if (*at == held_) {
        *at = held_->next;
        break;
      }
    }
    delete held_;  // closes the lock file, which ends the system's lock
  }

 private:
  Held* held_;
};

// The calling thread's turn of the lock file `identity`, with one holder more; null when the
// thread does not hold it.
Held* Rejoin(const std::string& identity) {
  for (Held* held = t_held; held; held = held->next) {
    if (held->identity == identity) {
      ++held->holders;
      return held;
    }
  }
  return nullptr;
}

// Records the turn whose lock `file` has just been granted to the calling thread.
Held* Enter(const std::string& identity, std::unique_ptr<LockFile> file) {
  Held* held = new Held;
  held->identity = identity;
  held->holders = 1;
  held->file = std::move(file);
  held->next = t_held;
  t_held = held;
  return held;
}

Status OpenIdentified(const LockFileOpener& open, std::unique_ptr<LockFile>* file,
                      std::string* identity) {
  Status s = open(file);
  if (s.ok()) s = (*file)->Identity(identity);
  if (!s.ok()) file->reset();
  return s;
}

}  // namespace

Status TakeTurn(const LockFileOpener& open, std::unique_ptr<UpdateLock>* lock,
                const std::function<void()>& entered) {
  std::unique_ptr<LockFile> file;
  std::string identity;
  Status s = OpenIdentified(open, &file, &identity);
  for (int attempt = 0; s.ok() && attempt < kLockAttempts; ++attempt) {
    // A thread that holds the turn would wait for itself forever; the file opened to find
    // that out is closed again, which the backends' locks survive.
    if (Held* held = Rejoin(identity)) {
      lock->reset(new Turn(held));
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
      if (entered) entered();
      lock->reset(new Turn(Enter(identity, std::move(file))));
      return Status::OK();
    }
    file = std::move(now);
    identity = now_identity;
  }
  return s.ok() ? Status(code::kLockViolation) : s;
}

}  // namespace vb
