// The bytes of a rank file (rank_file.h), as its making (rank_making.h) and its reading both see
// them.
//
// Little-endian. The header: the magic, whose last but one byte is the layout's number, then
// eight bytes each: the list's record count, its fingerprint, the number of sound entries,
// whether commonness is known, the size of the words' commonness, the version of the sound rules
// and the number of short-key entries. Then one byte of commonness a record when it is known.
// Then the sound entries, each the index of a record in 4 bytes, in the order of the record's
// sound key (cut to kKey bytes, padded with zeros); then the short-key entries, each the index of
// a record in 4 bytes and the place of a sound in its key in 1, in the order of that key with
// the sound left out (PaddedWithoutSound); in both, equal keys go commonest first, unknown
// last, then by record. No key is stored: a search makes each from the list's record, which keeps
// the file a seventh of the size for the few records a query's search reads. Last, for making
// the file again only, the words of known commonness in the list's order, each as the count of
// leading bytes it shares with the one before, the count of the bytes that follow, those bytes
// and its commonness (one byte each but the bytes).
//
// Each layout adds a field at the end of the header: 3 had neither the sound rules' version nor
// short-key entries, 4 no short-key entries. Both are still read, so that a file of them is
// made again with the commonness it keeps.
#pragma once

#include <cstdint>
#include <string>

namespace vb {

constexpr int kLayout = 5;
constexpr int kOldestLayout = 3;
// The header's size in layout `layout`.
constexpr int64_t HeaderSize(int layout) { return 48 + 8 * (layout - kOldestLayout); }
// The header's fields.
constexpr int kRecordsAt = 8, kFingerprintAt = 16, kSoundsAt = 24, kKnowsAt = 32, kWordsAt = 40,
              kRulesAt = 48, kShortKeysAt = 56;

constexpr size_t kKey = 24;
constexpr int64_t kSoundEntry = 4;
constexpr int64_t kShortKeyEntry = 5;

// The magic of layout `layout`; the layout whose magic the 8 bytes at `bytes` are, or 0.
std::string MagicOf(int layout);
int LayoutOf(const unsigned char* bytes);

void Put64(std::string* out, std::uint64_t v);
std::uint64_t Get64(const unsigned char* p);

// A key as the entries compare it: cut or padded with zeros to kKey bytes.
std::string PaddedKey(const std::string& key);

// Whether a word of sound key `key` has short-key entries: a key of English rules (consonants
// only: a Russian key keeps the vowels and finds its words well enough without) of 2 to kKey
// sounds, one for each of its sounds but the first (how a word begins is seldom misheard).
bool HasShortKeys(const std::string& key);
// `key` with its sound at `at` left out, padded as PaddedKey pads it.
std::string PaddedWithoutSound(const std::string& key, size_t at);

}  // namespace vb
