// Whether a standard stream of the process is a terminal (a console window on Windows), so
// that a program can show progress there and keep redirected output clean.
#pragma once

namespace vb {

// True when standard error is a terminal or console, false when it goes to a file or a pipe.
bool StderrIsTerminal();

}  // namespace vb
