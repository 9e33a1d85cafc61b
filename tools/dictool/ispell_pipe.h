// The ispell pipe (ispell_pipe.cpp): `dictool ispell -a ...`, or `dictool -a ...` as editors call
// an ispell-compatible program.
#pragma once

#include <string>

#include "cli.h"

namespace dictool {

// True when the tool's first argument is an option of ispell's rather than a command ("-a",
// "-l", "-v", "-d", ...): everything but a long option and -h.
bool IsIspellCall(const std::string& first);

int RunIspell(Args& args);

}  // namespace dictool
