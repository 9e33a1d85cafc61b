// Where the installer recorded the word lists it installed. Windows-only code.
#pragma once

#include <string>

namespace vb {

// The registry key, under HKEY_LOCAL_MACHINE in the 64-bit view (the one view on 32-bit
// Windows), and its value that names the installed main list's full path. The installer writes
// it when the list's feature is installed and removes it with the list.
extern const wchar_t kInstalledListsKey[];
extern const wchar_t kInstalledMainListValue[];

// The installed main list's path in the ANSI code page, as the MainDictionary property holds
// it; "" when no list is recorded, the value is not text, or the path has a character that code
// page cannot hold (it would name another file). Reads the registry on every call, so that an
// object made after the list was installed or removed sees it. Never throws.
std::string InstalledMainList() noexcept;

}  // namespace vb
