#include "record_stream.h"

#include <emmintrin.h>

#include <algorithm>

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

}  // namespace vb
