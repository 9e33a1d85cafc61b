// The words of a running text, as the spelling object and the word-list tool split it.
#pragma once

#include <cstddef>
#include <vector>

#include "codepage.h"

namespace vb {

// One word of a UTF-16 text: where it starts, counted in UTF-16 code units from 1, and how
// many code units it takes, so that a script's Mid(text, start, length) is the word.
struct TextSpan {
  size_t start;
  size_t length;
};

// A word is a run of word characters: the digits 0-9, the Latin letters (A-Z, a-z and
// U+00C0..U+024F except the signs U+00D7 and U+00F7) and the Cyrillic letters (U+0400..U+04FF,
// Ё/ё among them). A hyphen '-' or an apostrophe (' or U+2019) that stands between two word
// characters belongs to the word ("кто-то", "don't"); anywhere else it separates words, as every
// other code unit does: a character above U+FFFF (a surrogate pair) and an unpaired surrogate
// are never part of a word. `length` code units from `text` (embedded zeros included; a null
// pointer with length 0 gives no word).
std::vector<TextSpan> SplitTextWords(const OLECHAR* text, size_t length);
inline std::vector<TextSpan> SplitTextWords(const WideString& text) {
  return SplitTextWords(text.data(), text.size());
}

// True for a character of a word, for a joiner ('-', '\'', U+2019) between two of them.
bool IsWordChar(char32_t c);
bool IsWordJoiner(char32_t c);

}  // namespace vb
