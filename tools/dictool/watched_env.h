// The Env that `check` and `suggest` look at their lists through and hand to the spelling
// rules: the host's own, noting which lists could not be opened. The rules answer for such a
// list as for an empty one; the tool tells the user instead, from the attempts already made.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "env_wrapper.h"

namespace dictool {

class WatchedEnv : public vb::EnvWrapper {
 public:
  explicit WatchedEnv(vb::Env& target) : EnvWrapper(target) {}

  // The first failure of resolving or opening `path` for reading, as the path was given; OK
  // when every attempt succeeded or none was made.
  vb::Status OpenFailure(const std::string& path) const;

  using EnvWrapper::OpenExisting;

  vb::Status ResolvePath(const std::string& path, vb::PathUse use, vb::ListPath* list) override;
  vb::Status OpenExisting(const vb::ListPath& path, vb::Access access,
                          std::unique_ptr<vb::File>* file) override;

 private:
  vb::Status Note(const std::string& path, vb::Status status);

  mutable std::mutex mutex_;  // the rules may open a large list on several threads
  std::map<std::string, vb::Status> failures_;  // the first failure of each path tried
};

}  // namespace dictool
