// The installed main list on Windows: the path the installer recorded in the registry.
#include <vector>

#include "codepage.h"
#include "handles.h"
#include "installed_list.h"

namespace vb {

const wchar_t kInstalledListsKey[] = L"SOFTWARE\\Verbarium";
const wchar_t kInstalledMainListValue[] = L"MainDictionary";

namespace {

// The value's text, environment strings expanded for REG_EXPAND_SZ; "" when there is none.
std::wstring ReadText(HKEY key, const wchar_t* name) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0)
    return L"";
  // Room for a terminator the stored value may lack.
  std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
  DWORD read = size;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &read) !=
          ERROR_SUCCESS ||
      read > size)
    return L"";
  std::wstring text(data.data());
  if (type == REG_EXPAND_SZ) {
    const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (needed == 0) return L"";
    std::vector<wchar_t> expanded(needed, L'\0');
    if (ExpandEnvironmentStringsW(text.c_str(), expanded.data(), needed) == 0) return L"";
    text = expanded.data();
  }
  return text;
}

}  // namespace

std::string InstalledMainList() noexcept {
  try {
    UniqueHkey key;
    // The installer is a 64-bit package: a 32-bit library reads the 64-bit view too.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kInstalledListsKey, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY,
                      key.put()) != ERROR_SUCCESS)
      return "";
    const std::wstring path = ReadText(key.get(), kInstalledMainListValue);
    if (path.empty()) return "";
    std::string ansi = WideToAnsi(path.data(), path.size());
    const WideString back = AnsiToWide(ansi);
    if (std::wstring(back.begin(), back.end()) != path) return "";
    return ansi;
  } catch (...) {
    return "";
  }
}

std::string InstalledMainListPlace() {
  return "the list the installer recorded (HKLM\\SOFTWARE\\Verbarium, value MainDictionary)";
}

}  // namespace vb
