#include "list_io.h"

#include <emmintrin.h>

#include <algorithm>
#include <utility>

namespace vb {
namespace {

// Writes go out in blocks of 64 KiB at offsets that are multiples of it, a record split between
// two blocks where it falls: the file system takes whole pages much faster than parts of them.
constexpr size_t kWriteBlock = 65536;

// By word length: 0xFF over the word's characters, zero after them.
struct WordMasks {
  alignas(16) unsigned char keep[kMaxWordLength + 1][32] = {};
  WordMasks() {
    for (int length = 0; length <= kMaxWordLength; ++length)
      for (int i = 0; i < length; ++i) keep[length][i] = 0xFF;
  }
};
const WordMasks kWordMasks;

// Gives the record at `record` the form that the writer gives its word: the length byte cut
// to 24, the bytes after the word zero.
inline void Normalize(char* record) {
  const size_t length = RecordLength(record);
  record[0] = static_cast<char>(length);
  const auto* keep = reinterpret_cast<const __m128i*>(kWordMasks.keep[length]);
  auto* low = reinterpret_cast<__m128i*>(record + 1);
  auto* high = reinterpret_cast<__m128i*>(record + 17);
  _mm_storeu_si128(low, _mm_and_si128(_mm_loadu_si128(low), keep[0]));
  _mm_storel_epi64(high, _mm_and_si128(_mm_loadl_epi64(high), keep[1]));
}

// How often a change retries when another updater creates the missing list meanwhile.
constexpr int kCreateAttempts = 3;

// The new content of a list, in a temporary file beside it (created checked). Removed on
// destruction unless it has been put in the list's place.
class TempList {
 public:
  TempList(Env& env, const ListPath& list) : env_(env) {
    ThrowIfFailed(env_.CreateTemp(list, &path_, &file_));
    made_ = true;
  }
  ~TempList() {
    file_.reset();
    if (made_) env_.Remove(path_).IgnoreError();  // nothing more can be done
  }
  TempList(const TempList&) = delete;
  TempList& operator=(const TempList&) = delete;

  File& file() { return *file_; }

  // Forces the content to the disk and closes the file. Checked.
  void Finish() {
    ThrowIfFailed(file_->Sync());
    const Status closed = file_->Close();
    file_.reset();
    ThrowIfFailed(closed);
  }
  // Puts the finished file in place of the existing list. Checked.
  void Replace(const ListPath& list) {
    ThrowIfFailed(env_.Replace(path_, list));
    made_ = false;
  }
  // Gives the finished file the list's name unless that name exists (then 80).
  Status Publish(const ListPath& list) {
    Status s = env_.Publish(path_, list);
    if (s.ok()) made_ = false;
    return s;
  }

 private:
  Env& env_;
  ListPath path_;
  bool made_ = false;  // the file exists under path_ and is not in the list's place
  std::unique_ptr<File> file_;
};

// How an attempt to create a missing list ended.
enum class Created { kPublished, kNameTaken, kDropped };

// Writes the list that `edit` makes from no old records to a temporary file and gives it the
// name `path` if that name is free; with `replace_taken`, a taken name is replaced instead.
Created CreateList(Env& env, const ListPath& path, ListEdit& edit, bool replace_taken,
                   int64_t* records) {
  TempList temp(env, path);
  RecordWriter out(temp.file());
  if (!edit.Write(nullptr, out)) return Created::kDropped;
  out.Flush();
  temp.Finish();
  if (records) *records = out.count();
  const Status published = temp.Publish(path);
  if (published.ok()) return Created::kPublished;
  if (published.code() != code::kFileExists) throw Failure(published);
  if (!replace_taken) return Created::kNameTaken;
  temp.Replace(path);
  return Created::kPublished;
}

}  // namespace

RecordReader::RecordReader(File& file, int64_t count)
    : file_(file), count_(count), buffer_(kBlockRecords * kRecordSize) {}

bool RecordReader::Next(std::string* word) {
  if (next_ == block_end_ && next_ < count_) Fill();
  if (next_ == count_) return false;
  *word = RecordWord(&buffer_[(next_ - block_start_) * kRecordSize]);
  ++next_;
  return true;
}

bool RecordReader::NextRecords(char** records, int64_t* count) {
  if (next_ == block_end_ && next_ < count_) Fill();
  if (next_ == count_) return false;
  *records = &buffer_[(next_ - block_start_) * kRecordSize];
  *count = block_end_ - next_;
  next_ = block_end_;
  return true;
}

void RecordReader::Fill() {
  block_start_ = next_;
  const int64_t records = std::min(kBlockRecords, count_ - next_);
  ThrowIfFailed(ReadRecords(file_, block_start_, records, buffer_.data()));
  block_end_ = block_start_ + records;
}

RecordWriter::RecordWriter(File& file) : file_(file) { buffer_.reserve(kWriteBlock); }

void RecordWriter::Put(const std::string& word) {
  TvarWord record = MakeRecord(word);
  Append(reinterpret_cast<const char*>(&record), kRecordSize);
  ++count_;
}

void RecordWriter::PutRecords(char* records, int64_t count) {
  for (int64_t i = 0; i < count; ++i) Normalize(records + i * kRecordSize);
  Append(records, static_cast<size_t>(count) * kRecordSize);
  count_ += count;
}

void RecordWriter::Append(const char* bytes, size_t n) {
  while (n > 0) {
    const size_t take = std::min(n, kWriteBlock - buffer_.size());
    buffer_.insert(buffer_.end(), bytes, bytes + take);
    bytes += take;
    n -= take;
    if (buffer_.size() == kWriteBlock) Flush();
  }
}

void RecordWriter::Flush() {
  if (buffer_.empty()) return;
  ThrowIfFailed(file_.WriteAt(offset_, buffer_.data(), buffer_.size()));
  offset_ += static_cast<int64_t>(buffer_.size());
  buffer_.clear();
}

UpdateTurns::UpdateTurns(Env& env, const std::vector<const ListPath*>& paths) {
  // Without a turn the change goes ahead; its own steps report what is wrong with the path.
  auto take = [&](const ListPath& path) {
    std::unique_ptr<UpdateLock> lock;
    if (env.LockForUpdate(path, &lock).ok()) locks_.push_back(std::move(lock));
  };
  if (paths.size() == 1) {
    take(*paths[0]);
    return;
  }
  std::vector<std::pair<std::string, const ListPath*>> turns;  // name, a path of it
  for (const ListPath* path : paths) {
    std::string name;
    if (env.TurnName(*path, &name).ok()) turns.emplace_back(name, path);
  }
  std::sort(turns.begin(), turns.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < turns.size(); ++i)
    if (i == 0 || turns[i].first != turns[i - 1].first) take(*turns[i].second);
}

Rewrite RewriteList(Env& env, const std::string& path, OldList old, ListEdit& edit,
                    int64_t* records) {
  ListPath list;
  const Status resolved = env.ResolvePath(path, PathUse::kChange, &list);
  if (!resolved.ok()) {
    if (old == OldList::kRequired) return Rewrite::kNotOpened;
    throw Failure(resolved);
  }
  UpdateTurns turn(env, {&list});
  return RewriteHeldList(env, list, old, edit, records);
}

Rewrite RewriteHeldList(Env& env, const ListPath& path, OldList old, ListEdit& edit,
                        int64_t* records) {
  if (old == OldList::kIgnored) {
    return CreateList(env, path, edit, true, records) == Created::kDropped ? Rewrite::kUnchanged
                                                                           : Rewrite::kWritten;
  }
  for (int attempt = 0;; ++attempt) {
    std::unique_ptr<File> list;
    const Status opened = env.OpenExisting(path, Access::kReadWrite, &list);
    if (!opened.ok()) {
      if (old == OldList::kRequired) return Rewrite::kNotOpened;
      const Created created = CreateList(env, path, edit, false, records);
      if (created == Created::kPublished) return Rewrite::kWritten;
      if (created == Created::kDropped) return Rewrite::kUnchanged;
      if (opened.code() == code::kFileNotFound && attempt + 1 < kCreateAttempts) continue;
      throw Failure(opened);
    }
    if (!edit.Wanted(*list)) {
      ThrowIfFailed(list->Close());
      return Rewrite::kNotWanted;
    }
    int64_t n = 0;
    ThrowIfFailed(CountRecords(*list, &n));
    TempList temp(env, path);
    RecordReader in(*list, n);
    RecordWriter out(temp.file());
    const bool changed = edit.Write(&in, out);
    out.Flush();
    ThrowIfFailed(list->Close());
    if (!changed) return Rewrite::kUnchanged;
    temp.Finish();
    temp.Replace(path);
    if (records) *records = out.count();
    return Rewrite::kWritten;
  }
}

}  // namespace vb
