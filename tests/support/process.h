// Child processes for the multi-process suites: start one, kill it abruptly, wait for it.
// One implementation per host (process_posix.cpp, process_win32.cpp).
#pragma once

#include <string>
#include <vector>

namespace vb::test {

class Process {
 public:
  // Starts `program` with `args`. Throws std::runtime_error when it cannot be started.
  Process(const std::string& program, const std::vector<std::string>& args);
  // Kills the process if it still runs, and waits for it.
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Ends the process at once, wherever it is: SIGKILL on POSIX, TerminateProcess on Windows.
  // No code of the process runs any more; what it wrote to files stays.
  void Kill();
  // Waits for the process to end; its exit code, or -1 when it was killed.
  int Wait();

 private:
  struct State;
  State* state_;
};

}  // namespace vb::test
