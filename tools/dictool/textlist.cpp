#include "textlist.h"

#include <algorithm>
#include <memory>

#include "codepage.h"
#include "utf8.h"
#include "wordlist.h"

namespace vb {
namespace {

// Converts one line; an empty reason means success.
std::string LineToWord(const std::string& line, std::string* word) {
  WideString wide;
  if (!Utf8ToWide(line, &wide)) return "invalid UTF-8";
  *word = WideToAnsi(wide.data(), wide.size());
  if (AnsiToWide(*word) != wide) return "character outside code page 1251";
  if (word->size() > static_cast<size_t>(kMaxWordLength))
    return "word longer than 24 bytes (" + std::to_string(word->size()) + ")";
  return std::string();
}

}  // namespace

std::vector<std::string> WordsFromText(const std::string& text, std::vector<LineError>* errors) {
  std::vector<std::string> words;
  size_t number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::string word;
    std::string reason = LineToWord(line, &word);
    if (reason.empty()) {
      words.push_back(std::move(word));
    } else {
      errors->push_back(LineError{number, std::move(reason)});
    }
  }
  return words;
}

void SortUnique(std::vector<std::string>* words) {
  std::sort(words->begin(), words->end(),
            [](const std::string& a, const std::string& b) { return CompareWords(a, b) < 0; });
  words->erase(std::unique(words->begin(), words->end()), words->end());
}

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

std::string WordToUtf8(const std::string& word) { return WideToUtf8(AnsiToWide(word)); }

}  // namespace vb
