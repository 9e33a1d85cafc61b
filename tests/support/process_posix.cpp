/*
 * Starts a child with posix_spawn, ends it with SIGKILL and reaps it with waitpid; once done is
 * set the pid may name another process, so Kill and Wait no longer use it.
 */
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>

#include "process.h"

extern char** environ;

namespace vb::test {

struct Process::State {
  pid_t pid = -1;
  bool done = false;
  int code = -1;
};

Process::Process(const std::string& program, const std::vector<std::string>& args)
    : state_(new State) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of all, so all must not grow after this.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&state_->pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    delete state_;
    throw std::runtime_error("cannot start " + program);
  }
}

Process::~Process() {
  if (!state_->done) {
    Kill();
    Wait();
  }
  delete state_;
}

void Process::Kill() {
  if (!state_->done) kill(state_->pid, SIGKILL);
}

int Process::Wait() {
  if (!state_->done) {
    int status = 0;
    // waitpid returns -1 when a signal interrupts it, so the wait is asked for again.
    while (waitpid(state_->pid, &status, 0) < 0) {
    }
    state_->done = true;
    state_->code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return state_->code;
}

}  // namespace vb::test
