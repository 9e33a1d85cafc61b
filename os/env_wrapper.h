// An Env and a File that pass every call on to another one. An Env that changes or watches some
// calls (the tool's, noting the lists it could not open; the tests', failing or recording
// calls) derives from EnvWrapper and overrides those; WrapFile lets it put its own File
// (derived from FileWrapper) around every file opened or created through it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "env.h"

namespace vb {

class FileWrapper : public File {
 public:
  explicit FileWrapper(std::unique_ptr<File> target) : target_(std::move(target)) {}

  Status Size(int64_t* bytes) override { return target_->Size(bytes); }
  Status ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
    return target_->ReadAt(offset, buf, n, got);
  }
  Status WriteAt(int64_t offset, const void* buf, size_t n) override {
    return target_->WriteAt(offset, buf, n);
  }
  Status Sync() override { return target_->Sync(); }
  Status Close() override { return target_->Close(); }

 protected:
  File& target() { return *target_; }

 private:
  std::unique_ptr<File> target_;
};

class EnvWrapper : public Env {
 public:
  explicit EnvWrapper(Env& target) : target_(target) {}

  // The calls on paths not yet resolved, which a wrapper that overrides the calls below would
  // hide.
  using Env::CreateTemp;
  using Env::LockForUpdate;
  using Env::OpenExisting;
  using Env::Publish;
  using Env::Remove;
  using Env::Replace;
  using Env::SameFile;
  using Env::TurnName;

  Status ResolvePath(const std::string& path, PathUse use, ListPath* list) override {
    return target_.ResolvePath(path, use, list);
  }
  Status OpenExisting(const ListPath& path, Access access, std::unique_ptr<File>* file) override {
    Status s = target_.OpenExisting(path, access, file);
    if (s.ok()) *file = WrapFile(path.text, std::move(*file));
    return s;
  }
  Status CreateTemp(const ListPath& beside, ListPath* tmp_path,
                    std::unique_ptr<File>* file) override {
    Status s = target_.CreateTemp(beside, tmp_path, file);
    if (s.ok()) *file = WrapFile(tmp_path->text, std::move(*file));
    return s;
  }
  Status Replace(const ListPath& from, const ListPath& to) override {
    return target_.Replace(from, to);
  }
  Status Publish(const ListPath& from, const ListPath& to) override {
    return target_.Publish(from, to);
  }
  Status Remove(const ListPath& path) override { return target_.Remove(path); }
  Status SameFile(const ListPath& a, const ListPath& b, bool* same) override {
    return target_.SameFile(a, b, same);
  }
  Status LockForUpdate(const ListPath& path, std::unique_ptr<UpdateLock>* lock) override {
    return target_.LockForUpdate(path, lock);
  }
  Status TurnName(const ListPath& path, std::string* turn) override {
    return target_.TurnName(path, turn);
  }
  void RunTogether(unsigned helpers, const std::function<void()>& work) override {
    target_.RunTogether(helpers, work);
  }
  int HelperMicroseconds() override { return target_.HelperMicroseconds(); }

 protected:
  // The file handed out for `file`, just opened or created at `path`; by default itself.
  virtual std::unique_ptr<File> WrapFile(const std::string& /*path*/, std::unique_ptr<File> file) {
    return file;
  }

 private:
  Env& target_;
};

}  // namespace vb
