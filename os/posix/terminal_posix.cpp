/*
 * Answers from descriptor 2 itself, so redirecting standard output changes nothing.
 */
#include <unistd.h>

#include "terminal.h"

namespace vb {

bool StderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace vb
