/*
 * Starts a child with CreateProcessA, ends it with TerminateProcess and keeps its handle until the
 * destructor, so that the exit code can still be asked for after the child has ended; Wait stores
 * that code once and later calls answer from it.
 */
#include <windows.h>

#include <stdexcept>

#include "process.h"

namespace vb::test {
namespace {

// The exit code given to a killed process.
constexpr UINT kKilled = 0xDEAD;

// One argument as the C runtime splits a command line again.
std::string Quote(const std::string& arg) {
  // An empty argument needs the quotes, or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Before a quote the backslashes are doubled and one more escapes the quote: one backslash and
    // a quote become three backslashes and a quote. Before other characters they stay as they are.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out.push_back(c);
  }
  // The closing quote comes next, so trailing backslashes are doubled; otherwise the last one
  // would escape it.
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

}  // namespace

struct Process::State {
  HANDLE process = nullptr;
  bool done = false;
  int code = -1;
};

Process::Process(const std::string& program, const std::vector<std::string>& args)
    : state_(new State) {
  std::string line = Quote(program);
  for (const std::string& a : args) line += " " + Quote(a);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    delete state_;
    throw std::runtime_error("cannot start " + program);
  }
  CloseHandle(info.hThread);
  state_->process = info.hProcess;
}

Process::~Process() {
  if (!state_->done) {
    Kill();
    Wait();
  }
  CloseHandle(state_->process);
  delete state_;
}

void Process::Kill() {
  if (!state_->done) TerminateProcess(state_->process, kKilled);
}

int Process::Wait() {
  if (!state_->done) {
    WaitForSingleObject(state_->process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(state_->process, &code);
    state_->done = true;
    state_->code = code == kKilled ? -1 : static_cast<int>(code);
  }
  return state_->code;
}

}  // namespace vb::test
