// An Env that passes every call to another Env, records every Env and File call, and can make
// calls fail with a chosen code instead of doing anything: the Nth call (counting from 1), or
// every call from the Nth on. A failed Close still closes the file underneath, as a real
// failing close releases the handle.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "env.h"
#include "env_wrapper.h"

namespace vb::test {

class FaultEnv : public EnvWrapper {
 public:
  // One call as it was made.
  struct Call {
    std::string op;    // "OpenExisting", "ReadAt", ...
    std::string path;  // the file it concerns: for File calls the file's own path
    int open = 0;      // OpenExisting and File calls: which open of that path (1 = the first);
                       // 0 for the calls on a temporary file
    bool failed = false;
    Access access = Access::kRead;  // OpenExisting: what the file was opened for
    int64_t offset = 0;             // ReadAt: where it read, and how many bytes came
    size_t got = 0;
  };

  explicit FaultEnv(Env& base) : EnvWrapper(base) {}

  // The call number `n` (1 = the first after Reset) fails with `code`; 0 fails none.
  void FailAt(long n, int code = code::kAccessDenied) {
    fail_at_ = n;
    code_ = code;
    persistent_ = false;
  }
  // Every call from number `n` on fails with `code`.
  void FailFrom(long n, int code = code::kAccessDenied) {
    FailAt(n, code);
    persistent_ = true;
  }
  // Starts counting again and forgets the calls made.
  void Reset() {
    calls_.clear();
    opens_.clear();
    bytes_read_ = 0;
  }
  bool fired() const {
    for (const Call& call : calls_)
      if (call.failed) return true;
    return false;
  }
  const std::vector<Call>& calls() const { return calls_; }
  // How many calls of the named kind ("ReadAt", "WriteAt", "OpenExisting", ...) were made.
  long Count(const std::string& op) const {
    long n = 0;
    for (const Call& call : calls_) n += call.op == op;
    return n;
  }
  // The bytes that the ReadAt calls delivered.
  int64_t BytesRead() const { return bytes_read_; }

  // ResolvePath is passed on without being counted or failed: it checks a name (and on POSIX
  // reads links) but takes no step on a file; the calls that take its result are the ones
  // counted, each as it was made.
  using EnvWrapper::CreateTemp;
  using EnvWrapper::LockForUpdate;
  using EnvWrapper::OpenExisting;
  using EnvWrapper::Publish;
  using EnvWrapper::Remove;
  using EnvWrapper::Replace;
  using EnvWrapper::SameFile;
  using EnvWrapper::TurnName;

  Status OpenExisting(const ListPath& path, Access access, std::unique_ptr<File>* file) override {
    int& opens = opens_[path.text];
    Status s = Enter("OpenExisting", path.text, ++opens);
    calls_.back().access = access;
    if (s.ok()) {
      pending_open_ = opens;
      s = EnvWrapper::OpenExisting(path, access, file);
    }
    return s;
  }
  Status CreateTemp(const ListPath& beside, ListPath* tmp_path,
                    std::unique_ptr<File>* file) override {
    Status s = Enter("CreateTemp", beside.text);
    if (s.ok()) {
      pending_open_ = 0;
      s = EnvWrapper::CreateTemp(beside, tmp_path, file);
    }
    return s;
  }
  Status Replace(const ListPath& from, const ListPath& to) override {
    Status s = Enter("Replace", to.text);
    return s.ok() ? EnvWrapper::Replace(from, to) : s;
  }
  Status Publish(const ListPath& from, const ListPath& to) override {
    Status s = Enter("Publish", to.text);
    return s.ok() ? EnvWrapper::Publish(from, to) : s;
  }
  Status Remove(const ListPath& path) override {
    Status s = Enter("Remove", path.text);
    return s.ok() ? EnvWrapper::Remove(path) : s;
  }
  Status SameFile(const ListPath& a, const ListPath& b, bool* same) override {
    Status s = Enter("SameFile", a.text);
    return s.ok() ? EnvWrapper::SameFile(a, b, same) : s;
  }
  Status LockForUpdate(const ListPath& path, std::unique_ptr<UpdateLock>* lock) override {
    Status s = Enter("LockForUpdate", path.text);
    return s.ok() ? EnvWrapper::LockForUpdate(path, lock) : s;
  }
  Status TurnName(const ListPath& path, std::string* turn) override {
    Status s = Enter("TurnName", path.text);
    return s.ok() ? EnvWrapper::TurnName(path, turn) : s;
  }

 protected:
  std::unique_ptr<File> WrapFile(const std::string& path, std::unique_ptr<File> file) override {
    return std::make_unique<FaultFile>(*this, path, pending_open_, std::move(file));
  }

 private:
  class FaultFile : public FileWrapper {
   public:
    FaultFile(FaultEnv& env, std::string path, int open, std::unique_ptr<File> file)
        : FileWrapper(std::move(file)), env_(env), path_(std::move(path)), open_(open) {}
    Status Size(int64_t* bytes) override {
      Status s = Enter("Size");
      return s.ok() ? FileWrapper::Size(bytes) : s;
    }
    Status ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
      Status s = Enter("ReadAt");
      if (!s.ok()) {
        *got = 0;
        return s;
      }
      const size_t call = env_.calls_.size() - 1;
      s = FileWrapper::ReadAt(offset, buf, n, got);
      env_.bytes_read_ += static_cast<int64_t>(*got);
      env_.calls_[call].offset = offset;
      env_.calls_[call].got = *got;
      return s;
    }
    Status WriteAt(int64_t offset, const void* buf, size_t n) override {
      Status s = Enter("WriteAt");
      return s.ok() ? FileWrapper::WriteAt(offset, buf, n) : s;
    }
    Status Sync() override {
      Status s = Enter("Sync");
      return s.ok() ? FileWrapper::Sync() : s;
    }
    Status Close() override {
      Status s = Enter("Close");
      Status closed = FileWrapper::Close();
      return s.ok() ? closed : s;
    }

   private:
    Status Enter(const char* op) { return env_.Enter(op, path_, open_); }

    FaultEnv& env_;
    std::string path_;
    int open_;
  };

  // Records one call; its failure status when it is one to fail.
  Status Enter(const char* op, const std::string& path, int open = 0) {
    calls_.push_back(Call{op, path, open, false});
    const long n = static_cast<long>(calls_.size());
    if (fail_at_ > 0 && (n == fail_at_ || (persistent_ && n > fail_at_))) {
      calls_.back().failed = true;
      return Status(code_);
    }
    return Status::OK();
  }

  long fail_at_ = 0;
  int code_ = code::kAccessDenied;
  bool persistent_ = false;
  std::vector<Call> calls_;
  std::map<std::string, int> opens_;
  int pending_open_ = 0;
  int64_t bytes_read_ = 0;
};

}  // namespace vb::test
