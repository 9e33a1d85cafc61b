// Where the word lists installed with the programs are: the main list that the second class
// starts with and that the word-list tool takes when it is given none.
#pragma once

#include <string>

namespace vb {

// Windows: the registry key, under HKEY_LOCAL_MACHINE in the 64-bit view (the one view on
// 32-bit Windows), and its value that names the installed main list's full path. The installer
// writes it when the list's feature is installed and removes it with the list.
extern const wchar_t kInstalledListsKey[];
extern const wchar_t kInstalledMainListValue[];

// The file name of the main list that the packages install.
constexpr char kInstalledMainListName[] = "ru_RU.dic";

// The installed main list's path in the ANSI code page, as the MainDictionary property holds
// it; "" when there is none. Read afresh on every call, so that a program started after the list
// was installed or removed sees it. Never throws.
// - Windows: the path the registry value records; "" when no list is recorded, the value is not
//   text, or the path has a character that the code page cannot hold (it would name another
//   file).
// - Elsewhere: share/verbarium/ru_RU.dic beside the folder of the running program
//   (<prefix>/bin/dictool finds <prefix>/share/verbarium/ru_RU.dic) when that file exists.
std::string InstalledMainList() noexcept;

// Where InstalledMainList looks, in words, for a help text.
std::string InstalledMainListPlace();

}  // namespace vb
