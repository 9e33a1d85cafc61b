// The installed main list elsewhere than on Windows: the installed tree keeps the lists in
// share/verbarium beside bin/, wherever the tree was installed (/usr, /usr/local, a home folder).
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "installed_list.h"

namespace vb {
namespace {

// The folder above the running program's (/usr for /usr/bin/dictool); "" when the system does
// not tell.
std::string InstallPrefix() {
  std::vector<char> path(4096);
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return "";
  std::string exe(path.data(), static_cast<size_t>(n));
  for (int up = 0; up < 2; ++up) {
    const size_t cut = exe.find_last_of('/');
    if (cut == std::string::npos) return "";
    exe.resize(cut);
  }
  return exe;
}

}  // namespace

std::string InstalledMainList() noexcept {
  try {
    const std::string list = InstallPrefix() + "/share/verbarium/" + kInstalledMainListName;
    struct stat st {};
    if (stat(list.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    return list;
  } catch (...) {
    return "";
  }
}

std::string InstalledMainListPlace() {
  return std::string("PREFIX/share/verbarium/") + kInstalledMainListName +
         " for the program PREFIX/bin/dictool";
}

}  // namespace vb
