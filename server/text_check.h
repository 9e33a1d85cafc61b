// A whole text checked in one call: the words of a UTF-16 text that the lists do not hold, with
// each list opened once for the text and its words looked up together (FindWords).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "codepage.h"
#include "env.h"
#include "text_words.h"

namespace vb {

// One word of the text that the lists do not hold: its text as it stands there, and where
// (SplitTextWords: Mid(text, start, length) is the word).
struct TextMiss {
  WideString word;
  size_t start;
  size_t length;
};

// The words of `text` (SplitTextWords; `length` code units) that neither the list `main` nor,
// in order, one of `customs` holds, in text order, every occurrence. The walk over `customs`
// ends at the first path of fewer than 2 characters (ConsultedLists), as ListsHold's does. A
// word is looked up in its LookupForm ("моло́ко" as "молоко", "кто‑то" as "кто-то"), and also
// as written when that differs and code page 1251 holds it exactly; the miss reports it as
// written. A word counts as found when:
// - it is digits only;
// - it holds a hyphen and each of its parts between the hyphens counts as found by these rules
//   ("по-другому", "из-за", "1990-х"), or the whole does;
// - it is all capitals (a capital letter and no small one, by the system's casing) and a list
//   holds it as written, in small letters, or with only its first letter capital ("МОСКВА" is
//   found through "москва" or "Москва");
// - ListsHold(word, main, customs, ignore_case) finds it, with its capital rule: so a word that
//   CheckSpelling finds with the same lists and flag is never reported.
// A word is looked up in code page 1251 (the system's ANSI code page); one holding a character
// that the code page cannot represent exactly ("café", "naïve") cannot be in a list and is
// reported; so is a word longer than 24 bytes, which no record can hold, unless it is
// hyphenated and found through its parts. The same forms of a word are looked up once however often
// it stands in the text. Like ListsHold it never throws for a file step: a list that cannot be
// opened, sized or read holds nothing (FindWords). std::bad_alloc passes.
std::vector<TextMiss> CheckText(const OLECHAR* text, size_t length, const std::string& main,
                                const std::vector<std::string>& customs, bool ignore_case,
                                Env& env);
inline std::vector<TextMiss> CheckText(const WideString& text, const std::string& main,
                                       const std::vector<std::string>& customs, bool ignore_case,
                                       Env& env) {
  return CheckText(text.data(), text.size(), main, customs, ignore_case, env);
}

}  // namespace vb
