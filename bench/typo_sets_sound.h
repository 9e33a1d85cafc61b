// Misspellings of a writer who spells by ear or runs words together, for the suggestion bench:
// made from rules of how each language is spoken, never from a set of real misspellings, so
// that the bench does not favour the confusions a ranking learnt from one.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace vb::bench {

// `word` (small letters, code page 1251) as a writer who hears it might spell it: one or, in a
// word of at least six letters now and then, two of the rewrites of the language ("ru", "en"),
// each drawn first by rule, then by place, so that a rule with many places ("o" for "a") does
// not crowd out the rarer ones. English: ph/f, hard c/k, soft c/s, ie/ei, -tion/-sion/-shun,
// -ough, silent letters, the endings that sound alike (-able/-ible, -ance/-ence, -er/-or,
// -le/-el), an unstressed vowel for another, a double letter single and a single one doubled.
// Russian: unstressed о/а, е/и/я, voiced and voiceless pairs at the end and before a consonant,
// тс/ц, -тся/-ться, сч/щ, silent consonants (стн, здн, вств, лнц, рдц) left out or added, ь
// left out or added, ы and ю after a hissing letter, a double letter single and a single
// consonant doubled. False when no rewrite fits the word; then *typed is unchanged.
bool SpellByEar(const std::string& word, const std::string& language, std::mt19937& random,
                std::string* typed);

// Two words written as one: a short word of the language (a preposition, a particle, a
// pronoun) before `word`, or a particle after it, joined; *intended gets the two with the space
// or hyphen that the language writes between them ("в общем", "где-то", "a lot"). The short
// words are the language's own, listed in typo_sets_sound.cpp; a word with its particle
// after a hyphen is drawn from the words that take one (где, кто, как; none in English). False
// when `is_listed` (whether the list holds a word) lacks a part; then nothing is written.
bool RunTogether(const std::string& word, const std::string& language, std::mt19937& random,
                 const std::function<bool(const std::string&)>& is_listed, std::string* typed,
                 std::string* intended);

// The short words that RunTogether joins, in code page 1251: those written before a word, after
// one with a space, after one with a hyphen, and the words that take one of the last.
struct ShortWords {
  std::vector<std::string> before, after, after_hyphen, hyphen_heads;
};
const ShortWords& ShortWordsOf(const std::string& language);

}  // namespace vb::bench
