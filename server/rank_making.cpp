#include "rank_making.h"

#include <algorithm>
#include <cstring>

#include "list_fingerprint.h"
#include "rank_file.h"
#include "rank_layout.h"
#include "record.h"
#include "sound_key.h"

namespace vb {
namespace {

// An entry of either kind as it is sorted: fixed-size keys, since most sound keys are longer than
// a string keeps without allocating.
struct Entry {
  char key[kKey];
  std::uint32_t order;
  std::uint32_t record;
  unsigned char at;  // the sound left out, for a short-key entry
};

Entry EntryOf(const std::string& key, int commonness, int64_t record, size_t at) {
  Entry e{};
  std::memcpy(e.key, key.data(), std::min(key.size(), kKey));
  // Rarer after commoner, unknown last.
  e.order = static_cast<std::uint32_t>(commonness == 0 ? kRarest + 1 : commonness);
  e.record = static_cast<std::uint32_t>(record);
  e.at = static_cast<unsigned char>(at);
  return e;
}

void Sort(std::vector<Entry>* entries) {
  std::sort(entries->begin(), entries->end(), [](const Entry& a, const Entry& b) {
    if (const int c = std::memcmp(a.key, b.key, kKey)) return c < 0;
    if (a.order != b.order) return a.order < b.order;
    return a.record < b.record;
  });
}

void Put32(std::string* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>(v >> (8 * i)));
}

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
  std::vector<Entry> sounds, short_keys;
  sounds.reserve(static_cast<size_t>(count));
  for (int64_t r = 0; r < count; ++r) {
    const std::string key = SoundKey(RecordWord(records.data() + r * kRecordSize));
    if (key.empty()) continue;
    const int value = commonness.empty() ? 0 : commonness[r];
    sounds.push_back(EntryOf(key, value, r, 0));
    if (!HasShortKeys(key)) continue;
    // One entry for each key it has: a sound of a run of equal ones left out gives the same.
    for (size_t at = 1; at < key.size(); ++at)
      if (at == 1 || key[at] != key[at - 1])
        short_keys.push_back(EntryOf(PaddedWithoutSound(key, at), value, r, at));
  }
  Sort(&sounds);
  Sort(&short_keys);
  const std::string words = WordsSection(*known);
  std::string out = MagicOf(kLayout);
  out.reserve(static_cast<size_t>(HeaderSize(kLayout)) + commonness.size() +
              sounds.size() * kSoundEntry + short_keys.size() * kShortKeyEntry + words.size());
  Put64(&out, static_cast<std::uint64_t>(count));
  Put64(&out, ListFingerprint(records));
  Put64(&out, sounds.size());
  Put64(&out, commonness.empty() ? 0 : 1);
  Put64(&out, words.size());
  Put64(&out, kSoundKeyVersion);
  Put64(&out, short_keys.size());
  if (!commonness.empty()) out.append(commonness.begin(), commonness.end());
  for (const Entry& e : sounds) Put32(&out, e.record);
  for (const Entry& e : short_keys) {
    Put32(&out, e.record);
    out.push_back(static_cast<char>(e.at));
  }
  return out + words;
}

}  // namespace vb
