#include "list_io.h"

#include <algorithm>

namespace vb {
namespace {

// Whole lists move in blocks of this many records (just under 64 KiB).
constexpr int64_t kBlockRecords = 65536 / kRecordSize;

}  // namespace

Status ReadRecord(File& file, int64_t index, TvarWord* record) {
  size_t got = 0;
  Status s = file.ReadAt(index * kRecordSize, record, kRecordSize, &got);
  if (s.ok() && got < static_cast<size_t>(kRecordSize)) s = Status(code::kReadBeyondEnd);
  return s;
}

int64_t RecordCount(File& file) {
  int64_t bytes = 0;
  Check(file.Size(&bytes));
  return bytes / kRecordSize;
}

RecordReader::RecordReader(File& file, int64_t count)
    : file_(file), count_(count), buffer_(kBlockRecords * kRecordSize) {}

bool RecordReader::Next(std::string* word) {
  if (next_ == count_) return false;
  if (next_ == block_end_) Fill();
  *word = RecordWord(&buffer_[(next_ - block_start_) * kRecordSize]);
  ++next_;
  return true;
}

void RecordReader::Fill() {
  block_start_ = next_;
  int64_t records = std::min(kBlockRecords, count_ - next_);
  size_t bytes = static_cast<size_t>(records * kRecordSize);
  size_t got = 0;
  Check(file_.ReadAt(block_start_ * kRecordSize, buffer_.data(), bytes, &got));
  if (got < bytes) throw Failure(Status(code::kReadBeyondEnd));
  block_end_ = block_start_ + records;
}

RecordWriter::RecordWriter(File& file) : file_(file) {
  buffer_.reserve(kBlockRecords * kRecordSize);
}

void RecordWriter::Put(const std::string& word) {
  TvarWord record = MakeRecord(word);
  const char* bytes = reinterpret_cast<const char*>(&record);
  buffer_.insert(buffer_.end(), bytes, bytes + kRecordSize);
  ++count_;
  if (buffer_.size() == static_cast<size_t>(kBlockRecords * kRecordSize)) Flush();
}

void RecordWriter::Flush() {
  if (buffer_.empty()) return;
  Check(file_.WriteAt(offset_, buffer_.data(), buffer_.size()));
  offset_ += static_cast<int64_t>(buffer_.size());
  buffer_.clear();
}

TempList::TempList(Env& env, const std::string& list) : env_(env) {
  Check(env_.CreateTemp(list, &path_, &file_));
}

TempList::~TempList() {
  file_.reset();
  if (!path_.empty()) env_.Remove(path_);
}

void TempList::Finish() {
  Check(file_->Sync());
  Status closed = file_->Close();
  file_.reset();
  Check(closed);
}

void TempList::Replace(const std::string& list) {
  Check(env_.Replace(path_, list));
  path_.clear();
}

Status TempList::Publish(const std::string& list) {
  Status s = env_.Publish(path_, list);
  if (s.ok()) path_.clear();
  return s;
}

std::unique_ptr<UpdateLock> LockList(Env& env, const std::string& path) {
  std::unique_ptr<UpdateLock> lock;
  env.LockForUpdate(path, &lock);
  return lock;
}

}  // namespace vb
