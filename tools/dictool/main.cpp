// dictool: makes and shows word-list files.
//
//   dictool build <list>   reads UTF-8 words from standard input, one a line (a trailing CR is
//                          dropped, blank lines are skipped), and writes them as the list
//                          <list> in code page 1251, sorted in byte order, without duplicates.
//                          A line that cannot be a word is reported with its number; then
//                          nothing is written and the exit code is 1.
//   dictool dump <list>    prints every record's word as UTF-8, one a line, in file order.
//
// The lock file of a folder of lists (Verbarium.lock, in any case of letters) is no list: both
// commands refuse it.
//
// Standard input and output are text streams: on Windows the lines printed end in CR LF, and
// a Ctrl-Z in the input ends it there.
//
// Exit codes: 0 done, 1 bad input or a failed file step, 2 wrong usage.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "env.h"
#include "textlist.h"
#include "wordlist.h"

namespace {

int Usage() {
  std::cerr << "usage: dictool build <list>  (words on standard input, UTF-8, one a line)\n"
               "       dictool dump <list>\n";
  return 2;
}

int Fail(const std::string& path, const vb::Status& s) {
  std::cerr << "dictool: " << path << ": " << s.Message() << "\n";
  return 1;
}

// The folder's lock file, where updaters take turns, under any spelling of its name.
bool IsLockFile(const std::string& path) {
  const size_t cut = path.find_last_of("/\\:");
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  return vb::AsciiLower(name) == vb::AsciiLower(vb::kUpdateLockName);
}

int Build(const std::string& path) {
  const std::string text((std::istreambuf_iterator<char>(std::cin)),
                         std::istreambuf_iterator<char>());
  std::vector<vb::LineError> errors;
  std::vector<std::string> words = vb::WordsFromText(text, &errors);
  if (!errors.empty()) {
    for (const vb::LineError& e : errors)
      std::cerr << "dictool: line " << e.line << ": " << e.reason << "\n";
    std::cerr << "dictool: " << path << " not written\n";
    return 1;
  }
  vb::SortUnique(&words);
  const vb::Status s = vb::WriteWordList(path, words, vb::Env::Default());
  return s.ok() ? 0 : Fail(path, s);
}

int Dump(const std::string& path) {
  std::vector<std::string> words;
  const vb::Status s = vb::ReadWordList(path, &words, vb::Env::Default());
  if (!s.ok()) return Fail(path, s);
  std::string out;
  for (const std::string& word : words) out += vb::WordToUtf8(word) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string command = argv[1];
  if ((command == "build" || command == "dump") && IsLockFile(argv[2])) {
    std::cerr << "dictool: " << argv[2] << ": the folder's lock file, not a word list\n";
    return 1;
  }
  try {
    if (command == "build") return Build(argv[2]);
    if (command == "dump") return Dump(argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "dictool: " << e.what() << "\n";
    return 1;
  }
  return Usage();
}
