// Helper program of the concurrency tests: waits until the file `go` exists, then adds the
// words <prefix>0 ... <prefix><count - 1> to the list one at a time.
//   store_adder <list> <go> <prefix> <count>
// Or takes the turn of the list's folder, makes the file `held`, and then dies holding it (exit
// code 3, no clean-up of any kind) or lets it go once the file `release` exists.
//   store_adder <list> <held> --die-holding
//   store_adder <list> <held> --hold-until <release>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "env.h"
#include "wordlist.h"

void WaitFor(const std::string& file) {
  while (!std::filesystem::exists(file)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int Hold(const std::string& list, const std::string& held, const char* release) {
  std::unique_ptr<vb::UpdateLock> lock;
  if (!vb::Env::Default().LockForUpdate(list, &lock).ok()) return 1;
  std::FILE* f = std::fopen(held.c_str(), "w");
  if (!f || std::fclose(f) != 0) return 1;
  if (!release) std::_Exit(3);
  WaitFor(release);
  return 0;
}

int main(int argc, char** argv) {
  const std::string mode = argc > 3 ? argv[3] : "";
  if (argc == 4 && mode == "--die-holding") return Hold(argv[1], argv[2], nullptr);
  if (argc == 5 && mode == "--hold-until") return Hold(argv[1], argv[2], argv[4]);
  if (argc != 5) {
    std::fprintf(stderr, "usage: store_adder <list> <go> <prefix> <count>\n");
    return 2;
  }
  const std::string list = argv[1], go = argv[2], prefix = argv[3];
  const int count = std::atoi(argv[4]);
  WaitFor(go);
  try {
    for (int i = 0; i < count; ++i) {
      if (!vb::InsertWord(prefix + std::to_string(i), list)) {
        std::fprintf(stderr, "store_adder: %s%d was already there\n", prefix.c_str(), i);
        return 1;
      }
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "store_adder: %s\n", failure.what());
    return 1;
  }
  return 0;
}
