#include "rank_rebuild.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "letter_case.h"
#include "rank_file.h"
#include "record.h"
#include "rewrite.h"

namespace vb {
namespace {

// The list is read in pieces of this size.
constexpr size_t kReadPiece = size_t{4} << 20;
// RefreshRankFile remembers at most this many states; then it forgets them all.
constexpr size_t kRemembered = 256;

// *records := the whole records of the list at `path`, read at once.
Status ReadList(const std::string& path, Env& env, std::string* records) {
  std::unique_ptr<File> file;
  Status s = env.OpenExisting(path, Access::kRead, &file);
  int64_t count = 0;
  if (s.ok()) s = CountRecords(*file, &count);
  if (!s.ok()) return s;
  records->assign(static_cast<size_t>(count) * kRecordSize, '\0');
  for (size_t at = 0; at < records->size();) {
    const size_t want = std::min(kReadPiece, records->size() - at);
    size_t got = 0;
    s = file->ReadAt(static_cast<int64_t>(at), records->data() + at, want, &got);
    if (!s.ok()) return s;
    if (got != want) return Status(code::kReadBeyondEnd);
    at += got;
  }
  return file->Close();
}

// The commonness of each record of `records` that the old file's words give.
std::vector<unsigned char> CarriedCommonness(
    const std::string& records, const std::vector<std::pair<std::string, unsigned char>>& words) {
  std::unordered_map<std::string, unsigned char> exact, lowered;
  exact.reserve(words.size());
  for (const auto& [word, value] : words) {
    exact.emplace(word, value);
    auto [at, added] = lowered.emplace(SystemLowerText(word), value);
    if (!added) at->second = std::min(at->second, value);
  }
  const size_t count = records.size() / kRecordSize;
  std::vector<unsigned char> commonness(count, 0);
  for (size_t r = 0; r < count; ++r) {
    const std::string word = RecordWord(records.data() + r * kRecordSize);
    auto at = exact.find(word);
    if (at == exact.end() && (at = lowered.find(SystemLowerText(word))) == lowered.end()) continue;
    commonness[r] = at->second;
  }
  return commonness;
}

}  // namespace

Status RebuildRankFile(const std::string& list, Env& env, RankRebuild* result) {
  *result = RankRebuild::kNoRankFile;
  ListPath rank_path;
  Status s = env.ResolvePath(RankFilePath(list), PathUse::kChange, &rank_path);
  if (!s.ok()) return s;
  UpdateTurns turn(env, {&rank_path});
  std::unique_ptr<RankFile> old;
  s = RankFile::Open(list, env, &old);
  if (s.code() == code::kFileNotFound) return Status::OK();
  if (!s.ok()) return s;
  // The temporary file first: a folder that cannot be written costs no read of the list.
  TempFile temp(env);
  std::vector<std::pair<std::string, unsigned char>> words;
  std::string records;
  if ((s = temp.Create(rank_path)).ok() && old->knows_commonness())
    s = old->CommonnessByWord(&words);
  if (!s.ok()) return s;
  s = ReadList(list, env, &records);
  if (s.code() == code::kFileNotFound) {
    *result = RankRebuild::kNoList;
    return Status::OK();
  }
  if (!s.ok()) return s;
  if (old->BelongsTo(static_cast<int64_t>(records.size() / kRecordSize),
                     ListFingerprint(records))) {
    *result = RankRebuild::kCurrent;
    return Status::OK();
  }
  const bool knows = old->knows_commonness();
  old.reset();  // closed before it is replaced
  std::vector<unsigned char> commonness;
  if (knows) commonness = CarriedCommonness(records, words);
  if ((s = temp.Write(MakeRankFile(records, commonness, &words))).ok() &&
      (s = temp.Finish()).ok() && (s = temp.Replace(rank_path)).ok())
    *result = RankRebuild::kRebuilt;
  return s;
}

bool RefreshRankFile(const std::string& list, int64_t records, std::uint64_t fingerprint,
                     Env& env) {
  static std::mutex mutex;
  static std::set<std::tuple<std::string, int64_t, std::uint64_t>> tried;
  {
    const std::lock_guard<std::mutex> hold(mutex);
    if (tried.size() >= kRemembered) tried.clear();
    if (!tried.emplace(list, records, fingerprint).second) return false;
  }
  RankRebuild result = RankRebuild::kNoRankFile;
  return RebuildRankFile(list, env, &result).ok() &&
         (result == RankRebuild::kCurrent || result == RankRebuild::kRebuilt);
}

}  // namespace vb
