#include "special_paths.h"

namespace vb::test {

std::vector<SpecialPath> SpecialPaths(const ScratchDir& dir) {
  return {{"serial port", "COM1"},
          {"serial port with a colon", "COM1:"},
          {"printer port", "lpt9"},
          {"auxiliary device", "AUX"},
          {"null device", "NUL"},
          {"device with an extension", "nul.dic"},
          {"device in a folder", dir.Path("com1.dic")},
          {"device with trailing spaces", dir.Path("aux  .dic")},
          {"console", "CONOUT$"},
          {"pipe", "\\\\.\\PIPE\\x"},
          {"device namespace", "\\\\.\\C:"},
          {"long form of a device", "\\\\?\\COM1"}};
}

}  // namespace vb::test
