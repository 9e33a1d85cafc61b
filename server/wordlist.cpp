#include "wordlist.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "list_io.h"

namespace vb {
namespace {

// Lower-bound searches for the ignore-case look-up. They read single records and report a
// failed read by returning false.
class Prober {
 public:
  Prober(File& file, int64_t count) : file_(file), count_(count) {}

  // *holds := some record starts with `prefix` (for a list in byte order); with `whole`, some
  // record equals it.
  bool Holds(const std::string& prefix, bool whole, bool* holds) {
    int64_t lo = 0, hi = count_;
    std::string at_lo;
    bool have_lo = false;
    while (lo < hi) {
      int64_t mid = lo + (hi - lo) / 2;
      std::string word;
      if (!Read(mid, &word)) return false;
      if (CompareWords(word, prefix) < 0) {
        lo = mid + 1;
      } else {
        hi = mid;
        at_lo = word;
        have_lo = true;
      }
    }
    *holds = false;
    if (lo == count_) return true;
    if (!have_lo && !Read(lo, &at_lo)) return false;
    *holds = whole ? at_lo == prefix : at_lo.compare(0, prefix.size(), prefix) == 0;
    return true;
  }

 private:
  bool Read(int64_t index, std::string* word) {
    TvarWord record;
    if (!ReadRecord(file_, index, &record).ok()) return false;
    *word = RecordWord(record);
    return true;
  }

  File& file_;
  int64_t count_;
};

// The case variants of `word` that a list in byte order holds, found by descending the case
// choices letter by letter and keeping only the prefixes that some record starts with. True
// when one of them is a whole record; false also when a read fails.
bool FindCaseVariant(File& file, int64_t count, const std::string& word) {
  if (word.size() > static_cast<size_t>(kMaxWordLength)) return false;
  Prober prober(file, count);
  std::vector<std::string> prefixes{std::string()};
  for (size_t i = 0; i < word.size() && !prefixes.empty(); ++i) {
    const char c = word[i];
    std::string choices(1, c);
    if (c >= 'A' && c <= 'Z') choices += static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') choices += static_cast<char>(c - 'a' + 'A');
    std::vector<std::string> longer;
    for (const std::string& prefix : prefixes) {
      for (char choice : choices) {
        bool holds = false;
        if (!prober.Holds(prefix + choice, false, &holds)) return false;
        if (holds) longer.push_back(prefix + choice);
      }
    }
    prefixes.swap(longer);
  }
  for (const std::string& candidate : prefixes) {
    bool holds = false;
    if (!prober.Holds(candidate, true, &holds)) return false;
    if (holds) return true;
  }
  return false;
}

}  // namespace

TvarWord MakeRecord(const std::string& word) {
  TvarWord record;
  size_t n = std::min(word.size(), static_cast<size_t>(kMaxWordLength));
  record.length = static_cast<std::uint8_t>(n);
  std::memcpy(record.chars, word.data(), n);
  return record;
}

std::string RecordWord(const TvarWord& record) {
  return std::string(record.chars, std::min<size_t>(record.length, kMaxWordLength));
}

std::string RecordWord(const char* bytes) {
  const size_t length = static_cast<unsigned char>(bytes[0]);
  return std::string(bytes + 1, std::min<size_t>(length, kMaxWordLength));
}

bool SortsBefore(const std::string& a, const std::string& b) { return CompareWords(a, b) < 0; }

void SortUnique(std::vector<std::string>* words) {
  std::sort(words->begin(), words->end(), SortsBefore);
  words->erase(std::unique(words->begin(), words->end()), words->end());
}

int CompareWords(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);  // memcmp compares unsigned bytes
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string AsciiLower(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool FindWord(const std::string& word, const std::string& path, bool ignoreCase, Env& env) {
  std::unique_ptr<File> file;
  if (!env.OpenExisting(path, &file).ok()) return false;
  int64_t bytes = 0;
  if (!file->Size(&bytes).ok()) {
    file->Close().IgnoreError();  // the look-up answers false whatever fails
    return false;
  }
  const int64_t n = bytes / kRecordSize;
  const std::string lower_word = ignoreCase ? AsciiLower(word) : std::string();
  bool found = false, failed = false;
  int64_t lo = 0, hi = n - 1;
  do {
    int64_t mid = lo + (hi - lo) / 2;
    TvarWord record;
    if (!ReadRecord(*file, mid, &record).ok()) {
      failed = true;
      break;
    }
    std::string t = RecordWord(record);
    if (t == word || (ignoreCase && AsciiLower(t) == lower_word)) {
      found = true;
    } else if (CompareWords(t, word) > 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  } while (!found && hi >= lo);
  // The search above steers by exact byte order and can pass a case variant by; look for
  // every variant the list holds.
  if (!found && !failed && ignoreCase && n > 0) found = FindCaseVariant(*file, n, word);
  file->Close().IgnoreError();
  return found;
}

bool InsertWord(const std::string& word, const std::string& path, Env& env) {
  class Insert : public ListEdit {
   public:
    Insert(const std::string& word, const std::string& path, Env& env)
        : word_(word), path_(path), env_(env) {}
    bool Wanted(File& /*list*/) override { return !FindWord(word_, path_, false, env_); }
    // The word goes before the first record when that does not sort before it, else before
    // the first record that sorts after it and follows one that sorts before it; failing
    // both, at the end.
    bool Write(RecordReader* in, RecordWriter& out) override {
      bool placed = false;
      int previous = 0;
      std::string t;
      for (int64_t j = 0; in && in->Next(&t); ++j) {
        const int c = CompareWords(t, word_);
        if (!placed && (j == 0 ? c >= 0 : (c > 0 && previous < 0))) {
          out.Put(word_);
          placed = true;
        }
        out.Put(t);
        previous = c;
      }
      if (!placed) out.Put(word_);
      return true;
    }

   private:
    const std::string& word_;
    const std::string& path_;
    Env& env_;
  } insert(word, path, env);
  return RewriteList(env, path, OldList::kCreate, insert) == Rewrite::kWritten;
}

bool RemoveWord(const std::string& word, const std::string& path, bool ignoreCase, Env& env) {
  class Drop : public ListEdit {
   public:
    Drop(const std::string& word, const std::string& path, bool ignore_case, Env& env)
        : word_(word),
          lower_word_(AsciiLower(word)),
          path_(path),
          ignore_case_(ignore_case),
          env_(env) {}
    bool Wanted(File& /*list*/) override { return FindWord(word_, path_, ignore_case_, env_); }
    bool Write(RecordReader* in, RecordWriter& out) override {
      std::string t;
      while (in->Next(&t)) {
        const bool drop = t == word_ || (ignore_case_ && AsciiLower(t) == lower_word_);
        if (!drop) out.Put(t);
      }
      return true;
    }

   private:
    const std::string& word_;
    const std::string lower_word_;
    const std::string& path_;
    bool ignore_case_;
    Env& env_;
  } drop(word, path, ignoreCase, env);
  int64_t left = 0;
  if (RewriteList(env, path, OldList::kRequired, drop, &left) != Rewrite::kWritten) return false;
  // A list without records is deleted; if that fails it is left empty.
  if (left == 0) env.Remove(path).IgnoreError();
  return true;
}

bool MergeWordList(const std::string& target, const std::string& source, Env& env) {
  std::unique_ptr<File> from;
  if (!env.OpenExisting(source, &from).ok()) return false;
  bool same = false;
  if (env.SameFile(target, source, &same).ok() && same) {
    Check(from->Close());
    return false;
  }
  std::vector<std::string> words;
  {
    RecordReader in(*from, RecordCount(*from));
    std::string t;
    while (in.Next(&t)) words.push_back(t);
  }
  Check(from->Close());
  SortUnique(&words);

  if (!words.empty()) {
    // One pass over the target: each new source word goes in before the first record that
    // sorts after it; a source word equal to a record is already there.
    class Merge : public ListEdit {
     public:
      explicit Merge(const std::vector<std::string>& words) : words_(words) {}
      bool Write(RecordReader* in, RecordWriter& out) override {
        size_t next = 0;
        int64_t added = 0;
        std::string t;
        while (in && in->Next(&t)) {
          for (int c; next < words_.size() && (c = CompareWords(words_[next], t)) <= 0; ++next) {
            if (c == 0) continue;
            out.Put(words_[next]);
            ++added;
          }
          out.Put(t);
        }
        for (; next < words_.size(); ++next, ++added) out.Put(words_[next]);
        return added > 0;
      }

     private:
      const std::vector<std::string>& words_;
    } merge(words);
    static_cast<void>(RewriteList(env, target, OldList::kCreate, merge));  // all are in now
  }
  // The words are in the target; if the source cannot be deleted, they stay in it as well.
  env.Remove(source).IgnoreError();
  return true;
}

}  // namespace vb
