// Helper program of the concurrency tests: waits until the file `go` exists, then adds the
// words <prefix>0 ... <prefix><count - 1> to the list one at a time.
//   store_adder <list> <go> <prefix> <count>
// Or takes the turn of the list's folder, makes the file `held` and dies holding it (exit
// code 3, no clean-up of any kind).
//   store_adder <list> <held> --die-holding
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

int DieHolding(const std::string& list, const std::string& held) {
  std::unique_ptr<vb::UpdateLock> lock;
  if (!vb::Env::Default().LockForUpdate(list, &lock).ok()) return 1;
  std::FILE* f = std::fopen(held.c_str(), "w");
  if (!f || std::fclose(f) != 0) return 1;
  std::_Exit(3);
}

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[3]) == "--die-holding") return DieHolding(argv[1], argv[2]);
  if (argc != 5) {
    std::fprintf(stderr, "usage: store_adder <list> <go> <prefix> <count>\n");
    return 2;
  }
  const std::string list = argv[1], go = argv[2], prefix = argv[3];
  const int count = std::atoi(argv[4]);
  while (!std::filesystem::exists(go)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
