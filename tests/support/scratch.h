// Test helpers for real files: a scratch folder that removes itself, and word-list files
// written and read byte by byte, independently of the store's own code.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace vb::test {

namespace fs = std::filesystem;

// A new, empty folder under the system's temporary folder; removed with all its content.
class ScratchDir {
 public:
  // The name of the file where a folder's updaters take turns, as documented.
  static constexpr const char* kLockFile = "Verbarium.lock";

  ScratchDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      fs::path candidate = fs::temp_directory_path() / ("vbt" + std::to_string(random() % 1000000) +
                                                        "-" + std::to_string(counter.fetch_add(1)));
      if (fs::create_directory(candidate)) {
        dir_ = candidate;
        return;
      }
    }
    throw std::runtime_error("cannot make a scratch folder");
  }
  ~ScratchDir() {
    std::error_code ignored;
    // Files made read-only by a test must not stop the clean-up.
    for (auto it = fs::recursive_directory_iterator(dir_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The folder itself, and the path of `name` inside it, as single-byte text for the store.
  std::string path() const { return dir_.string(); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  const fs::path& dir() const { return dir_; }

  // The names of the entries in the folder, sorted; the file where updaters take turns, which
  // stays once made, is left out (Entries(true) includes it).
  std::vector<std::string> Entries(bool with_lock_file = false) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      std::string name = entry.path().filename().string();
      if (with_lock_file || name != kLockFile) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path dir_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// The 25-byte records of `words` in the given order: length byte, characters, zeros.
inline std::string RecordBytes(const std::vector<std::string>& words) {
  std::string bytes;
  for (const std::string& word : words) {
    std::string record(25, '\0');
    size_t n = std::min<size_t>(word.size(), 24);
    record[0] = static_cast<char>(n);
    record.replace(1, n, word.substr(0, n));
    bytes += record;
  }
  return bytes;
}

inline void WriteList(const std::string& path, const std::vector<std::string>& words) {
  WriteBytes(path, RecordBytes(words));
}

// The words of the whole records of a list file (a length byte over 24 reads as 24).
inline std::vector<std::string> ReadList(const std::string& path) {
  std::string bytes = ReadBytes(path);
  std::vector<std::string> words;
  for (size_t at = 0; at + 25 <= bytes.size(); at += 25) {
    size_t n = std::min<size_t>(static_cast<unsigned char>(bytes[at]), 24);
    words.push_back(bytes.substr(at + 1, n));
  }
  return words;
}

// The numbers from..to as text, in byte order (so "10" before "2").
inline std::vector<std::string> NumberWords(int from, int to) {
  std::vector<std::string> words;
  for (int i = from; i <= to; ++i) words.push_back(std::to_string(i));
  std::sort(words.begin(), words.end());
  return words;
}

inline bool IsByteOrdered(const std::vector<std::string>& words) {
  // std::string compares its chars as unsigned bytes through char_traits<char>.
  return std::is_sorted(words.begin(), words.end());
}

}  // namespace vb::test
