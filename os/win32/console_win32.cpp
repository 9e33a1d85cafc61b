// The console's state and the wide command line on Windows.
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "codepage.h"
#include "console.h"

namespace vb {
namespace {

// Switches an attached console to UTF-8 once, puts its former code pages back at exit, and
// delivers the command line as UTF-8 taken from the wide original. The two saved pages link the
// switch to the exit handler: zero means that page was not changed and is left alone.
UINT console_code_page = 0, console_input_code_page = 0;

void RestoreConsole() {
  if (console_code_page != 0) SetConsoleOutputCP(console_code_page);
  if (console_input_code_page != 0) SetConsoleCP(console_input_code_page);
}

bool IsConsole(DWORD stream) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

std::string ToUtf8(const wchar_t* text, int length) {
  if (length <= 0) return std::string();
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, &out[0], bytes, nullptr, nullptr);
  return out;
}

}  // namespace

// A console handle has a console mode; a file or a pipe has none.
bool StderrIsTerminal() { return IsConsole(STD_ERROR_HANDLE); }

void UseUtf8Console() {
  static bool done = false;
  if (done) return;
  done = true;
  // Output and error share one output page, so it is switched even when one of them is redirected
  // to a file.
  if (IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE)) {
    const UINT page = GetConsoleOutputCP();
    if (page != 0 && SetConsoleOutputCP(CP_UTF8)) console_code_page = page;
  }
  if (IsConsole(STD_INPUT_HANDLE)) {
    const UINT page = GetConsoleCP();
    if (page != 0 && SetConsoleCP(CP_UTF8)) console_input_code_page = page;
  }
  // The console can outlive the program, so a switched page would otherwise stay in force for the
  // shell.
  if (console_code_page != 0 || console_input_code_page != 0) std::atexit(RestoreConsole);
}

void UseBinaryStdin() {
  if (!IsConsole(STD_INPUT_HANDLE)) _setmode(_fileno(stdin), _O_BINARY);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // The wide split is used only when it agrees with argc; otherwise the ANSI arguments are
  // converted. Both loops skip the program name, so argc 3 yields two strings.
  if (wide != nullptr && count == argc) {
    for (int i = 1; i < count; ++i) args.push_back(ToUtf8(wide[i], lstrlenW(wide[i])));
  } else {
    for (int i = 1; i < argc; ++i) {
      const WideString text = AnsiToWide(argv[i]);
      args.push_back(
          ToUtf8(reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size())));
    }
  }
  if (wide != nullptr) LocalFree(wide);
  return args;
}

}  // namespace vb
