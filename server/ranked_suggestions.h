// Ranked suggestions: the stored words that a typist most likely meant by a word, best first.
// Single-byte text in the ANSI code page (code page 1251 for Russian).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "env.h"

namespace vb {

// The cost of the typing edits that turn an intended word into what was typed, in hundredths of
// a plain edit, the cheapest way (adjacent swaps included). What people mistype costs less:
//   a letter for itself in the other case                          10
//   е/ё                                                            15
//   и/й, ь/ъ                                                       30
//   a vowel written for another in an unstressed place
//     (о/а, е/и, е/я, и/я, а/я, е/э, и/ы)                          40
//   a voiced consonant for its voiceless pair (б/п, в/ф, г/к, д/т,
//     ж/ш, з/с)                                                    50
//   a neighbouring key on the ЙЦУКЕН or the QWERTY layout          60
//   any other letter replaced                                     100
//   two neighbours swapped                                         30
//   one of a double left out                                       25
//   ь or ъ left out                                                30
//   any other letter left out                                      35
//   a letter doubled                                               40
//   a letter added beside a neighbouring key of it                 70
//   any other letter added                                        100
// A letter left out or two swapped, the commonest slips of a fast typist, cost less than a
// wrong or an added letter, which hold a choice of letter that they do not.
// Letters are compared through the system's lowering (AnsiLower), so the layouts and pairs hold
// for capitals too.
class TypingCost {
 public:
  TypingCost();
  int operator()(const std::string& typed, const std::string& intended) const;

 private:
  int Replace(unsigned char typed, unsigned char intended) const;
  int Add(unsigned char added, unsigned char before, unsigned char after) const;
  int Drop(unsigned char dropped, unsigned char before, unsigned char after) const;

  unsigned char lower_[256];
};

// At most `max_count` words of the lists at `paths`, best first: every word that one edit (a
// letter replaced, two neighbours swapped, a letter left out, a letter added) turns into
// `word`, or, when no list holds such a word and `word` has at least five characters, every
// word of two edits. They are ranked by TypingCost, ties in byte order, and a word held by
// several lists comes once.
//
// Case: a word whose first letter is a capital is looked for with that letter lowered, and
// every answer gets its first letter raised; a word of at least two letters, all of them
// capitals, is looked for in lower case, and every answer is raised whole (AnsiUpper). For
// both, a stored word's first letter is compared lowered, so that a name the lists hold
// capitalised is found too; the later letters of a stored word are compared as stored, so a
// word the lists hold in capitals only (an abbreviation) is not found by its lowered form. A
// word in lower case is compared with the words as stored: a name stored capitalised is one
// cheap edit away and comes as stored.
//
// A word that a list holds as written (or, capitalised, in its lowered form) is the first
// answer, and the words one edit away follow: a script tells a correct word by the first answer
// and still gets the near ones, as a real word can be the wrong one. An empty word, a
// max_count of 0, and a word longer than 26 characters, which no word of a list (at most 24)
// can be two edits from, give no answer and open no list. A character outside the code page
// arrives as '?', an ordinary character that only a stored '?' matches: the words that
// replacing it turns up are the answers.
//
// Each list is read once, all of its records, by the scan of the store (CollectNearWords); a
// list that cannot be opened adds nothing. Throws Failure when a list's size cannot be learnt or
// its close fails; a failed read ends that list's scan and keeps what its records before gave.
std::vector<std::string> RankedSuggestions(const std::string& word,
                                           const std::vector<std::string>& paths, size_t max_count,
                                           Env& env);

}  // namespace vb
