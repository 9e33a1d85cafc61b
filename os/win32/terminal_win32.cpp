#include <windows.h>

#include "terminal.h"

namespace vb {

// A console handle has a console mode; a file or a pipe has none.
bool StderrIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace vb
