#include "words.h"

namespace vb {
namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the character at text[*i] and moves *i past it; kInvalid for a malformed sequence
// (then *i moves one byte).
char32_t NextChar(const std::string& text, size_t* i) {
  const unsigned char lead = static_cast<unsigned char>(text[*i]);
  size_t extra;
  char32_t cp, min;
  if (lead < 0x80) {
    ++*i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    ++*i;
    return kInvalid;
  }
  if (text.size() - *i - 1 < extra) {
    ++*i;
    return kInvalid;
  }
  for (size_t k = 1; k <= extra; ++k) {
    const unsigned char c = static_cast<unsigned char>(text[*i + k]);
    if ((c & 0xC0) != 0x80) {
      ++*i;
      return kInvalid;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++*i;
    return kInvalid;
  }
  *i += extra + 1;
  return cp;
}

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
    const char32_t c = NextChar(text, &i);
    ++column;
    if (c == kInvalid && bad_line == 0) bad_line = line;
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
