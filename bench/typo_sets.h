// The misspellings that the suggestion bench asks about: synthetic typos of a list's own words
// (one edit, two edits, spelt by ear, run together) and the real misspellings of bench/typos/.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vb::bench {

enum TypoKind {
  kReplaced,
  kSwapped,
  kLeftOut,
  kAdded,
  kOneEditKinds,  // the kinds above are one edit each
  kByEar = kOneEditKinds,
  kTwoEdits,
  kRunTogether,
  kReal,
  kTypoKinds
};
extern const char* const kTypoKindNames[kTypoKinds];

struct Typo {
  TypoKind kind;
  std::string intended, typed;  // in the list's code page
};

// The small letters of a language's alphabet in code page 1251 ("ru": the 33 Cyrillic, "en":
// the 26 Latin). Throws std::runtime_error for another language.
std::string Alphabet(const std::string& language);

// `per_kind` typos of each synthetic kind, from `seed`, of the words of `list` of at least four
// letters, all of them small letters of the language's Alphabet: one letter replaced by
// another, two different neighbours swapped, a letter left out, a letter added; two of those
// edits at once (of words of five letters or more); the word spelt by ear (SpellByEar); the
// word run together with a short one (RunTogether, whose `intended` is the two words). For the
// edits every letter and position is as likely as any other, so the typos favour no keyboard
// or confusion that a ranking knows of. A typo that `list` (sorted) holds, or that `is_word`
// takes for a word (the peers' dictionaries may hold words that the list lacks), is drawn
// again: it is no misspelling; so is one whose intended word (each of the two, run together)
// `offered` says some suggester cannot offer (the peers' dictionaries lack words of the list).
using WordTest = std::function<bool(const std::string&)>;
std::vector<Typo> MakeTypos(const std::vector<std::string>& list, const std::string& language,
                            size_t per_kind, unsigned seed, const WordTest& is_word,
                            const WordTest& offered);

// UTF-8 text in code page 1251; false when it has a character that the code page lacks.
bool ToCp1251(const std::string& text, std::string* out);

// The pairs of a file of "misspelling<TAB>intended" lines in UTF-8, in code page 1251; a pair
// that code page cannot hold is left out. Throws std::runtime_error when the file is missing.
std::vector<Typo> ReadRealTypos(const std::string& path);

}  // namespace vb::bench
