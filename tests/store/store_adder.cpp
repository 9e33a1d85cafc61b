// Helper program of the concurrency tests: waits until the file `go` exists, then adds the
// words <prefix>0 ... <prefix><count - 1> to the list one at a time.
//   store_adder <list> <go> <prefix> <count>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include "wordlist.h"

int main(int argc, char** argv) {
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
