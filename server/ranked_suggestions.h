// Ranked suggestions: the stored words that a writer most likely meant by a word, best first.
// Single-byte text in the ANSI code page (code page 1251 for Russian).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "env.h"

namespace vb {

// At most `max_count` answers for `word` from the lists at `paths`, best first. The candidates:
// - every word that one edit (a letter replaced, two neighbours swapped, a letter left out, a
//   letter added) turns into `word`, and, when `word` has at least five characters, every word
//   of two;
// - where a list has its rank file beside it (rank_file.h) made from the list as it is now: the
//   words that sound as `word` does (SoundKey), however far apart they are written, and the
//   commonest few whose key is that of `word` with one sound but the first left out; one made for
//   another state of the list is made again (RefreshRankFile) and the list read once more;
// - when `word` has three or four characters, the words of its characters in another order
//   that the lists hold (tyhe: they), which are more than the one edit such a word gets;
// - when `word` is an English verb's past made regular (teached: IrregularPastsOf), its
//   irregular past and participle, where the lists hold them and not `word` as written;
// - `word` as two words that the lists hold, run together (SplitsOf): one answer each, the two
//   joined by a space or a hyphen ("a lot", "где-то").
// They are ranked by what the slip costs (TypingCost; less for a word alike in sound, and a
// run-together pair as about a plain edit), plus, with a rank file that knows it, how rare the
// word is (of a pair, its rarer part): the prices of suggestion_prices.h; at equal price a word
// before two run together, then byte order. An answer given by several lists comes once.
//
// Case: a word whose first letter is a capital is looked for with that letter lowered, and
// every answer gets its first letter raised; a word of at least two letters, all of them
// capitals, is looked for in lower case, and every answer is raised whole (SystemUpper). For
// both, a stored word's first letter is compared lowered, so that a name the lists hold
// capitalised is found too; the later letters of a stored word are compared as stored, so a
// word the lists hold in capitals only (an abbreviation) is not found by its lowered form. A
// word in lower case is compared with the words as stored: a name stored capitalised is one
// cheap edit away and comes as stored.
//
// A word that a list holds as written (or, capitalised, in its lowered form) is the first
// answer, and the near words follow: a script tells a correct word by the first answer and
// still gets the near ones, as a real word can be the wrong one. An empty word, a max_count of
// 0, and a word longer than kLongestQuery (typing_cost.h) characters, which no word of a list can
// be two edits from, give no answer and open no list. A character outside the code page arrives as
// '?', an ordinary character that only a stored '?' matches.
//
// Each list is opened once (for reading only) and read once, all of its records, by the scan of
// the store (CollectEditMatches), and looked up on the same file for the other orders of a short
// word, an irregular past and the parts of a run-together one (FindWords); its rank file is
// opened once too, and only its header, the entries of the query's sound key and of the keys one
// sound short of it, and the commonness of the candidates and of a run-together pair's parts are
// read. A list that cannot be opened adds nothing, a rank file that cannot be read, or that does
// not belong to its list and cannot be made again, is passed over. Throws Failure when a list's
// size cannot be learnt or its close fails; a failed read ends that list's scan and keeps what its
// records before gave.
std::vector<std::string> RankedSuggestions(const std::string& word,
                                           const std::vector<std::string>& paths, size_t max_count,
                                           Env& env);

}  // namespace vb
