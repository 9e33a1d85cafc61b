// Names of this host under which something other than a regular file stands (devices, pipes,
// FIFOs), one table per backend.
#pragma once

#include <string>
#include <vector>

#include "scratch.h"

namespace vb::test {

struct SpecialPath {
  std::string label;
  std::string path;
};

// The special names of this host; those that need making are made in `dir`.
std::vector<SpecialPath> SpecialPaths(const ScratchDir& dir);

}  // namespace vb::test
