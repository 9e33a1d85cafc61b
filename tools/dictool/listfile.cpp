// Reading and writing whole lists, on the store's own record streams and rewrite.
#include <memory>

#include "record_stream.h"
#include "rewrite.h"
#include "textlist.h"

namespace vb {

// Writes and reads a whole word list through the store's record streams. WriteWordList gives
// RewriteList an edit that ignores the old records and puts the words in the order given, so the
// caller sorts them first. ReadWordList counts the records, then reads them all into memory.
void WriteWordList(const std::string& path, const std::vector<std::string>& words, Env& env) {
  class Fresh : public ListEdit {
   public:
    explicit Fresh(const std::vector<std::string>& words) : words_(words) {}
    bool Write(RecordReader* /*in*/, RecordWriter& out) override {
      for (const std::string& word : words_) out.Put(word);
      return true;
    }

   private:
    const std::vector<std::string>& words_;
  } fresh(words);
  static_cast<void>(RewriteList(env, path, OldList::kIgnored, fresh));  // always written
}

std::vector<std::string> ReadWordList(const std::string& path, Env& env) {
  std::unique_ptr<File> file;
  ThrowIfFailed(env.OpenExisting(path, vb::Access::kRead, &file));
  int64_t count = 0;
  ThrowIfFailed(CountRecords(*file, &count));
  std::vector<std::string> words;
  RecordReader in(*file, count);
  std::string word;
  while (in.Next(&word)) words.push_back(word);
  // A failed close throws too, and no words are returned.
  ThrowIfFailed(file->Close());
  return words;
}

}  // namespace vb
