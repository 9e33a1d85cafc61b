// The Env that `check` and `suggest` hand to the spelling rules: the host's own, noting which
// lists could not be opened. The rules answer for such a list as for an empty one; the tool
// tells the user instead, from the rules' own attempt, without opening any list a second time.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "env.h"

namespace dictool {

class WatchedEnv : public vb::Env {
 public:
  explicit WatchedEnv(vb::Env& target) : target_(target) {}

  // The first failure of resolving or opening `path` for reading, as the path was given; OK
  // when every attempt succeeded or none was made.
  vb::Status OpenFailure(const std::string& path) const;
  // True once `path` was resolved or opened for reading through this Env, however it went.
  bool Tried(const std::string& path) const;

  using Env::CreateTemp;
  using Env::LockForUpdate;
  using Env::OpenExisting;
  using Env::Publish;
  using Env::Remove;
  using Env::Replace;
  using Env::SameFile;
  using Env::TurnName;

  vb::Status ResolvePath(const std::string& path, vb::PathUse use, vb::ListPath* list) override;
  vb::Status OpenExisting(const vb::ListPath& path, vb::Access access,
                          std::unique_ptr<vb::File>* file) override;
  vb::Status CreateTemp(const vb::ListPath& beside, vb::ListPath* tmp_path,
                        std::unique_ptr<vb::File>* file) override {
    return target_.CreateTemp(beside, tmp_path, file);
  }
  vb::Status Replace(const vb::ListPath& from, const vb::ListPath& to) override {
    return target_.Replace(from, to);
  }
  vb::Status Publish(const vb::ListPath& from, const vb::ListPath& to) override {
    return target_.Publish(from, to);
  }
  vb::Status Remove(const vb::ListPath& path) override { return target_.Remove(path); }
  vb::Status SameFile(const vb::ListPath& a, const vb::ListPath& b, bool* same) override {
    return target_.SameFile(a, b, same);
  }
  vb::Status LockForUpdate(const vb::ListPath& path,
                           std::unique_ptr<vb::UpdateLock>* lock) override {
    return target_.LockForUpdate(path, lock);
  }
  vb::Status TurnName(const vb::ListPath& path, std::string* turn) override {
    return target_.TurnName(path, turn);
  }
  void RunTogether(unsigned helpers, const std::function<void()>& work) override {
    target_.RunTogether(helpers, work);
  }

 private:
  vb::Status Note(const std::string& path, vb::Status status);

  vb::Env& target_;
  mutable std::mutex mutex_;  // the rules may open a large list on several threads
  std::map<std::string, vb::Status> failures_;  // the first failure of each path tried
  std::set<std::string> tried_;
};

}  // namespace dictool
