// The words of a running text, as the spelling object and the word-list tool split it, and the
// form each is looked up in.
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
// Ё/ё among them). The marks of real texts belong to it as they are written:
// - a combining mark (U+0300..U+036F: a stress mark U+0301, a decomposed ё's U+0308) right
//   after one of its characters: "моло́ко", "вода́";
// - between two of its characters: a soft hyphen (U+00AD), a zero-width non-joiner or joiner
//   (U+200C, U+200D), a word joiner (U+2060), a zero-width no-break space (U+FEFF), any number
//   of them, and among them at most one joiner: a hyphen ('-', U+2010, U+2011 the non-breaking
//   hyphen) or an apostrophe (', U+2019, U+02BC): "кто-то", "don't", "м’ясо".
// Anywhere else such a character separates words, as every other code unit does: the zero-width
// space U+200B (a place to break a line, as a space is), a character above U+FFFF (a surrogate
// pair) and an unpaired surrogate are never part of a word. `length` code units from `text`
// (embedded zeros included; a null pointer with length 0 gives no word).
std::vector<TextSpan> SplitTextWords(const OLECHAR* text, size_t length);
inline std::vector<TextSpan> SplitTextWords(const WideString& text) {
  return SplitTextWords(text.data(), text.size());
}

// A word of SplitTextWords (`length` code units at `word`) as it is looked up: without the
// marks that only shape its writing (the soft hyphen and the zero-width characters above, and
// after a Cyrillic letter the stress marks U+0301 and U+0300), each hyphen as '-' and each
// apostrophe as '\'', and a Cyrillic letter followed by the mark that makes another letter of
// code page 1251 as that letter (е/Е, і/І with U+0308: ё, ї; и/И, у/У with U+0306: й, ў; г/Г,
// к/К with U+0301: ѓ, ќ). Any other combining mark stays, so such a word ("cafe" with U+0301
// after its "e") holds a character that no list can, as "café" does.
WideString LookupForm(const OLECHAR* word, size_t length);
inline WideString LookupForm(const WideString& word) {
  return LookupForm(word.data(), word.size());
}

// True for a character of a word, and for a joiner (a hyphen or an apostrophe) between two.
bool IsWordChar(char32_t c);
bool IsWordJoiner(char32_t c);

}  // namespace vb
