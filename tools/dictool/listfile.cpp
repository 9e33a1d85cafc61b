// Reading and writing whole lists, on the store's own record streams and temporary file.
#include <memory>

#include "list_io.h"
#include "textlist.h"

namespace vb {

Status WriteWordList(const std::string& path, const std::vector<std::string>& words, Env& env) {
  try {
    auto lock = LockList(env, path);
    TempList temp(env, path);
    RecordWriter out(temp.file());
    for (const std::string& word : words) out.Put(word);
    out.Flush();
    temp.Finish();
    const Status published = temp.Publish(path);
    if (published.code() == code::kFileExists) {
      temp.Replace(path);
    } else {
      Check(published);
    }
    return Status::OK();
  } catch (const Failure& failure) {
    return failure.status();
  }
}

Status ReadWordList(const std::string& path, std::vector<std::string>* words, Env& env) {
  words->clear();
  try {
    std::unique_ptr<File> file;
    Check(env.OpenExisting(path, &file));
    RecordReader in(*file, RecordCount(*file));
    std::string word;
    while (in.Next(&word)) words->push_back(word);
    Check(file->Close());
    return Status::OK();
  } catch (const Failure& failure) {
    return failure.status();
  }
}

}  // namespace vb
