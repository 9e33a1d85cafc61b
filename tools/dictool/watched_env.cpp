#include "watched_env.h"

namespace dictool {

vb::Status WatchedEnv::OpenFailure(const std::string& path) const {
  const std::lock_guard<std::mutex> hold(mutex_);
  const auto found = failures_.find(path);
  return found == failures_.end() ? vb::Status::OK() : found->second;
}

vb::Status WatchedEnv::Note(const std::string& path, vb::Status status) {
  const std::lock_guard<std::mutex> hold(mutex_);
  if (!status.ok()) failures_.emplace(path, status);  // the first failure stays
  return status;
}

vb::Status WatchedEnv::ResolvePath(const std::string& path, vb::PathUse use, vb::ListPath* list) {
  const vb::Status s = EnvWrapper::ResolvePath(path, use, list);
  // Resolving for another use leaves no trace in either record.
  return use == vb::PathUse::kRead ? Note(path, s) : s;
}

vb::Status WatchedEnv::OpenExisting(const vb::ListPath& path, vb::Access access,
                                    std::unique_ptr<vb::File>* file) {
  return Note(path.text, EnvWrapper::OpenExisting(path, access, file));
}

}  // namespace dictool
