#include "textlist.h"

#include "codepage.h"
#include "utf8.h"
#include "wordlist.h"

namespace vb {
namespace {

bool Fault(WordFault fault, std::string reason, WordFault* fault_out, std::string* reason_out) {
  *fault_out = fault;
  *reason_out = std::move(reason);
  return false;
}

}  // namespace

bool WordFromUtf8(const std::string& utf8, std::string* word, WordFault* fault,
                  std::string* reason) {
  WideString wide;
  if (!Utf8ToWide(utf8, &wide))
    return Fault(WordFault::kInvalidUtf8, "invalid UTF-8", fault, reason);
  *word = WideToAnsi(wide.data(), wide.size());
  if (AnsiToWide(*word) != wide)
    return Fault(WordFault::kOutsideCodePage, "character outside code page 1251", fault, reason);
  if (word->size() > static_cast<size_t>(kMaxWordLength)) {
    return Fault(WordFault::kTooLong,
                 "word longer than 24 bytes (" + std::to_string(word->size()) + ")", fault, reason);
  }
  return true;
}

std::vector<std::string> WordsFromText(const std::string& text, std::vector<LineError>* errors,
                                       const std::function<void(size_t)>& progress) {
  std::vector<std::string> words;
  size_t number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (progress && number % 65536 == 0) progress(number);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::string word, reason;
    WordFault fault;
    if (WordFromUtf8(line, &word, &fault, &reason)) {
      words.push_back(std::move(word));
    } else {
      errors->push_back(LineError{number, fault, std::move(reason), std::move(line)});
    }
  }
  return words;
}

std::string WordToUtf8(const std::string& word) { return WideToUtf8(AnsiToWide(word)); }

}  // namespace vb
