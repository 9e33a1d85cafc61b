#include "words.h"

#include "utf8.h"

namespace vb {
namespace {

bool IsWordChar(char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  return c >= 0x400 && c <= 0x4FF;
}

bool IsJoiner(char32_t c) { return c == '-' || c == '\'' || c == 0x2019; }

}  // namespace

size_t SplitWords(const std::string& text, std::vector<TextWord>* words) {
  words->clear();
  size_t bad_line = 0;
  size_t line = 1, column = 0;
  bool in_word = false;
  size_t pending_joiner = std::string::npos;  // byte offset of a joiner after a word character
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const char32_t c = NextUtf8Char(text, &i);
    ++column;
    if (c == kInvalidUtf8 && bad_line == 0) bad_line = line;
    if (IsWordChar(c)) {
      if (!in_word) {
        words->push_back(TextWord{std::string(), line, column});
        in_word = true;
      } else if (pending_joiner != std::string::npos) {
        words->back().text += text.substr(pending_joiner, start - pending_joiner);
      }
      pending_joiner = std::string::npos;
      words->back().text += text.substr(start, i - start);
      continue;
    }
    if (in_word && pending_joiner == std::string::npos && IsJoiner(c)) {
      pending_joiner = start;
      continue;
    }
    in_word = false;
    pending_joiner = std::string::npos;
    if (c == '\n') {
      ++line;
      column = 0;
    }
  }
  return bad_line;
}

}  // namespace vb
