// Shared pieces of the multi-process suites.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "process.h"
#include "scratch.h"

namespace vb::test {

// True when the suites run with their full counts (VB_STRESS=full).
bool FullRun();
// `full` for a full run, else `brief`.
int Count(int full, int brief);

// Starts the worker program with `args` (see store_worker.cpp).
std::unique_ptr<Process> StartWorker(const std::vector<std::string>& args);

// A worker that waits for its go: started, ready, then let go by Go().
class Waiting {
 public:
  Waiting(const ScratchDir& dir, const std::string& name, std::vector<std::string> args);
  // Waits until the worker is ready, then lets it go.
  void Go();
  Process& process() { return *process_; }

 private:
  std::string go_;
  std::unique_ptr<Process> process_;
};

// The number of temporary files of the store in `folder`.
int TempFiles(const std::string& folder);

// Sleeps for `duration`.
void Sleep(std::chrono::microseconds duration);

}  // namespace vb::test
