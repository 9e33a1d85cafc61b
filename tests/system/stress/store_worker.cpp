// The other processes of the multi-process suites: one store step, or a run of them, on the
// lists named on the command line.
//   store_worker <go> insert <list> <word>          one insertion (killed mid-way by the kill
//   suite) store_worker <go> remove <list> <word>          one removal store_worker <go> merge
//   <target> <source>       one merge store_worker <go> add <list> <prefix> <count>   inserts
//   <prefix>0 ... <prefix><count - 1> store_worker <go> drop <list> <prefix> <count>  removes them
//   again store_worker <go> merges <target> <source> <stop>  merges until the file <stop> exists,
//   then
//                                                      once more
//   store_worker <go> read <list> <word> <stop> <out>  looks <word> up until <stop> exists, then
//                                                      writes "<look-ups> <misses>" to <out>
// Each makes the file <go>.ready, then waits until the file <go> exists ("-": starts at once).
// Exit code 0; 3 when a step answered otherwise than the suite expects; 1 on a failure.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "wordlist.h"

namespace {

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

int Unexpected(const std::string& what) {
  std::fprintf(stderr, "store_worker: %s\n", what.c_str());
  return 3;
}

int Run(int argc, char** argv) {
  const std::string mode = argv[2];
  auto arg = [&](int i) { return std::string(i < argc ? argv[i] : ""); };
  if (mode == "insert") return vb::InsertWord(arg(4), arg(3)) ? 0 : Unexpected("already there");
  if (mode == "remove") return vb::RemoveWord(arg(4), arg(3), false) ? 0 : Unexpected("not there");
  if (mode == "merge") return vb::MergeWordList(arg(3), arg(4)) ? 0 : Unexpected("no source");
  if (mode == "add" || mode == "drop") {
    const int count = std::atoi(arg(5).c_str());
    for (int i = 0; i < count; ++i) {
      const std::string word = arg(4) + std::to_string(i);
      const bool done =
          mode == "add" ? vb::InsertWord(word, arg(3)) : vb::RemoveWord(word, arg(3), false);
      if (!done) return Unexpected(mode + " " + word);
    }
    return 0;
  }
  if (mode == "merges") {
    while (!Exists(arg(5))) {
      vb::MergeWordList(arg(3), arg(4));
      Pause();
    }
    vb::MergeWordList(arg(3), arg(4));
    return 0;
  }
  if (mode == "read") {
    long long lookups = 0, misses = 0;
    while (!Exists(arg(5))) {
      ++lookups;
      if (!vb::FindWord(arg(4), arg(3), false)) ++misses;
    }
    std::ofstream(arg(6)) << lookups << " " << misses << "\n";
    return 0;
  }
  std::fprintf(stderr, "store_worker: unknown mode %s\n", mode.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: store_worker <go> <mode> <list> <arguments...>\n");
    return 2;
  }
  const std::string go = argv[1];
  if (go != "-") {
    std::ofstream(go + ".ready").put('\n');
    while (!Exists(go)) Pause();
  }
  try {
    return Run(argc, argv);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "store_worker: %s\n", failure.what());
    return 1;
  }
}
