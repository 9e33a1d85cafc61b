#include "stress_util.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "env.h"

namespace vb::test {

bool FullRun() {
  const char* mode = std::getenv("VB_STRESS");
  return mode != nullptr && std::string(mode) == "full";
}

int Count(int full, int brief) { return FullRun() ? full : brief; }

std::unique_ptr<Process> StartWorker(const std::vector<std::string>& args) {
  return std::make_unique<Process>(fs::path(VB_STORE_WORKER).make_preferred().string(), args);
}

Waiting::Waiting(const ScratchDir& dir, const std::string& name, std::vector<std::string> args)
    : go_(dir.Path(name)) {
  fs::remove(go_);
  fs::remove(go_ + ".ready");
  args.insert(args.begin(), go_);
  process_ = StartWorker(args);
}

void Waiting::Go() {
  while (!fs::exists(go_ + ".ready")) Sleep(std::chrono::microseconds(500));
  WriteBytes(go_, "");
}

int TempFiles(const std::string& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (IsTempName(entry.path().filename().string())) ++count;
  return count;
}

void Sleep(std::chrono::microseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace vb::test
