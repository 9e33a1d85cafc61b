#include <unistd.h>

#include "console.h"

namespace vb {

bool StderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void UseUtf8Console() {}

void UseBinaryStdin() {}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  // Skips argv[0]; an argc of 0 gives an empty list.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace vb
