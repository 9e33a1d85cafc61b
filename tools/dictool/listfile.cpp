// Kept apart from the text conversions: the system headers behind those rename some of the
// file steps' names.
#include <algorithm>
#include <memory>

#include "textlist.h"
#include "wordlist.h"

namespace vb {

Status WriteWordList(const std::string& path, const std::vector<std::string>& words, Env& env) {
  std::string bytes;
  bytes.reserve(words.size() * kRecordSize);
  for (const std::string& word : words) {
    const TvarWord record = MakeRecord(word);
    bytes.push_back(static_cast<char>(record.length));
    bytes.append(record.chars, sizeof record.chars);
  }

  std::string tmp_path;
  std::unique_ptr<File> file;
  Status s = env.CreateTemp(path, &tmp_path, &file);
  if (!s.ok()) return s;
  if (!bytes.empty()) s = file->WriteAt(0, bytes.data(), bytes.size());
  if (s.ok()) s = file->Sync();
  const Status closed = file->Close();
  if (s.ok()) s = closed;
  if (s.ok()) {
    s = env.PublishFile(tmp_path, path);
    if (s.code() == code::kFileExists) s = env.ReplaceFile(tmp_path, path);
  }
  if (!s.ok()) env.DeleteFile(tmp_path);
  return s;
}

Status ReadWordList(const std::string& path, std::vector<std::string>* words, Env& env) {
  words->clear();
  std::unique_ptr<File> file;
  Status s = env.OpenExisting(path, &file);
  if (!s.ok()) return s;
  int64_t size = 0;
  s = file->Size(&size);
  if (!s.ok()) return s;
  const int64_t count = size / kRecordSize;
  std::string bytes(static_cast<size_t>(count * kRecordSize), '\0');
  size_t got = 0;
  if (!bytes.empty()) s = file->ReadAt(0, &bytes[0], bytes.size(), &got);
  if (!s.ok()) return s;
  if (got < bytes.size()) return Status(code::kReadBeyondEnd);  // the list shrank meanwhile
  for (int64_t n = 0; n < count; ++n) {
    TvarWord record;
    const char* at = bytes.data() + n * kRecordSize;
    record.length = static_cast<std::uint8_t>(at[0]);
    std::copy(at + 1, at + kRecordSize, record.chars);
    words->push_back(RecordWord(record));
  }
  file->Close();
  return Status::OK();
}

}  // namespace vb
