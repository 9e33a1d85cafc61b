// The file built beside a word list that the ranked suggestions read when it is there: how
// common each word of the list is, and its words by the sound of them (SoundKey). It is made
// from the list by the dictionary pipeline (tools/dictionary/rank_file.sh) and holds the list's
// record count and fingerprint (list_fingerprint.h), so that a reader can tell it belongs to the
// list as it is now; a list without it, or with one made for another state of it, ranks without.
// It records, too, the version of SoundKey's rules its sound entries were sorted by
// (kSoundKeyVersion): one made by other rules does not belong either, and is made again.
// It also keeps the commonness of words by word, which no query reads: what the build alone knew,
// so that the file can be made again from a changed list (rank_rebuild.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "env.h"

namespace vb {

// How common a word is: 1 for the commonest words of a language, up to kRarest; 0 when the file
// does not know.
constexpr int kRarest = 5;

// The rank file of the list at `list`: the same path with ".rank" for its extension ".dic", or
// with ".rank" added.
std::string RankFilePath(const std::string& list);

// The fingerprint of a list whose whole content (25-byte records) is `records`, as a scan of
// it sums it.
std::uint64_t ListFingerprint(const std::string& records);

// The bytes of the rank file of a list: `records` is the list's whole content (25-byte records),
// `commonness` one value (0 to kRarest) for each record, or empty when no commonness is known.
// `known`, the words whose commonness the file keeps for making it again (values 1 to kRarest,
// words of at most 24 bytes): when null, the records' of known commonness.
std::string MakeRankFile(const std::string& records, const std::vector<unsigned char>& commonness,
                         const std::vector<std::pair<std::string, unsigned char>>* known = nullptr);

class RankFile {
 public:
  // The rank file of the list at `list`, opened for reading, or null when there is none that
  // can be opened and read as one. Never throws for a file step.
  static std::unique_ptr<RankFile> Open(const std::string& list, Env& env);
  // The same, telling why there is none: the failed step (2 for no file), or 13
  // (kInvalidData) for a file that is not a rank file.
  static Status Open(const std::string& list, Env& env, std::unique_ptr<RankFile>* rank);

  int64_t records() const { return records_; }
  std::uint64_t fingerprint() const { return fingerprint_; }
  bool knows_commonness() const { return knows_commonness_; }
  // The version of SoundKey's rules the file was made by: 0 for a file of the layout before it
  // was recorded.
  int64_t sound_rules() const { return sound_rules_; }
  // Whether the file belongs to a list of `records` records of fingerprint `fingerprint` (as a
  // scan sums it) under the sound rules of this build: the one case in which it is to be trusted.
  bool BelongsTo(int64_t records, std::uint64_t fingerprint) const;

  // The indexes of at most `most` records whose words have the sound key `key`, the commonest
  // first; none for an empty key or after a failed read. Reads the entries its search meets and
  // their records in the list (opened for reading by the first search), whose keys the file
  // does not hold: for a list that is not the one the file was made from, the records it gives
  // are of no meaning (the caller checks the fingerprint before it trusts them).
  std::vector<int64_t> SoundAlike(const std::string& key, size_t most);
  // How common each of `records` is (0 when the file does not know or a read fails).
  std::vector<int> Commonness(const std::vector<int64_t>& records);
  // How common each of `words` is, as the records of the list that hold them: each found by a
  // search of the list in byte order (about 20 reads of a record); 0 for a word the list does
  // not hold there, one whose commonness the file does not know, or after a failed read.
  std::vector<int> CommonnessOfWords(const std::vector<std::string>& words);
  // *words := the words the file keeps the commonness of, with their values (1 to kRarest): those
  // of the list the build made it from, whether the list still holds them or not. Fails with the
  // failed read, or 13 for a damaged section.
  Status CommonnessByWord(std::vector<std::pair<std::string, unsigned char>>* words);

 private:
  RankFile(std::unique_ptr<File> file, const std::string& list, Env& env, int64_t records,
           std::uint64_t fingerprint, int64_t sound_rules, int64_t header, int64_t sounds,
           bool knows_commonness, int64_t words);
  // The record of sound entry `index`; the sound key (cut to 24 bytes) of a record of the list.
  bool ReadEntry(int64_t index, std::uint32_t* record);
  bool KeyOf(std::uint32_t record, std::string* key);
  // The key of sound entry `index`, kept for the searches that follow: the searches of several
  // keys pass through the same entries on their first steps.
  bool EntryKey(int64_t index, std::string* key);
  bool ReadListRecord(int64_t record, char* bytes);

  std::unique_ptr<File> file_;
  std::string list_;
  Env& env_;
  std::unique_ptr<File> list_file_;                    // opened by the first search
  std::unordered_map<int64_t, std::string> searched_;  // EntryKey's
  int64_t records_;
  std::uint64_t fingerprint_;
  int64_t sound_rules_;
  int64_t header_;  // the size of the header, which the layout before sound_rules had shorter
  int64_t sounds_;
  bool knows_commonness_;
  int64_t words_;  // the size of the words' commonness
};

}  // namespace vb
