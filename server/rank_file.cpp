#include "rank_file.h"

#include <algorithm>
#include <cstring>

#include "list_fingerprint.h"
#include "record.h"
#include "sound_key.h"

namespace vb {
namespace {

// The layout, little-endian: the magic, the list's record count, its fingerprint, the number of
// sound entries, whether commonness is known, the size of the words' commonness and the version
// of the sound rules (8 bytes each); then one byte of commonness a record when it is known; then
// the sound entries in the order of their keys (cut to 24 bytes), each the index of a record in 4
// bytes: the key itself is not stored but made again from the list's record, which keeps the file a
// seventh of the size for the few records a query's search reads; then, for making the file again
// only, the words of known commonness in the list's order, each as the count of leading bytes it
// shares with the one before, the count of the bytes that follow, those bytes and its commonness
// (one byte each but the bytes).
constexpr char kMagic[8] = {'V', 'B', 'R', 'A', 'N', 'K', '4', '\n'};
constexpr int64_t kHeader = 56;
// The layout before the sound rules' version was recorded, the same without it: read, so that
// a file of it is made again with the commonness it keeps, as a file of other rules is.
constexpr char kMagicWithoutRules[8] = {'V', 'B', 'R', 'A', 'N', 'K', '3', '\n'};
constexpr int64_t kHeaderWithoutRules = 48;
constexpr size_t kKey = 24;
constexpr int64_t kEntry = 4;

void Put64(std::string* out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out->push_back(static_cast<char>(v >> (8 * i)));
}

std::uint64_t Get64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::string PaddedKey(const std::string& key) {
  std::string padded = key.substr(0, kKey);
  padded.resize(kKey, '\0');
  return padded;
}

// Rarer after commoner, unknown last.
int Order(int commonness) { return commonness == 0 ? kRarest + 1 : commonness; }

// The words of known commonness, as the layout holds them.
std::string WordsSection(const std::vector<std::pair<std::string, unsigned char>>& words) {
  std::string out, before;
  for (const auto& [word, value] : words) {
    size_t shared = 0;
    while (shared < word.size() && shared < before.size() && word[shared] == before[shared])
      ++shared;
    out.push_back(static_cast<char>(shared));
    out.push_back(static_cast<char>(word.size() - shared));
    out.append(word, shared, std::string::npos);
    out.push_back(static_cast<char>(value));
    before = word;
  }
  return out;
}

}  // namespace

std::string RankFilePath(const std::string& list) {
  const size_t dot = list.find_last_of("./\\");
  if (dot != std::string::npos && list[dot] == '.' && list.compare(dot, 4, ".dic") == 0 &&
      dot + 4 == list.size())
    return list.substr(0, dot) + ".rank";
  return list + ".rank";
}

std::uint64_t ListFingerprint(const std::string& records) {
  const int64_t count = static_cast<int64_t>(records.size()) / kRecordSize;
  std::uint64_t fingerprint = 0;
  for (int64_t first = 0; first < count; first += kBlockRecords)
    fingerprint += FingerprintOf(records.data() + first * kRecordSize,
                                 static_cast<size_t>(std::min(kBlockRecords, count - first)));
  return fingerprint;
}

std::string MakeRankFile(const std::string& records, const std::vector<unsigned char>& commonness,
                         const std::vector<std::pair<std::string, unsigned char>>* known) {
  const int64_t count = static_cast<int64_t>(records.size()) / kRecordSize;
  std::vector<std::pair<std::string, unsigned char>> listed;
  if (known == nullptr) {
    for (size_t r = 0; r < commonness.size(); ++r)
      if (commonness[r] != 0)
        listed.emplace_back(RecordWord(records.data() + r * kRecordSize), commonness[r]);
    known = &listed;
  }
  // Fixed-size keys: most sound keys are longer than a string keeps without allocating.
  struct Entry {
    char key[kKey];
    std::uint32_t order_and_record[2];
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<size_t>(count));
  for (int64_t r = 0; r < count; ++r) {
    const std::string key = SoundKey(RecordWord(records.data() + r * kRecordSize));
    if (key.empty()) continue;
    Entry e{};
    std::memcpy(e.key, key.data(), std::min(key.size(), kKey));
    e.order_and_record[0] =
        static_cast<std::uint32_t>(commonness.empty() ? 0 : Order(commonness[r]));
    e.order_and_record[1] = static_cast<std::uint32_t>(r);
    entries.push_back(e);
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (const int c = std::memcmp(a.key, b.key, kKey)) return c < 0;
    if (a.order_and_record[0] != b.order_and_record[0])
      return a.order_and_record[0] < b.order_and_record[0];
    return a.order_and_record[1] < b.order_and_record[1];
  });
  const std::string words = WordsSection(*known);
  std::string out(kMagic, sizeof kMagic);
  out.reserve(static_cast<size_t>(kHeader) + commonness.size() + entries.size() * kEntry +
              words.size());
  Put64(&out, static_cast<std::uint64_t>(count));
  Put64(&out, ListFingerprint(records));
  Put64(&out, entries.size());
  Put64(&out, commonness.empty() ? 0 : 1);
  Put64(&out, words.size());
  Put64(&out, kSoundKeyVersion);
  if (!commonness.empty()) out.append(commonness.begin(), commonness.end());
  for (const Entry& e : entries)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(e.order_and_record[1] >> (8 * i)));
  return out + words;
}

RankFile::RankFile(std::unique_ptr<File> file, const std::string& list, Env& env, int64_t records,
                   std::uint64_t fingerprint, int64_t sound_rules, int64_t header, int64_t sounds,
                   bool knows_commonness, int64_t words)
    : file_(std::move(file)),
      list_(list),
      env_(env),
      records_(records),
      fingerprint_(fingerprint),
      sound_rules_(sound_rules),
      header_(header),
      sounds_(sounds),
      knows_commonness_(knows_commonness),
      words_(words) {}

Status RankFile::Open(const std::string& list, Env& env, std::unique_ptr<RankFile>* rank) {
  std::unique_ptr<File> file;
  Status s = env.OpenExisting(RankFilePath(list), Access::kRead, &file);
  if (!s.ok()) return s;
  unsigned char header[kHeader];
  size_t got = 0;
  int64_t size = 0;
  if (!(s = file->Size(&size)).ok() || !(s = file->ReadAt(0, header, sizeof header, &got)).ok())
    return s;
  if (got < static_cast<size_t>(kHeaderWithoutRules)) return Status(code::kInvalidData);
  int64_t at = kHeader, sound_rules = 0;
  if (std::memcmp(header, kMagicWithoutRules, sizeof kMagic) == 0)
    at = kHeaderWithoutRules;
  else if (std::memcmp(header, kMagic, sizeof kMagic) != 0 || got != sizeof header)
    return Status(code::kInvalidData);
  else
    sound_rules = static_cast<int64_t>(Get64(header + 48));
  const auto records = static_cast<int64_t>(Get64(header + 8));
  const auto sounds = static_cast<int64_t>(Get64(header + 24));
  const bool knows = Get64(header + 32) == 1;
  const auto words = static_cast<int64_t>(Get64(header + 40));
  // The sizes the header gives must add up to the file's: anything else is not a rank file.
  constexpr int64_t kMost = int64_t{1} << 32;
  if (records < 0 || sounds < 0 || words < 0 || records > kMost || sounds > records ||
      words > kMost * 32 || size != at + (knows ? records : 0) + sounds * kEntry + words)
    return Status(code::kInvalidData);
  rank->reset(new RankFile(std::move(file), list, env, records, Get64(header + 16), sound_rules, at,
                           sounds, knows, words));
  return Status::OK();
}

bool RankFile::BelongsTo(int64_t records, std::uint64_t fingerprint) const {
  return records == records_ && fingerprint == fingerprint_ && sound_rules_ == kSoundKeyVersion;
}

std::unique_ptr<RankFile> RankFile::Open(const std::string& list, Env& env) {
  std::unique_ptr<RankFile> rank;
  Open(list, env, &rank).IgnoreError();  // a rank file that cannot be read is passed over
  return rank;
}

Status RankFile::CommonnessByWord(std::vector<std::pair<std::string, unsigned char>>* words) {
  words->clear();
  std::string section(static_cast<size_t>(words_), '\0');
  size_t got = 0;
  const int64_t at = header_ + (knows_commonness_ ? records_ : 0) + sounds_ * kEntry;
  const Status s = file_->ReadAt(at, section.data(), section.size(), &got);
  if (!s.ok()) return s;
  if (got != section.size()) return Status(code::kReadBeyondEnd);
  std::string word;
  for (size_t i = 0; i < section.size();) {
    if (i + 2 > section.size()) return Status(code::kInvalidData);
    const size_t shared = static_cast<unsigned char>(section[i]);
    const size_t rest = static_cast<unsigned char>(section[i + 1]);
    i += 2;
    if (shared > word.size() || shared + rest > kMaxWordLength || i + rest + 1 > section.size())
      return Status(code::kInvalidData);
    word.resize(shared);
    word.append(section, i, rest);
    i += rest;
    const auto value = static_cast<unsigned char>(section[i++]);
    if (value < 1 || value > kRarest) return Status(code::kInvalidData);
    words->emplace_back(word, value);
  }
  return Status::OK();
}

bool RankFile::ReadEntry(int64_t index, std::uint32_t* record) {
  unsigned char entry[kEntry];
  size_t got = 0;
  const int64_t at = header_ + (knows_commonness_ ? records_ : 0) + index * kEntry;
  if (!file_->ReadAt(at, entry, kEntry, &got).ok() || got != static_cast<size_t>(kEntry))
    return false;
  *record =
      entry[0] | (entry[1] << 8) | (entry[2] << 16) | (static_cast<std::uint32_t>(entry[3]) << 24);
  return true;
}

bool RankFile::ReadListRecord(int64_t record, char* bytes) {
  if (!list_file_ && !env_.OpenExisting(list_, Access::kRead, &list_file_).ok()) return false;
  size_t got = 0;
  return list_file_->ReadAt(record * kRecordSize, bytes, kRecordSize, &got).ok() &&
         got == static_cast<size_t>(kRecordSize);
}

bool RankFile::KeyOf(std::uint32_t record, std::string* key) {
  char bytes[kRecordSize];
  if (!ReadListRecord(record, bytes)) return false;
  *key = PaddedKey(SoundKey(RecordWord(bytes)));
  return true;
}

std::vector<int> RankFile::CommonnessOfWords(const std::vector<std::string>& words) {
  std::vector<int64_t> records;
  char bytes[kRecordSize];
  for (const std::string& word : words) {
    // The first record not below the word.
    int64_t low = 0, high = records_;
    bool failed = false;
    while (low < high && !failed) {
      const int64_t mid = low + (high - low) / 2;
      failed = !ReadListRecord(mid, bytes);
      if (!failed && CompareRecord(bytes, word) < 0)
        low = mid + 1;
      else
        high = mid;
    }
    const bool found =
        !failed && low < records_ && ReadListRecord(low, bytes) && CompareRecord(bytes, word) == 0;
    records.push_back(found ? low : -1);
  }
  return Commonness(records);
}

bool RankFile::EntryKey(int64_t index, std::string* key) {
  const auto known = searched_.find(index);
  if (known != searched_.end()) {
    *key = known->second;
    return true;
  }
  std::uint32_t record = 0;
  if (!ReadEntry(index, &record) || !KeyOf(record, key)) return false;
  searched_.emplace(index, *key);
  return true;
}

std::vector<int64_t> RankFile::SoundAlike(const std::string& key, size_t most) {
  std::vector<int64_t> found;
  if (key.empty() || most == 0) return found;
  const std::string wanted = PaddedKey(key);
  // The first entry whose key is not below the wanted one.
  int64_t low = 0, high = sounds_;
  std::uint32_t record = 0;
  std::string at_key;
  while (low < high) {
    const int64_t mid = low + (high - low) / 2;
    if (!EntryKey(mid, &at_key)) return {};
    if (at_key < wanted)
      low = mid + 1;
    else
      high = mid;
  }
  for (int64_t e = low; e < sounds_ && found.size() < most; ++e) {
    if (!ReadEntry(e, &record) || !KeyOf(record, &at_key)) return {};
    if (at_key != wanted) break;
    found.push_back(record);
  }
  return found;
}

std::vector<int> RankFile::Commonness(const std::vector<int64_t>& records) {
  std::vector<int> values(records.size(), 0);
  if (!knows_commonness_) return values;
  for (size_t i = 0; i < records.size(); ++i) {
    unsigned char value = 0;
    size_t got = 0;
    if (records[i] >= 0 && records[i] < records_ &&
        file_->ReadAt(header_ + records[i], &value, 1, &got).ok() && got == 1 && value <= kRarest)
      values[i] = value;
  }
  return values;
}

}  // namespace vb
