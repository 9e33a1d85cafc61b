#include "word_batch.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "lookup.h"
#include "record_probe.h"

namespace vb {
namespace {

constexpr int64_t kPageBytes = 4096;

// The open list as the look-ups of one batch see it: reads of up to a search's last read
// (RecordProbe::kMaxReadBytes) come from the pages already read for the current word or the one
// before it, and the pages missing are read in one call. In a list in byte order, the searches of
// words in byte order share their upper probes, and a page that one word's search passes by is read
// by no later word's search, so two words' pages are all there is to keep.
class PagedList : public File {
 public:
  explicit PagedList(File& file) : file_(file) {}

  // Starts the look-up of the next word: pages that neither it nor the word before will need
  // again are let go.
  void NextWord() {
    ++word_;
    for (auto it = pages_.begin(); it != pages_.end();)
      it = it->second.used + 1 < word_ ? pages_.erase(it) : std::next(it);
  }

  Status Size(int64_t* bytes) override { return file_.Size(bytes); }

  Status ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
    *got = 0;
    if (n == 0) return Status::OK();
    if (static_cast<int64_t>(n) > RecordProbe::kMaxReadBytes)
      return file_.ReadAt(offset, buf, n, got);
    const int64_t first = offset / kPageBytes;
    const int64_t last = (offset + static_cast<int64_t>(n) - 1) / kPageBytes;
    const Status s = Fetch(first, last);
    if (!s.ok()) return s;
    char* out = static_cast<char*>(buf);
    for (int64_t p = first; p <= last && *got < n; ++p) {
      const auto held = pages_.find(p);
      if (held == pages_.end()) break;
      Page& page = held->second;
      page.used = word_;
      const int64_t from =
          std::max<int64_t>(offset + static_cast<int64_t>(*got) - p * kPageBytes, 0);
      if (from >= static_cast<int64_t>(page.bytes.size())) break;
      const size_t take = std::min(n - *got, page.bytes.size() - static_cast<size_t>(from));
      std::memcpy(out + *got, page.bytes.data() + from, take);
      *got += take;
      // A page shorter than a page is the end of the file.
      if (page.bytes.size() < static_cast<size_t>(kPageBytes)) break;
    }
    return Status::OK();
  }

  Status WriteAt(int64_t, const void*, size_t) override { return Status(code::kAccessDenied); }
  Status Sync() override { return Status::OK(); }
  Status Close() override { return file_.Close(); }

 private:
  struct Page {
    std::vector<char> bytes;  // fewer than a page only at the end of the file
    unsigned long used = 0;   // the last word whose look-up read it
  };

  // Reads the pages first..last that are not held, each run of missing ones in one call.
  Status Fetch(int64_t first, int64_t last) {
    for (int64_t p = first; p <= last;) {
      if (pages_.count(p) != 0) {
        ++p;
        continue;
      }
      int64_t end = p + 1;
      while (end <= last && pages_.count(end) == 0) ++end;
      std::vector<char> run(static_cast<size_t>((end - p) * kPageBytes));
      size_t got = 0;
      const Status s = file_.ReadAt(p * kPageBytes, run.data(), run.size(), &got);
      if (!s.ok()) return s;
      for (int64_t q = p; q < end; ++q) {
        const size_t at = static_cast<size_t>((q - p) * kPageBytes);
        const size_t size = got > at ? std::min(got - at, static_cast<size_t>(kPageBytes)) : 0;
        Page& page = pages_[q];
        page.bytes.assign(run.begin() + static_cast<std::ptrdiff_t>(at),
                          run.begin() + static_cast<std::ptrdiff_t>(at + size));
        page.used = word_;
        if (size < static_cast<size_t>(kPageBytes)) return Status::OK();
      }
      p = end;
    }
    return Status::OK();
  }

  File& file_;
  std::map<int64_t, Page> pages_;
  unsigned long word_ = 0;
};

// *list := the list at `path` opened for reading (a null file when it cannot be) and its records
// counted. Returns how the count went, OK when there was no file to count: each caller answers a
// failed one in its own way.
Status OpenAndCount(const std::string& path, Env& env, OpenList* list) {
  if (!env.OpenExisting(path, Access::kRead, &list->file).ok()) {
    list->file.reset();
    return Status::OK();
  }
  return CountRecords(*list->file, &list->count);
}

}  // namespace

OpenList OpenForLookUps(const std::string& path, Env& env) {
  OpenList list;
  ThrowIfFailed(OpenAndCount(path, env, &list));
  return list;
}

std::vector<bool> FindWords(const std::vector<std::string>& words, File& file, int64_t count,
                            bool ignore_case) {
  std::vector<bool> found(words.size(), false);
  PagedList paged(file);
  for (size_t i = 0; i < words.size(); ++i) {
    paged.NextWord();
    bool holds = false;
    // A failed read answers "absent" for this word alone.
    if (LookUpWord(paged, count, words[i], ignore_case, &holds).ok()) found[i] = holds;
  }
  return found;
}

std::vector<bool> FindWords(const std::vector<std::string>& words, const std::string& path,
                            bool ignore_case, Env& env) {
  if (words.empty()) return std::vector<bool>();
  std::vector<bool> found(words.size(), false);
  OpenList list;
  const bool counted = OpenAndCount(path, env, &list).ok();
  if (!list.file) return found;
  if (counted) found = FindWords(words, *list.file, list.count, ignore_case);
  list.file->Close().IgnoreError();
  return found;
}

}  // namespace vb
