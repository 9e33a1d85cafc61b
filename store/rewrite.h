// The one rewrite of a whole list (update turn, temporary file, atomic replace). Used by the
// store (wordlist.cpp), the tools that write whole lists and the files built beside a list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "env.h"
#include "record_stream.h"

namespace vb {

// One change of a whole list, as RewriteList makes it.
class ListEdit {
 public:
  virtual ~ListEdit() = default;
  // Called with the existing list open, before anything is written: false leaves the list
  // untouched and ends the change.
  virtual bool Wanted(File& /*list*/) { return true; }
  // Writes the new list into `out`. `in` streams the old list's records (checked reads); it is
  // null when there is no old list to read. False drops what was written: with an old list,
  // because the new one holds nothing the old one lacks, and then the old one stays; without
  // one, no list is created.
  virtual bool Write(RecordReader* in, RecordWriter& out) = 0;
};

// What a rewrite does with the list that is at its path.
enum class OldList {
  kRequired,  // a list that cannot be opened (for writing) is left alone: nothing is written
  kCreate,    // a list that cannot be opened is created, from Write without old records
  kIgnored,   // never opened or read: the new list replaces it, or is created
};

// How a rewrite ended.
enum class Rewrite {
  kNotOpened,  // kRequired, and the list could not be opened
  kNotWanted,  // ListEdit::Wanted said no
  kUnchanged,  // ListEdit::Write dropped the new list
  kWritten,    // the new list stands at the path
};

// The new content of a file, in a temporary file beside it (Env::CreateTemp, so only while
// holding the folder's update turn): created, written, forced to the disk and closed, then put
// in the file's place in one atomic step. Each step returns its Status; a rewrite turns them
// into Failure, a file built beside a list lets its caller decide. The temporary file is
// removed on destruction unless it has been put in place.
class TempFile {
 public:
  explicit TempFile(Env& env) : env_(env) {}
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Creates the temporary file in the folder of `beside`.
  Status Create(const ListPath& beside);
  File& file() { return *file_; }
  // Writes `bytes` from the start of the file.
  Status Write(const std::string& bytes);
  // Forces the content to the disk and closes the file.
  Status Finish();
  // Puts the finished file in place of the existing file `target` (Env::Replace).
  Status Replace(const ListPath& target);
  // Gives the finished file the name `target` unless that name exists (Env::Publish; then 80).
  Status Publish(const ListPath& target);

 private:
  Env& env_;
  ListPath path_;
  bool made_ = false;  // the file exists under path_ and is not in the target's place
  std::unique_ptr<File> file_;
};

// The update turns of one or more lists (Env::LockForUpdate), held from construction to
// destruction. Several lists' turns are taken in the order of their names (Env::TurnName),
// a turn that lists share once, so two updaters of the same lists never wait for each other in
// a cycle. A turn that cannot be named or taken is gone without: the change goes ahead and its
// own steps report what is wrong with the path.
class UpdateTurns {
 public:
  UpdateTurns(Env& env, const std::vector<const ListPath*>& paths);
  UpdateTurns(const UpdateTurns&) = delete;
  UpdateTurns& operator=(const UpdateTurns&) = delete;

 private:
  std::vector<std::unique_ptr<UpdateLock>> locks_;
};

// Changes the list at `path` in the store's one way: resolves the path for a change
// (Env::ResolvePath), which when it fails is a list that cannot be opened, nor created, with
// that failure; waits for the list's other updaters
// (UpdateTurns of the one path); opens the list, an outcome that is tested, not checked
// (with kIgnored it is not opened); streams the old records through `edit` into a new
// temporary file beside the list; closes the old list; forces the new file to the disk,
// closes it and puts it in the list's place in one atomic step. Every step but the lock and
// the open is checked and raises Failure, and then the list is as it was and the temporary
// file is gone.
//
// A missing list (kCreate, kIgnored) is created by giving the new file the list's name only
// if that name is still free. When it is taken meanwhile, kIgnored replaces what is there;
// kCreate opens the list again and makes the change in it (at most three attempts), unless
// the first open failed for another reason than a missing file (a read-only list, a folder):
// then that open's failure is raised. *records, when given, receives the number of records
// written.
[[nodiscard]] Rewrite RewriteList(Env& env, const std::string& path, OldList old, ListEdit& edit,
                                  int64_t* records = nullptr);
// RewriteList of a resolved path, for a caller that already holds the list's update turn
// (UpdateTurns).
[[nodiscard]] Rewrite RewriteHeldList(Env& env, const ListPath& path, OldList old, ListEdit& edit,
                                      int64_t* records = nullptr);

}  // namespace vb
