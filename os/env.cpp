#include "env.h"

namespace vb {

Status CheckPath(const std::string& path) {
  constexpr size_t kMaxPath = 259;
  if (path.empty() || path.size() > kMaxPath || path.find('\0') != std::string::npos)
    return Status(code::kPathNotFound);
  return Status::OK();
}

Status CheckPaths(const std::string& a, const std::string& b) {
  Status s = CheckPath(a);
  return s.ok() ? CheckPath(b) : s;
}

}  // namespace vb
