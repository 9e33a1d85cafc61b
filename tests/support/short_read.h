// A FaultEnv whose files can also cut one read short, as a list that shrinks while it is read.
#pragma once

#include <memory>
#include <string>

#include "env_wrapper.h"
#include "fault_env.h"

namespace vb::test {

class ShortReadEnv : public FaultEnv {
 public:
  explicit ShortReadEnv(Env& base = Env::Default()) : FaultEnv(base) {}

  // The read (counting from 1 over every file, since the Env was made) that transfers only
  // half of the bytes asked for; 0 cuts none.
  int short_read_number = 0;

 protected:
  std::unique_ptr<File> WrapFile(const std::string& path, std::unique_ptr<File> file) override {
    return std::make_unique<ShortFile>(*this, FaultEnv::WrapFile(path, std::move(file)));
  }

 private:
  class ShortFile : public FileWrapper {
   public:
    ShortFile(ShortReadEnv& env, std::unique_ptr<File> file)
        : FileWrapper(std::move(file)), env_(env) {}
    Status ReadAt(int64_t offset, void* buf, size_t n, size_t* got) override {
      if (++env_.reads_ == env_.short_read_number) n /= 2;
      return FileWrapper::ReadAt(offset, buf, n, got);
    }

   private:
    ShortReadEnv& env_;
  };

  int reads_ = 0;
};

}  // namespace vb::test
