// Makes a file read-only for the length of a test, and writable again afterwards. Permission
// bits stop neither root nor every file system, so the helper checks that a write is really
// refused and, where it is not, tries the immutable attribute; ok() says whether it worked.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vb::test {

class ReadOnly {
 public:
  explicit ReadOnly(std::string path) : path_(std::move(path)) {
    namespace fs = std::filesystem;
    fs::permissions(path_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (Refused()) return;
    immutable_ = std::system(("chattr +i '" + path_ + "' 2>/dev/null").c_str()) == 0;
  }
  ~ReadOnly() {
    namespace fs = std::filesystem;
    if (immutable_) std::system(("chattr -i '" + path_ + "' 2>/dev/null").c_str());
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add, ignored);
  }
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;

  bool ok() const { return Refused(); }

 private:
  bool Refused() const {
    std::ofstream probe(path_, std::ios::binary | std::ios::app);
    return !probe.is_open();
  }

  std::string path_;
  bool immutable_ = false;
};

}  // namespace vb::test
