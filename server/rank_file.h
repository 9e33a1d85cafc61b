// The file built beside a word list that the ranked suggestions read when it is there: how
// common each word of the list is, and its words by the sound of them (SoundKey), by their keys
// with one sound left out as well. It is made from the list (rank_making.h) by the dictionary
// pipeline (tools/dictionary/rank_file.sh) and holds the list's record count and fingerprint
// (list_fingerprint.h), so that a reader can tell it belongs to the list as it is now; a list
// without it, or with one made for another state of it, ranks without. It records, too, the
// version of SoundKey's rules its entries were sorted by (kSoundKeyVersion), and its layout
// (rank_layout.h): one made by other rules, or of an earlier layout, does not belong either and is
// made again, with the commonness it keeps.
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
  // The file's layout (rank_layout.h): kLayout, or an earlier one.
  int layout() const { return layout_; }
  // Whether the file belongs to a list of `records` records of fingerprint `fingerprint` (as a
  // scan sums it) under the sound rules and in the layout of this build: the one case in which
  // it is to be trusted.
  bool BelongsTo(int64_t records, std::uint64_t fingerprint) const;

  // The indexes of at most `most` records whose words have the sound key `key`, the commonest
  // first; none for an empty key or after a failed read. Reads the entries its search meets and
  // their records in the list (opened for reading by the first search), whose keys the file
  // does not hold: for a list that is not the one the file was made from, the records it gives
  // are of no meaning (the caller checks the fingerprint before it trusts them).
  std::vector<int64_t> SoundAlike(const std::string& key, size_t most);
  // The same for the records whose key is `key` with one sound put in, not before its first: the
  // words whose key with some sound but the first left out is `key`, by the short-key entries
  // (HasShortKeys: English keys only). None, too, for a file of an earlier layout.
  std::vector<int64_t> OneSoundLonger(const std::string& key, size_t most);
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
  RankFile(std::unique_ptr<File> file, const std::string& list, Env& env,
           const unsigned char* header, int layout);
  // The two kinds of entries, and one as a search reads it: its record, its key as the entries
  // are sorted by (padded) and the record's whole key.
  enum class Section { kSounds, kShortKeys };
  struct Probe {
    std::uint32_t record = 0;
    std::string key;
    const std::string* whole = nullptr;
  };
  // The first `most` records of the entries of `key`.
  std::vector<int64_t> Search(Section section, const std::string& key, size_t most);
  // Entry `index`, kept for the searches that follow: the searches of several keys pass through
  // the same entries on their first steps. Null for a failed read, or a short-key entry that does
  // not fit its record's key (a damaged file).
  const Probe* EntryKey(Section section, int64_t index);
  // The record and the place of the sound left out (0 for a sound entry) of entry `index`: the
  // entries around it are read with it, since a search's last steps and its run read them next.
  bool ReadEntry(Section section, int64_t index, std::uint32_t* record, size_t* sound);
  // The whole sound key of a record of the list, kept (null after a failed read): the words of
  // the query's key come in the run of each key one sound short too.
  const std::string* RecordKey(std::uint32_t record);
  bool ReadListRecord(int64_t record, char* bytes);
  int64_t SoundEntriesAt() const;

  std::unique_ptr<File> file_;
  std::string list_;
  Env& env_;
  std::unique_ptr<File> list_file_;                      // opened by the first search
  std::unordered_map<int64_t, Probe> searched_[2];       // EntryKey's, by section
  std::unordered_map<int64_t, std::string> blocks_;      // ReadEntry's, by first entry and section
  std::unordered_map<std::uint32_t, std::string> keys_;  // RecordKey's
  int layout_;
  int64_t records_;
  std::uint64_t fingerprint_;
  int64_t sound_rules_;
  int64_t sounds_;
  bool knows_commonness_;
  int64_t words_;  // the size of the words' commonness
  int64_t short_keys_;
};

}  // namespace vb
