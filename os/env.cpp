#include "env.h"

#include <cstdio>

namespace vb {
namespace {

constexpr size_t kMaxPath = 259;

bool IsHexDigits(const std::string& text, size_t from, size_t to) {
  if (from >= to || to - from > 16) return false;
  for (size_t i = from; i < to; ++i) {
    const char c = text[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

Status CheckPath(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return Status(code::kPathNotFound);
  if (path.size() <= kMaxPath) return Status::OK();
  // A temporary file beside a list near the limit: the folder leaves room for a list's name.
  const size_t cut = path.find_last_of("/\\:");
  if (cut != std::string::npos && cut + 1 < kMaxPath && IsTempName(path.substr(cut + 1)))
    return Status::OK();
  return Status(code::kPathNotFound);
}

std::string TempName(unsigned long process, unsigned serial) {
  char name[32];
  std::snprintf(name, sizeof name, "~vb%lx-%x.tmp", process & 0xFFFFFFFFul, serial);
  return name;
}

bool IsTempName(const std::string& name) {
  const std::string prefix = "~vb", suffix = ".tmp";
  if (name.size() < prefix.size() + 3 + suffix.size() || name.size() > 24) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  const size_t dash = name.find('-', prefix.size());
  return dash != std::string::npos && IsHexDigits(name, prefix.size(), dash) &&
         IsHexDigits(name, dash + 1, name.size() - suffix.size());
}

Status CheckPaths(const std::string& a, const std::string& b) {
  Status s = CheckPath(a);
  return s.ok() ? CheckPath(b) : s;
}

}  // namespace vb
