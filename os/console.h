// What a command-line program learns from its console: whether standard error is a terminal,
// its arguments as UTF-8 text; and how it reads standard input.
#pragma once

#include <string>
#include <vector>

namespace vb {

// True when standard error is a terminal or console, false when it goes to a file or a pipe.
bool StderrIsTerminal();

// Lets a console window show the UTF-8 text the program writes and deliver what is typed as
// UTF-8. Windows: a console's output (and input) code page is UTF-8 until the program ends,
// and then the one it had. Elsewhere the terminal takes UTF-8 already: nothing to do.
void UseUtf8Console();

// Lets standard input deliver its bytes as they are when it is a file or a pipe. Windows: the
// stream is switched to binary then, so that a UTF-16 text (whose bytes hold 0x1A, where a text
// stream ends) or a list arrives whole, its CR LF pairs kept; from a console it stays a text
// stream, which a typed Ctrl-Z ends. Elsewhere streams are bytes already: nothing to do.
void UseBinaryStdin();

// The program's arguments after the program name, as UTF-8. POSIX: argv as it is (the
// terminal's text). Windows: the wide command line, which keeps characters that the ANSI argv
// has already turned into '?'; argv converted from the ANSI code page if that fails.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace vb
