#include "rank_file.h"

#include <algorithm>
#include <cstring>

#include "rank_layout.h"
#include "record.h"
#include "sound_key.h"

namespace vb {
namespace {

// The entries a search reads at once: those of its last steps and of its run.
constexpr int64_t kEntriesRead = 32;

}  // namespace

std::string RankFilePath(const std::string& list) {
  const size_t dot = list.find_last_of("./\\");
  if (dot != std::string::npos && list[dot] == '.' && list.compare(dot, 4, ".dic") == 0 &&
      dot + 4 == list.size())
    return list.substr(0, dot) + ".rank";
  return list + ".rank";
}

RankFile::RankFile(std::unique_ptr<File> file, const std::string& list, Env& env,
                   const unsigned char* header, int layout)
    : file_(std::move(file)),
      list_(list),
      env_(env),
      layout_(layout),
      records_(static_cast<int64_t>(Get64(header + kRecordsAt))),
      fingerprint_(Get64(header + kFingerprintAt)),
      sound_rules_(layout > 3 ? static_cast<int64_t>(Get64(header + kRulesAt)) : 0),
      sounds_(static_cast<int64_t>(Get64(header + kSoundsAt))),
      knows_commonness_(Get64(header + kKnowsAt) == 1),
      words_(static_cast<int64_t>(Get64(header + kWordsAt))),
      short_keys_(layout > 4 ? static_cast<int64_t>(Get64(header + kShortKeysAt)) : 0) {}

Status RankFile::Open(const std::string& list, Env& env, std::unique_ptr<RankFile>* rank) {
  std::unique_ptr<File> file;
  Status s = env.OpenExisting(RankFilePath(list), Access::kRead, &file);
  if (!s.ok()) return s;
  unsigned char header[HeaderSize(kLayout)] = {};
  size_t got = 0;
  int64_t size = 0;
  if (!(s = file->Size(&size)).ok() || !(s = file->ReadAt(0, header, sizeof header, &got)).ok())
    return s;
  const int layout = got >= 8 ? LayoutOf(header) : 0;
  if (layout == 0 || got < static_cast<size_t>(HeaderSize(layout)))
    return Status(code::kInvalidData);
  rank->reset(new RankFile(std::move(file), list, env, header, layout));
  // The sizes the header gives must add up to the file's: anything else is not a rank file.
  const RankFile& r = **rank;
  constexpr int64_t kMost = int64_t{1} << 32;
  if (r.records_ < 0 || r.sounds_ < 0 || r.words_ < 0 || r.short_keys_ < 0 || r.records_ > kMost ||
      r.sounds_ > r.records_ || r.short_keys_ > r.records_ * static_cast<int64_t>(kKey - 1) ||
      r.words_ > kMost * 32 ||
      size != r.SoundEntriesAt() + r.sounds_ * kSoundEntry + r.short_keys_ * kShortKeyEntry +
                  r.words_) {
    rank->reset();
    return Status(code::kInvalidData);
  }
  return Status::OK();
}

int64_t RankFile::SoundEntriesAt() const {
  return HeaderSize(layout_) + (knows_commonness_ ? records_ : 0);
}

bool RankFile::BelongsTo(int64_t records, std::uint64_t fingerprint) const {
  return records == records_ && fingerprint == fingerprint_ && sound_rules_ == kSoundKeyVersion &&
         layout_ == kLayout;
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
  const int64_t at = SoundEntriesAt() + sounds_ * kSoundEntry + short_keys_ * kShortKeyEntry;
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

bool RankFile::ReadListRecord(int64_t record, char* bytes) {
  if (!list_file_ && !env_.OpenExisting(list_, Access::kRead, &list_file_).ok()) return false;
  size_t got = 0;
  return list_file_->ReadAt(record * kRecordSize, bytes, kRecordSize, &got).ok() &&
         got == static_cast<size_t>(kRecordSize);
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

const std::string* RankFile::RecordKey(std::uint32_t record) {
  const auto known = keys_.find(record);
  if (known != keys_.end()) return &known->second;
  char bytes[kRecordSize];
  if (!ReadListRecord(record, bytes)) return nullptr;
  return &keys_.emplace(record, SoundKey(RecordWord(bytes))).first->second;
}

bool RankFile::ReadEntry(Section section, int64_t index, std::uint32_t* record, size_t* sound) {
  const bool shortened = section == Section::kShortKeys;
  const int64_t size = shortened ? kShortKeyEntry : kSoundEntry;
  const int64_t count = shortened ? short_keys_ : sounds_;
  const int64_t first = index - index % kEntriesRead;
  std::string& block = blocks_[first * 2 + shortened];
  if (block.empty()) {
    const int64_t at = SoundEntriesAt() + (shortened ? sounds_ * kSoundEntry : 0) + first * size;
    block.resize(static_cast<size_t>(std::min(kEntriesRead, count - first) * size));
    size_t got = 0;
    if (!file_->ReadAt(at, block.data(), block.size(), &got).ok() || got != block.size()) {
      block.clear();
      return false;
    }
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(block.data()) + (index - first) * size;
  *record =
      bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  *sound = shortened ? bytes[4] : 0;
  return true;
}

const RankFile::Probe* RankFile::EntryKey(Section section, int64_t index) {
  auto& searched = searched_[section == Section::kShortKeys];
  const auto known = searched.find(index);
  if (known != searched.end()) return &known->second;
  Probe probe;
  size_t sound = 0;
  if (!ReadEntry(section, index, &probe.record, &sound) ||
      (probe.whole = RecordKey(probe.record)) == nullptr)
    return nullptr;
  if (section == Section::kSounds) {
    probe.key = PaddedKey(*probe.whole);
  } else {
    // A damaged entry, one whose place is the first or past its key, is no entry at all.
    if (!HasShortKeys(*probe.whole) || sound == 0 || sound >= probe.whole->size()) return nullptr;
    probe.key = PaddedWithoutSound(*probe.whole, sound);
  }
  return &searched.emplace(index, std::move(probe)).first->second;
}

std::vector<int64_t> RankFile::Search(Section section, const std::string& key, size_t most) {
  std::vector<int64_t> found;
  if (key.empty() || most == 0) return found;
  const std::string wanted = PaddedKey(key);
  // The first entry whose key is not below the wanted one.
  const int64_t count = section == Section::kShortKeys ? short_keys_ : sounds_;
  int64_t low = 0, high = count;
  while (low < high) {
    const int64_t mid = low + (high - low) / 2;
    const Probe* probe = EntryKey(section, mid);
    if (probe == nullptr) return {};
    if (probe->key < wanted)
      low = mid + 1;
    else
      high = mid;
  }
  for (int64_t e = low; e < count && found.size() < most; ++e) {
    const Probe* probe = EntryKey(section, e);
    if (probe == nullptr) return {};
    if (probe->key != wanted) break;
    found.push_back(probe->record);
  }
  return found;
}

std::vector<int64_t> RankFile::SoundAlike(const std::string& key, size_t most) {
  return Search(Section::kSounds, key, most);
}

std::vector<int64_t> RankFile::OneSoundLonger(const std::string& key, size_t most) {
  // A key as long as the longest that has entries, or longer, is none of theirs.
  if (key.size() >= kKey) return {};
  return Search(Section::kShortKeys, key, most);
}

std::vector<int> RankFile::Commonness(const std::vector<int64_t>& records) {
  std::vector<int> values(records.size(), 0);
  if (!knows_commonness_) return values;
  for (size_t i = 0; i < records.size(); ++i) {
    unsigned char value = 0;
    size_t got = 0;
    if (records[i] >= 0 && records[i] < records_ &&
        file_->ReadAt(HeaderSize(layout_) + records[i], &value, 1, &got).ok() && got == 1 &&
        value <= kRarest)
      values[i] = value;
  }
  return values;
}

}  // namespace vb
