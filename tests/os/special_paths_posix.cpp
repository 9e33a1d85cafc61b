#include <sys/stat.h>

#include "special_paths.h"

namespace vb::test {

std::vector<SpecialPath> SpecialPaths(const ScratchDir& dir) {
  const std::string fifo = dir.Path("fifo.dic");  // opening it for reading alone would block
  mkfifo(fifo.c_str(), 0666);
  std::vector<SpecialPath> paths = {{"FIFO", fifo},
                                    {"null device", "/dev/null"},
                                    {"zero device", "/dev/zero"},
                                    {"terminal", "/dev/tty"},
                                    {"random device", "/dev/urandom"}};
  // A device this host lacks is left out: its name would be a missing list.
  std::vector<SpecialPath> present;
  for (const SpecialPath& p : paths) {
    struct stat st;
    if (stat(p.path.c_str(), &st) == 0) present.push_back(p);
  }
  return present;
}

}  // namespace vb::test
