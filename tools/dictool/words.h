// The words of a running text, as the word-list tool's `check` finds them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vb {

// One word of a text: its UTF-8 bytes and where it starts (line and column counted from 1; the
// column counts characters, not bytes).
struct TextWord {
  std::string text;
  size_t line;
  size_t column;
};

// Splits UTF-8 text into words. A word is a run of word characters: the digits 0-9, the Latin
// letters (A-Z, a-z and U+00C0..U+024F except the signs U+00D7 and U+00F7) and the Cyrillic
// letters (U+0400..U+04FF, Ё/ё among them). A hyphen '-' or an apostrophe (' or U+2019) that
// stands between two word characters belongs to the word ("кто-то", "don't"); anywhere else it
// separates words, as every other character does. Lines end at '\n'. A byte that does not
// belong to valid UTF-8 counts as one separator character. Returns 0, or the number of the
// first line holding such a byte (the words are delivered either way).
size_t SplitWords(const std::string& text, std::vector<TextWord>* words);

}  // namespace vb
