#include "env.h"

namespace vb {

Status CheckPath(const std::string& path) {
  constexpr size_t kMaxPath = 259;
  if (path.empty() || path.size() > kMaxPath || path.find('\0') != std::string::npos)
    return Status(code::kPathNotFound);
  return Status::OK();
}

}  // namespace vb
