// Makes a file, or a folder (no file can be made in it), read-only for the length of a test,
// and writable again afterwards. Permission bits (on Windows builds: the read-only attribute)
// stop neither root nor a Windows program run by root under Wine, so the helper checks that a
// write is really refused and, where it is not, sets the file system's immutable flag with
// chattr: directly on a POSIX host, and through Wine's bridge to the Unix side in a Windows
// build. ok() says whether it worked.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace vb::test {

class ReadOnly {
 public:
  explicit ReadOnly(std::string path) : path_(std::move(path)) {
    namespace fs = std::filesystem;
    fs::permissions(path_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (Refused()) return;
    immutable_ = Chattr("+i") && Refused();
  }
  ~ReadOnly() {
    namespace fs = std::filesystem;
    if (immutable_) Chattr("-i");
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add, ignored);
  }
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;

  bool ok() const { return Refused(); }

 private:
  static constexpr bool kWindowsBuild = std::filesystem::path::preferred_separator == '\\';

  // A file: it cannot be opened for writing; a folder: no file can be made in it.
  bool Refused() const {
    if (!std::filesystem::is_directory(path_)) {
      std::ofstream probe(path_, std::ios::binary | std::ios::app);
      return !probe.is_open();
    }
    const std::string made = (std::filesystem::path(path_) / "read-only-probe").string();
    if (!std::ofstream(made, std::ios::binary).is_open()) return true;
    std::error_code ignored;
    std::filesystem::remove(made, ignored);
    return false;
  }

  bool Chattr(const std::string& flag) const {
    if (!kWindowsBuild)
      return std::system(("chattr " + flag + " '" + path_ + "' 2>/dev/null").c_str()) == 0;
    // Under Wine: winepath gives the Unix name, and start /unix runs a Unix program.
    const std::string answer = path_ + ".unix";
    std::string unix_path;
    if (std::system(("winepath -u " + path_ + " > " + answer).c_str()) == 0) {
      std::ifstream in(answer);
      std::getline(in, unix_path);
    }
    std::error_code ignored;
    std::filesystem::remove(answer, ignored);
    if (unix_path.empty()) return false;
    return std::system(("start /wait /unix /usr/bin/chattr " + flag + " " + unix_path).c_str()) ==
           0;
  }

  std::string path_;
  bool immutable_ = false;
};

}  // namespace vb::test
