#include "wordlist.h"

#include <memory>
#include <vector>

#include "lookup.h"
#include "record_stream.h"
#include "rewrite.h"

namespace vb {

bool FindWord(const std::string& word, const std::string& path, bool ignoreCase, Env& env) {
  std::unique_ptr<File> file;
  if (!env.OpenExisting(path, Access::kRead, &file).ok()) return false;
  int64_t count = 0;
  bool found = false;
  // The look-up answers false whatever fails.
  if (CountRecords(*file, &count).ok() && !LookUpWord(*file, count, word, ignoreCase, &found).ok())
    found = false;
  file->Close().IgnoreError();
  return found;
}

namespace {

// Whether the open list holds `word`, as FindWord answers it; a failed step raises its failure,
// so that a change never goes ahead on a look-up that could not read the list.
bool Holds(File& list, const std::string& word, bool ignore_case) {
  int64_t count = 0;
  ThrowIfFailed(CountRecords(list, &count));
  bool found = false;
  ThrowIfFailed(LookUpWord(list, count, word, ignore_case, &found));
  return found;
}

// The words of a merge's source in byte order without repeats: streamed from the file for as
// long as they come in order, or taken from memory once the file has been read whole and
// sorted. Reads are checked.
class SourceWords {
 public:
  SourceWords(File& file, int64_t count) : file_(file), count_(count) {}

  // Starts again from the first word.
  void Rewind() {
    reader_.reset();
    next_ = 0;
    have_last_ = false;
  }
  // Puts the next word in *word; false after the last one, and also when the file turns out to
  // be out of order (then out_of_order() tells, until Sort).
  bool Next(std::string* word) {
    if (sorted_) {
      if (next_ == words_.size()) return false;
      *word = words_[next_++];
      return true;
    }
    if (!reader_) reader_ = std::make_unique<RecordReader>(file_, count_);
    for (std::string t; reader_->Next(&t);) {
      const int c = have_last_ ? CompareWords(t, last_) : 1;
      if (c == 0) continue;
      if (c < 0) {
        out_of_order_ = true;
        return false;
      }
      last_ = t;
      have_last_ = true;
      *word = t;
      return true;
    }
    return false;
  }
  bool out_of_order() const { return out_of_order_; }

  // Reads the whole file into memory, sorted and without repeats, and closes it (checked);
  // Next then streams from memory.
  void Sort() {
    RecordReader in(file_, count_);
    for (std::string t; in.Next(&t);) words_.push_back(t);
    SortUnique(&words_);
    sorted_ = true;
    out_of_order_ = false;
    Rewind();
    Close();
  }
  // Closes the file unless that is done (checked).
  void Close() {
    if (closed_) return;
    closed_ = true;
    ThrowIfFailed(file_.Close());
  }

 private:
  File& file_;
  const int64_t count_;
  std::unique_ptr<RecordReader> reader_;
  std::string last_;
  bool have_last_ = false, out_of_order_ = false, sorted_ = false, closed_ = false;
  std::vector<std::string> words_;
  size_t next_ = 0;
};

}  // namespace

bool InsertWord(const std::string& word, const std::string& path, Env& env) {
  class Insert : public ListEdit {
   public:
    explicit Insert(const std::string& word) : word_(word) {}
    bool Wanted(File& list) override { return !Holds(list, word_, false); }
    // The word goes before the first record when that does not sort before it, else before
    // the first record that sorts after it and follows one that sorts before it; failing
    // both, at the end.
    bool Write(RecordReader* in, RecordWriter& out) override {
      // Records are compared where they lie until the word has its place; the rest of the
      // list is copied a block at a time.
      bool placed = false;
      int previous = 0;
      int64_t j = 0;
      char* records = nullptr;
      int64_t count = 0;
      while (in && in->NextRecords(&records, &count)) {
        int64_t from = 0;  // the block's first record not yet written
        for (int64_t k = 0; !placed && k < count; ++k, ++j) {
          const int c = CompareRecord(records + k * kRecordSize, word_);
          if (j == 0 ? c >= 0 : (c > 0 && previous < 0)) {
            out.PutRecords(records, k);
            out.Put(word_);
            from = k;
            placed = true;
          }
          previous = c;
        }
        out.PutRecords(records + from * kRecordSize, count - from);
      }
      if (!placed) out.Put(word_);
      return true;
    }

   private:
    const std::string& word_;
  } insert(word);
  return RewriteList(env, path, OldList::kCreate, insert) == Rewrite::kWritten;
}

bool RemoveWord(const std::string& word, const std::string& path, bool ignoreCase, Env& env) {
  class Drop : public ListEdit {
   public:
    Drop(const std::string& word, bool ignore_case)
        : word_(word), lower_word_(AsciiLower(word)), ignore_case_(ignore_case) {}
    bool Wanted(File& list) override { return Holds(list, word_, ignore_case_); }
    bool Write(RecordReader* in, RecordWriter& out) override {
      // The kept records between two dropped ones are copied as they lie.
      char* records = nullptr;
      int64_t count = 0;
      while (in->NextRecords(&records, &count)) {
        int64_t from = 0;  // the first record of the current run of kept ones
        for (int64_t k = 0; k < count; ++k) {
          const char* record = records + k * kRecordSize;
          if (ignore_case_ ? !EqualsIgnoringCase(record, lower_word_)
                           : CompareRecord(record, word_) != 0)
            continue;
          out.PutRecords(records + from * kRecordSize, k - from);
          from = k + 1;
        }
        out.PutRecords(records + from * kRecordSize, count - from);
      }
      return true;
    }

   private:
    const std::string& word_;
    const std::string lower_word_;
    bool ignore_case_;
  } drop(word, ignoreCase);
  // A path that cannot be resolved names a list that cannot be opened.
  ListPath list;
  if (!env.ResolvePath(path, PathUse::kChange, &list).ok()) return false;
  // The turn is held until a list left empty is deleted, so that no word added meanwhile
  // goes with it.
  UpdateTurns turn(env, {&list});
  int64_t left = 0;
  if (RewriteHeldList(env, list, OldList::kRequired, drop, &left) != Rewrite::kWritten)
    return false;
  // A list without records is deleted; if that fails it is left empty.
  if (left == 0) env.Remove(list).IgnoreError();
  return true;
}

bool MergeWordList(const std::string& target, const std::string& source, Env& env,
                   MergedSource after) {
  const bool kept = after == MergedSource::kKept;
  // A source that cannot be resolved cannot be opened; a target that cannot be resolved can be
  // neither opened nor created, which fails the merge once the source has been opened.
  ListPath from_list, to_list;
  if (!env.ResolvePath(source, PathUse::kChange, &from_list).ok()) return false;
  const Status target_resolved = env.ResolvePath(target, PathUse::kChange, &to_list);
  // Both turns are held from the first read of the source until it is deleted, so that no
  // word added to either list meanwhile is lost; a source that stays is only read.
  std::vector<const ListPath*> lists;
  if (!kept) lists.push_back(&from_list);
  if (target_resolved.ok()) lists.push_back(&to_list);
  UpdateTurns turns(env, lists);
  // A source to be deleted is opened for writing although it is only read, so a source the
  // user may not write fails the merge before any step, leaving both lists alone.
  std::unique_ptr<File> from;
  if (!env.OpenExisting(from_list, kept ? Access::kRead : Access::kReadWrite, &from).ok())
    return false;
  bool same = false;
  if (target_resolved.ok() && env.SameFile(to_list, from_list, &same).ok() && same) {
    ThrowIfFailed(from->Close());
    return false;
  }
  int64_t count = 0;
  ThrowIfFailed(CountRecords(*from, &count));
  ThrowIfFailed(target_resolved);
  SourceWords words(*from, count);
  // One pass over the target: each new source word goes in before the first record that
  // sorts after it; a source word equal to a record is already there. The source is closed
  // before the target takes the new list.
  class Merge : public ListEdit {
   public:
    explicit Merge(SourceWords& words) : words_(words) {}
    bool Write(RecordReader* in, RecordWriter& out) override {
      words_.Rewind();
      std::string s, t;
      bool more = words_.Next(&s);
      int64_t added = 0;
      while (in && in->Next(&t)) {
        for (int c; more && (c = CompareWords(s, t)) <= 0; more = words_.Next(&s)) {
          if (c == 0) continue;
          out.Put(s);
          ++added;
        }
        out.Put(t);
      }
      for (; more; more = words_.Next(&s), ++added) out.Put(s);
      if (words_.out_of_order()) return false;  // what was written is dropped
      words_.Close();
      return added > 0;
    }

   private:
    SourceWords& words_;
  } merge(words);
  static_cast<void>(RewriteHeldList(env, to_list, OldList::kCreate, merge));  // all are in now
  if (words.out_of_order()) {
    // Only a source out of byte order is held in memory, sorted.
    words.Sort();
    static_cast<void>(RewriteHeldList(env, to_list, OldList::kCreate, merge));
  }
  words.Close();
  // The words are in the target; if the source cannot be deleted, they stay in it as well.
  if (!kept) env.Remove(from_list).IgnoreError();
  return true;
}

}  // namespace vb
