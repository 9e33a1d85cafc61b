// The store's file plumbing: single records, whole lists streamed in blocks, the temporary
// file that takes a list's place, and the update lock. Used by the store (wordlist.cpp) and by
// the tools that write whole lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "env.h"
#include "wordlist.h"

namespace vb {

// Reads record `index` into *record; a read of fewer than 25 bytes fails with 100.
Status ReadRecord(File& file, int64_t index, TvarWord* record);
// The number of whole records of the file. Checked.
int64_t RecordCount(File& file);

// Streams the first `count` records of a file, a block at a time. Reads are checked.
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
  int64_t count_;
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

// The new content of a list, in a temporary file beside it (created checked). Removed on
// destruction unless it has been put in the list's place.
class TempList {
 public:
  TempList(Env& env, const std::string& list);
  ~TempList();
  TempList(const TempList&) = delete;
  TempList& operator=(const TempList&) = delete;

  File& file() { return *file_; }
  // Forces the content to the disk and closes the file. Checked.
  void Finish();
  // Puts the finished file in place of the existing list. Checked.
  void Replace(const std::string& list);
  // Gives the finished file the list's name unless that name exists (then 80).
  Status Publish(const std::string& list);

 private:
  Env& env_;
  std::string path_;
  std::unique_ptr<File> file_;
};

// Waits for the list's other updaters. Without a lock (the folder cannot be opened) the change
// goes ahead, and its own steps report what is wrong with the path.
std::unique_ptr<UpdateLock> LockList(Env& env, const std::string& path);

}  // namespace vb
