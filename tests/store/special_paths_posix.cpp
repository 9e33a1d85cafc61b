#include <sys/stat.h>

#include "special_paths.h"

namespace vb::test {

std::vector<SpecialPath> SpecialPaths(const ScratchDir& dir) {
  const std::string fifo = dir.Path("fifo.dic");  // opening it for reading alone would block
  mkfifo(fifo.c_str(), 0666);
  return {{"FIFO", fifo},
          {"null device", "/dev/null"},
          {"zero device", "/dev/zero"},
          {"terminal", "/dev/tty"},
          {"random device", "/dev/urandom"}};
}

}  // namespace vb::test
