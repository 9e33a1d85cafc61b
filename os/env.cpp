/*
 * Decides which paths may reach the system, makes and recognises temporary file names, and lets
 * callers give the Env calls plain string paths. Each string overload resolves its paths, then
 * passes the ListPath forms to the virtual overload of the same name; the first failure is
 * returned and later steps are skipped. TempName and IsTempName must keep to one format, because
 * CheckPath relies on it to let an overlong temporary path through.
 */
#include "env.h"

#include <cstdio>

namespace vb {
namespace {

constexpr size_t kMaxPath = 259;

// Checks the half-open range [from, to), which must hold 1 to 16 digits. Only lower case passes,
// matching what %x prints in TempName.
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
  // The folder with its separator may take at most 258 bytes, so a one-byte list name would still
  // fit in 259.
  if (cut != std::string::npos && cut + 1 < kMaxPath && IsTempName(path.substr(cut + 1)))
    return Status::OK();
  return Status(code::kPathNotFound);
}

std::string TempName(unsigned long process, unsigned serial) {
  char name[32];
  // Process 4660 and serial 10 give "~vb1234-a.tmp". The mask caps the process at 8 digits where
  // long has 64 bits, so the longest name is 3 + 8 + 1 + 8 + 4 = 24 bytes.
  std::snprintf(name, sizeof name, "~vb%lx-%x.tmp", process & 0xFFFFFFFFul, serial);
  return name;
}

bool IsTempName(const std::string& name) {
  const std::string prefix = "~vb", suffix = ".tmp";
  // The minimum is 3 + 3 + 4 = 10 bytes, a digit on each side of the dash; it also keeps the
  // suffix subtraction below from wrapping.
  if (name.size() < prefix.size() + 3 + suffix.size() || name.size() > 24) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  // A second dash would fall into the serial's range and fail the digit check.
  const size_t dash = name.find('-', prefix.size());
  return dash != std::string::npos && IsHexDigits(name, prefix.size(), dash) &&
         IsHexDigits(name, dash + 1, name.size() - suffix.size());
}

Status Env::OpenExisting(const std::string& path, Access access, std::unique_ptr<File>* file) {
  ListPath list;
  Status s = ResolvePath(path, PathUse::kRead, &list);
  return s.ok() ? OpenExisting(list, access, file) : s;
}

Status Env::CreateTemp(const std::string& beside, std::string* tmp_path,
                       std::unique_ptr<File>* file) {
  ListPath list, tmp;
  Status s = ResolvePath(beside, PathUse::kChange, &list);
  if (s.ok()) s = CreateTemp(list, &tmp, file);
  // The caller's string is left untouched on failure.
  if (s.ok()) *tmp_path = tmp.text;
  return s;
}

// The file moved is a temporary one or another plain file: it is renamed itself, not what a
// link there points to.
Status Env::Replace(const std::string& from, const std::string& to) {
  ListPath a, b;
  Status s = ResolvePath(from, PathUse::kRead, &a);
  if (s.ok()) s = ResolvePath(to, PathUse::kChange, &b);
  return s.ok() ? Replace(a, b) : s;
}

Status Env::Publish(const std::string& from, const std::string& to) {
  ListPath a, b;
  Status s = ResolvePath(from, PathUse::kRead, &a);
  if (s.ok()) s = ResolvePath(to, PathUse::kChange, &b);
  return s.ok() ? Publish(a, b) : s;
}

Status Env::Remove(const std::string& path) {
  ListPath list;
  Status s = ResolvePath(path, PathUse::kChange, &list);
  return s.ok() ? Remove(list) : s;
}

Status Env::SameFile(const std::string& a, const std::string& b, bool* same) {
  ListPath pa, pb;
  Status s = ResolvePath(a, PathUse::kRead, &pa);
  if (s.ok()) s = ResolvePath(b, PathUse::kRead, &pb);
  return s.ok() ? SameFile(pa, pb, same) : s;
}

Status Env::LockForUpdate(const std::string& path, std::unique_ptr<UpdateLock>* lock) {
  ListPath list;
  Status s = ResolvePath(path, PathUse::kChange, &list);
  return s.ok() ? LockForUpdate(list, lock) : s;
}

Status Env::TurnName(const std::string& path, std::string* turn) {
  ListPath list;
  Status s = ResolvePath(path, PathUse::kChange, &list);
  return s.ok() ? TurnName(list, turn) : s;
}

}  // namespace vb
