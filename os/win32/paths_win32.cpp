#include "paths_win32.h"

#include <vector>

#include "env.h"
#include "letter_case.h"

namespace vb {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool EqualNoCase(const std::string& a, const char* b) {
  return EqualsAsciiLowered(a.data(), a.size(), AsciiLower(b));
}

Status ToWide(const std::string& text, PathW* wide) {
  wide->clear();
  if (text.empty()) return Status::OK();
  const int length = static_cast<int>(text.size());
  // The first call only measures. The length is passed explicitly, so `n` counts no terminating
  // null.
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (n <= 0) return LastError();
  wide->resize(static_cast<size_t>(n));
  if (MultiByteToWideChar(CP_ACP, 0, text.data(), length, &(*wide)[0], n) != n) return LastError();
  return Status::OK();
}

}  // namespace

Status LastError() {
  DWORD error = GetLastError();
  return Status(error == 0 ? code::kGeneralFailure : static_cast<int>(error));
}

Status CheckNotDevice(const std::string& path) {
  const Status device(code::kAccessDenied);
  // \\.\PIPE\x, //./COM1, \\?\COM1; a long form of a drive or share path (\\?\C:\x,
  // \\?\UNC\server\x) is a file's.
  if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
      (path[2] == '.' || path[2] == '?') && IsSeparator(path[3])) {
    const std::string rest = path.substr(4);
    const bool drive = rest.size() >= 3 && rest[1] == ':' && IsSeparator(rest[2]);
    const bool share =
        rest.size() >= 4 && EqualNoCase(rest.substr(0, 3), "UNC") && IsSeparator(rest[3]);
    // An accepted long form still goes through the name checks below: `\\?\C:\nul` is refused
    // there.
    if (path[2] == '.' || !(drive || share)) return device;
  }
  if (path.size() >= 4 && IsSeparator(path[0]) && path[1] == '?' && path[2] == '?' &&
      IsSeparator(path[3]))
    return device;
  // The last component ("C:com1" has one after its drive), up to its first dot or colon,
  // without trailing spaces.
  const size_t cut = path.find_last_of("\\/");
  std::string name = path.substr(cut == std::string::npos ? 0 : cut + 1);
  // The drive must go before the cut at a colon, or "C:com1" would leave "C" as its base.
  if (cut == std::string::npos && name.size() >= 2 && name[1] == ':') name.erase(0, 2);
  std::string base = name.substr(0, name.find_first_of(".:"));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (const char* reserved : {"CON", "PRN", "AUX", "NUL"})
    if (EqualNoCase(base, reserved)) return device;
  if (base.size() == 4 && base[3] >= '1' && base[3] <= '9' &&
      (EqualNoCase(base.substr(0, 3), "COM") || EqualNoCase(base.substr(0, 3), "LPT")))
    return device;
  // The console's two names count only as whole names.
  while (!name.empty() && (name.back() == ' ' || name.back() == '.' || name.back() == ':'))
    name.pop_back();
  if (EqualNoCase(name, "CONIN$") || EqualNoCase(name, "CONOUT$")) return device;
  return Status::OK();
}

Status CheckListPath(const std::string& path) {
  Status s = CheckPath(path);
  return s.ok() ? CheckNotDevice(path) : s;
}

Status FullPath(const PathW& wide, PathW* full, size_t* name_at) {
  std::vector<WCHAR> buffer(MAX_PATH);
  for (;;) {
    WCHAR* name_part = nullptr;
    DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(),
                                    &name_part);
    if (length == 0) return LastError();
    // On success the length excludes the null; when the buffer is too small it is the size needed,
    // null included, so it is never below the buffer's size.
    if (length < buffer.size()) {
      full->assign(buffer.data(), length);
      // For `C:\a\b.dic` the offset is 5; `C:\a\` has no last component and gives its length, also
      // 5.
      if (name_at) *name_at = name_part ? static_cast<size_t>(name_part - buffer.data()) : length;
      return Status::OK();
    }
    buffer.resize(length + 1);
  }
}

Status WidePath(const std::string& path, PathW* wide) {
  Status s = ToWide(path, wide);
  if (!s.ok() || wide->size() < MAX_PATH) return s;
  PathW full;
  // The `\\?\` prefix turns off the system's own resolving of relative parts and forward slashes,
  // so this must come first.
  s = FullPath(*wide, &full, nullptr);
  if (s.ok()) *wide = LongForm(full);
  return s;
}

PathW LongForm(const PathW& full) {
  if (full.size() < MAX_PATH) return full;
  if (full.size() >= 2 && full[0] == L'\\' && full[1] == L'\\')
    return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share\...
  return L"\\\\?\\" + full;
}

}  // namespace vb
