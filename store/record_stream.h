// Whole lists streamed in blocks of records, read and written checked. Used by the store's
// rewrite of a list (rewrite.h) and by the tools that read or write whole lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "env.h"
#include "record.h"

namespace vb {

// Streams the first `count` records of a file, a block at a time (kBlockRecords). Reads are
// checked: a failed one raises its failure, a short one 100 (kReadBeyondEnd).
class RecordReader {
 public:
  RecordReader(File& file, int64_t count);
  // Puts the next record's word in *word; false after the last record.
  bool Next(std::string* word);
  // The next records as they were read: *records := the *count >= 1 records of the current
  // block that have not been given yet, which the caller may change (they stay until the next
  // call); false after the last record.
  bool NextRecords(char** records, int64_t* count);

 private:
  void Fill();

  File& file_;
  const int64_t count_;
  std::vector<char> buffer_;
  int64_t next_ = 0, block_start_ = 0, block_end_ = 0;
};

// Appends records to a file from its start, in blocks of 64 KiB. Writes are checked.
class RecordWriter {
 public:
  explicit RecordWriter(File& file);
  // Adds the record of `word` (cut to 24 characters, unused bytes zero).
  void Put(const std::string& word);
  // Adds the `count` 25-byte records at `records`, each written as Put writes its word: a
  // length byte over 24 becomes 24, the bytes after the word become zero (given that form
  // where they lie).
  void PutRecords(char* records, int64_t count);
  // Writes what is buffered.
  void Flush();
  int64_t count() const { return count_; }

 private:
  void Append(const char* bytes, size_t n);

  File& file_;
  std::vector<char> buffer_;
  int64_t offset_ = 0;
  int64_t count_ = 0;
};

}  // namespace vb
