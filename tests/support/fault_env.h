// An Env that passes every call to another Env, counts every Env and File call, and can make
// one of them (the Nth, counting from 1) fail with a chosen code instead of doing anything.
// A failed Close still closes the file underneath, as a real failing close releases the
// handle. Names of the calls made are kept, so a test can count the reads or writes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "env.h"

namespace vb::test {

class FaultEnv : public Env {
 public:
  explicit FaultEnv(Env& base) : base_(base) {}

  // The call number `n` (1 = the next call after Reset) fails with `code`; 0 fails none.
  void FailAt(long n, int code = code::kAccessDenied) {
    fail_at_ = n;
    code_ = code;
  }
  // Starts counting again and forgets the calls made.
  void Reset() {
    calls_.clear();
    fired_ = false;
  }
  bool fired() const { return fired_; }
  long calls() const { return static_cast<long>(calls_.size()); }
  // How many calls of the named kind ("ReadAt", "WriteAt", "OpenExisting", ...) were made.
  long Count(const std::string& op) const {
    long n = 0;
    for (const std::string& call : calls_) n += call == op;
    return n;
  }

  Status OpenExisting(const std::string& path, std::unique_ptr<File>* file) override {
    return Wrap(
        Enter("OpenExisting"), [&] { return base_.OpenExisting(path, file); }, file);
  }
  Status CreateTruncate(const std::string& path, std::unique_ptr<File>* file) override {
    return Wrap(
        Enter("CreateTruncate"), [&] { return base_.CreateTruncate(path, file); }, file);
  }
  Status CreateTemp(const std::string& beside, std::string* tmp_path,
                    std::unique_ptr<File>* file) override {
    return Wrap(
        Enter("CreateTemp"), [&] { return base_.CreateTemp(beside, tmp_path, file); }, file);
  }
  Status Replace(const std::string& from, const std::string& to) override {
    Status s = Enter("Replace");
    return s.ok() ? base_.Replace(from, to) : s;
  }
  Status Publish(const std::string& from, const std::string& to) override {
    Status s = Enter("Publish");
    return s.ok() ? base_.Publish(from, to) : s;
  }
  Status Remove(const std::string& path) override {
    Status s = Enter("Remove");
    return s.ok() ? base_.Remove(path) : s;
  }
  Status SameFile(const std::string& a, const std::string& b, bool* same) override {
    Status s = Enter("SameFile");
    return s.ok() ? base_.SameFile(a, b, same) : s;
  }
  Status LockForUpdate(const std::string& path, std::unique_ptr<UpdateLock>* lock) override {
    Status s = Enter("LockForUpdate");
    return s.ok() ? base_.LockForUpdate(path, lock) : s;
  }

 private:
  class FaultFile : public File {
   public:
    FaultFile(FaultEnv& env, std::unique_ptr<File> file) : env_(env), file_(std::move(file)) {}
    Status Size(int64_t* bytes) override {
      Status s = env_.Enter("Size");
      return s.ok() ? file_->Size(bytes) : s;
    }
    Status ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
      Status s = env_.Enter("ReadAt");
      if (!s.ok()) *got = 0;
      return s.ok() ? file_->ReadAt(offset, buf, n, got) : s;
    }
    Status WriteAt(int64_t offset, const void* buf, size_t n) override {
      Status s = env_.Enter("WriteAt");
      return s.ok() ? file_->WriteAt(offset, buf, n) : s;
    }
    Status Sync() override {
      Status s = env_.Enter("Sync");
      return s.ok() ? file_->Sync() : s;
    }
    Status Close() override {
      Status s = env_.Enter("Close");
      Status closed = file_->Close();
      return s.ok() ? closed : s;
    }

   private:
    FaultEnv& env_;
    std::unique_ptr<File> file_;
  };

  // Counts one call; its failure status when it is the one to fail.
  Status Enter(const char* op) {
    calls_.push_back(op);
    if (fail_at_ > 0 && calls() == fail_at_) {
      fired_ = true;
      return Status(code_);
    }
    return Status::OK();
  }

  template <class Call>
  Status Wrap(Status entered, Call call, std::unique_ptr<File>* file) {
    if (!entered.ok()) return entered;
    Status s = call();
    if (s.ok()) *file = std::make_unique<FaultFile>(*this, std::move(*file));
    return s;
  }

  Env& base_;
  long fail_at_ = 0;
  int code_ = code::kAccessDenied;
  std::vector<std::string> calls_;
  bool fired_ = false;
};

}  // namespace vb::test
