#include "list_probe.h"

#include <memory>

#include "record.h"

namespace vb {

Status ProbeList(File& file, std::string* fault) {
  fault->clear();
  int64_t size = 0;
  Status s = file.Size(&size);
  if (!s.ok()) return s;
  if (size % kRecordSize != 0) {
    *fault = "size " + std::to_string(size) + " bytes is not a multiple of 25";
    return Status::OK();
  }
  const int64_t count = size / kRecordSize;
  std::string previous;
  int64_t previous_index = -1;
  for (int k = 0; k < kProbedRecords && count > 0; ++k) {
    // Evenly spaced from the first record to the last, each once.
    const int64_t index = count <= kProbedRecords ? k : (count - 1) * k / (kProbedRecords - 1);
    if (index >= count) break;
    if (index == previous_index) continue;
    TvarWord record;
    if (!(s = ReadRecord(file, index, &record)).ok()) return s;
    const std::string number = std::to_string(index + 1);
    if (record.length > kMaxWordLength) {
      *fault =
          "record " + number + ": length byte " + std::to_string(record.length) + " is over 24";
      return Status::OK();
    }
    std::string word = RecordWord(record);
    // Equal neighbours are in order: adding a word too long for a record twice stores it twice.
    if (previous_index >= 0 && CompareWords(previous, word) > 0) {
      *fault =
          "record " + number + " does not sort after record " + std::to_string(previous_index + 1);
      return Status::OK();
    }
    previous = std::move(word);
    previous_index = index;
  }
  return Status::OK();
}

Status ProbeList(Env& env, const std::string& path, std::string* fault) {
  fault->clear();
  std::unique_ptr<File> file;
  Status s = env.OpenExisting(path, Access::kRead, &file);
  if (!s.ok()) return s;
  s = ProbeList(*file, fault);
  const Status closed = file->Close();
  return s.ok() ? closed : s;
}

}  // namespace vb
