// How a word sounds, as a key: words that are spoken alike share it, however many letters apart
// they are written. Single-byte text in code page 1251.
#pragma once

#include <string>

namespace vb {

// The key of `word` (as the system lowers it, SystemLower). A word with a Cyrillic letter is read
// by Russian rules: unstressed о/а and е/и/я written alike, voiced and voiceless pairs alike at
// the end and before a consonant, тс/дс as ц, сч/зч/жч as щ, чт/чн as шт/шн, о after ж, ш, щ, ч
// as ё, the г of an ending -ого/-его as в, silent consonants (стн, здн, вств, лнц, ...) left
// out, ь/ъ left out and double letters as one. Any other word by English rules in
// the spirit of Metaphone: consonants by their sound (ph as f, soft c as s, hard c, k, q and ck
// as k, qu before a vowel as kw, ...), vowels only at the start (y is one after a consonant),
// silent letters (kn, wr, gh, mb) left out, double letters as one. Characters of neither alphabet
// are left out; a word without a letter has the empty key.
std::string SoundKey(const std::string& word);

// The version of SoundKey's rules. A rank file records the version its sound entries were sorted
// by and is made again when it differs (rank_file.h): one sorted by other rules would find
// words by keys that are no longer theirs, and miss those whose key changed. Add one whenever
// SoundKey gives any word another key than before.
constexpr int kSoundKeyVersion = 2;

// Whether a key made by SoundKey holds the vowels of its word (a word read by Russian rules,
// whose key keeps every vowel as one of а, и, у) and not the consonants alone (English rules).
bool KeyHoldsVowels(const std::string& key);

}  // namespace vb
