#include "rewrite.h"

#include <algorithm>
#include <utility>

namespace vb {
namespace {

// How often a change retries when another updater creates the missing list meanwhile.
constexpr int kCreateAttempts = 3;
// TempFile::Write writes its bytes in pieces of this size.
constexpr size_t kWritePiece = size_t{1} << 20;

// How an attempt to create a missing list ended.
enum class Created { kPublished, kNameTaken, kDropped };

// Writes the list that `edit` makes from no old records to a temporary file and gives it the
// name `path` if that name is free; with `replace_taken`, a taken name is replaced instead.
Created CreateList(Env& env, const ListPath& path, ListEdit& edit, bool replace_taken,
                   int64_t* records) {
  TempFile temp(env);
  ThrowIfFailed(temp.Create(path));
  RecordWriter out(temp.file());
  if (!edit.Write(nullptr, out)) return Created::kDropped;
  out.Flush();
  ThrowIfFailed(temp.Finish());
  if (records) *records = out.count();
  const Status published = temp.Publish(path);
  if (published.ok()) return Created::kPublished;
  if (published.code() != code::kFileExists) throw Failure(published);
  if (!replace_taken) return Created::kNameTaken;
  ThrowIfFailed(temp.Replace(path));
  return Created::kPublished;
}

}  // namespace

TempFile::~TempFile() {
  file_.reset();
  if (made_) env_.Remove(path_).IgnoreError();  // nothing more can be done
}

Status TempFile::Create(const ListPath& beside) {
  const Status s = env_.CreateTemp(beside, &path_, &file_);
  made_ = s.ok();
  return s;
}

Status TempFile::Write(const std::string& bytes) {
  for (size_t at = 0; at < bytes.size(); at += kWritePiece) {
    const Status s = file_->WriteAt(static_cast<int64_t>(at), bytes.data() + at,
                                    std::min(kWritePiece, bytes.size() - at));
    if (!s.ok()) return s;
  }
  return Status::OK();
}

Status TempFile::Finish() {
  const Status synced = file_->Sync();
  if (!synced.ok()) return synced;
  const Status closed = file_->Close();
  file_.reset();
  return closed;
}

Status TempFile::Replace(const ListPath& target) {
  const Status s = env_.Replace(path_, target);
  if (s.ok()) made_ = false;
  return s;
}

Status TempFile::Publish(const ListPath& target) {
  const Status s = env_.Publish(path_, target);
  if (s.ok()) made_ = false;
  return s;
}

UpdateTurns::UpdateTurns(Env& env, const std::vector<const ListPath*>& paths) {
  // Without a turn the change goes ahead; its own steps report what is wrong with the path.
  auto take = [&](const ListPath& path) {
    std::unique_ptr<UpdateLock> lock;
    if (env.LockForUpdate(path, &lock).ok()) locks_.push_back(std::move(lock));
  };
  if (paths.size() == 1) {
    take(*paths[0]);
    return;
  }
  std::vector<std::pair<std::string, const ListPath*>> turns;  // name, a path of it
  for (const ListPath* path : paths) {
    std::string name;
    if (env.TurnName(*path, &name).ok()) turns.emplace_back(name, path);
  }
  std::sort(turns.begin(), turns.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < turns.size(); ++i)
    if (i == 0 || turns[i].first != turns[i - 1].first) take(*turns[i].second);
}

Rewrite RewriteList(Env& env, const std::string& path, OldList old, ListEdit& edit,
                    int64_t* records) {
  ListPath list;
  const Status resolved = env.ResolvePath(path, PathUse::kChange, &list);
  if (!resolved.ok()) {
    if (old == OldList::kRequired) return Rewrite::kNotOpened;
    throw Failure(resolved);
  }
  UpdateTurns turn(env, {&list});
  return RewriteHeldList(env, list, old, edit, records);
}

Rewrite RewriteHeldList(Env& env, const ListPath& path, OldList old, ListEdit& edit,
                        int64_t* records) {
  if (old == OldList::kIgnored) {
    return CreateList(env, path, edit, true, records) == Created::kDropped ? Rewrite::kUnchanged
                                                                           : Rewrite::kWritten;
  }
  for (int attempt = 0;; ++attempt) {
    std::unique_ptr<File> list;
    const Status opened = env.OpenExisting(path, Access::kReadWrite, &list);
    if (!opened.ok()) {
      if (old == OldList::kRequired) return Rewrite::kNotOpened;
      const Created created = CreateList(env, path, edit, false, records);
      if (created == Created::kPublished) return Rewrite::kWritten;
      if (created == Created::kDropped) return Rewrite::kUnchanged;
      if (opened.code() == code::kFileNotFound && attempt + 1 < kCreateAttempts) continue;
      throw Failure(opened);
    }
    if (!edit.Wanted(*list)) {
      ThrowIfFailed(list->Close());
      return Rewrite::kNotWanted;
    }
    int64_t n = 0;
    ThrowIfFailed(CountRecords(*list, &n));
    TempFile temp(env);
    ThrowIfFailed(temp.Create(path));
    RecordReader in(*list, n);
    RecordWriter out(temp.file());
    const bool changed = edit.Write(&in, out);
    out.Flush();
    ThrowIfFailed(list->Close());
    if (!changed) return Rewrite::kUnchanged;
    ThrowIfFailed(temp.Finish());
    ThrowIfFailed(temp.Replace(path));
    if (records) *records = out.count();
    return Rewrite::kWritten;
  }
}

}  // namespace vb
