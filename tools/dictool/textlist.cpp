#include "textlist.h"

#include "codepage.h"
#include "utf8.h"
#include "wordlist.h"

namespace vb {
namespace {

// Converts one line; an empty reason means success.
std::string LineToWord(const std::string& line, std::string* word) {
  WideString wide;
  if (!Utf8ToWide(line, &wide)) return "invalid UTF-8";
  *word = WideToAnsi(wide.data(), wide.size());
  if (AnsiToWide(*word) != wide) return "character outside code page 1251";
  if (word->size() > static_cast<size_t>(kMaxWordLength))
    return "word longer than 24 bytes (" + std::to_string(word->size()) + ")";
  return std::string();
}

}  // namespace

std::vector<std::string> WordsFromText(const std::string& text, std::vector<LineError>* errors) {
  std::vector<std::string> words;
  size_t number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::string word;
    std::string reason = LineToWord(line, &word);
    if (reason.empty()) {
      words.push_back(std::move(word));
    } else {
      errors->push_back(LineError{number, std::move(reason)});
    }
  }
  return words;
}

std::string WordToUtf8(const std::string& word) { return WideToUtf8(AnsiToWide(word)); }

}  // namespace vb
