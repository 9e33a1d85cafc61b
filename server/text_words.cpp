#include "text_words.h"

namespace vb {

bool IsWordChar(char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  return c >= 0x400 && c <= 0x4FF;
}

bool IsWordJoiner(char32_t c) { return c == '-' || c == '\'' || c == 0x2019; }

std::vector<TextSpan> SplitTextWords(const OLECHAR* text, size_t length) {
  std::vector<TextSpan> words;
  if (text == nullptr) return words;
  // Every word character lies below U+FFFF, so each is one code unit and a surrogate, paired
  // or not, is simply a separator.
  size_t i = 0;
  while (i < length) {
    if (!IsWordChar(static_cast<char16_t>(text[i]))) {
      ++i;
      continue;
    }
    const size_t start = i;
    ++i;
    while (i < length) {
      const char16_t c = static_cast<char16_t>(text[i]);
      if (IsWordChar(c)) {
        ++i;
      } else if (IsWordJoiner(c) && i + 1 < length &&
                 IsWordChar(static_cast<char16_t>(text[i + 1]))) {
        i += 2;
      } else {
        break;
      }
    }
    words.push_back(TextSpan{start + 1, i - start});
  }
  return words;
}

}  // namespace vb
