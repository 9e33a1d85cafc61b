// The peers that the benchmark sets the suggestions against, for the benchmark only: Hunspell
// through its library with one of the system's dictionaries (ru_RU, en_US), and Aspell with its
// dictionary of the same language (ru, en) in pipe mode, asked one word at a time. Both take and
// give UTF-8.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class Hunspell;

namespace vb::bench {

class HunspellPeer {
 public:
  // Loads /usr/share/hunspell/NAME.{aff,dic} (NAME ru_RU by default); throws
  // std::runtime_error when they are missing.
  explicit HunspellPeer(const std::string& name = "ru_RU");
  ~HunspellPeer();
  std::vector<std::string> Suggest(const std::string& word);
  bool Knows(const std::string& word);

 private:
  std::unique_ptr<Hunspell> hunspell_;
};

// One `aspell -a -d LANGUAGE --encoding=utf-8` process for the peer's lifetime.
class AspellPipe {
 public:
  // Starts the process and reads its banner; throws std::runtime_error when that fails.
  explicit AspellPipe(const std::string& language = "ru");
  ~AspellPipe();
  AspellPipe(const AspellPipe&) = delete;
  AspellPipe& operator=(const AspellPipe&) = delete;

  // Sends one word and reads the answer up to its closing blank line: the answer's lines.
  std::string Suggest(const std::string& word);
  // Whether Aspell takes the word for a correct one.
  bool Knows(const std::string& word) { return Suggest(word).compare(0, 1, "*") == 0; }

 private:
  pid_t pid_ = -1;
  std::FILE* to_ = nullptr;
  std::FILE* from_ = nullptr;
};

}  // namespace vb::bench
