// Changes of a list on a full file system: each fails with the system's "disk full" (112),
// leaves the lists as they were and leaves no temporary file; once space is free again the
// same change succeeds. The folder is a small file system of its own, named by
// VB_DISKFULL_DIR (diskfull.sh mounts one); the test fills it with a file of its own, leaving
// a chosen amount free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "env.h"
#include "scratch.h"
#include "status.h"
#include "wordlist.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

class DiskFull : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("VB_DISKFULL_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "VB_DISKFULL_DIR names no small file system";
    dir_ = dir;
    Clear();
  }
  void TearDown() override {
    if (!dir_.empty()) Clear();
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Clear() {
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
  }
  // The folder's files, but for the writers' lock file, which the first change makes and which
  // then stays (it is empty).
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name != kUpdateLockName) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Fills the file system with the file "filler", leaving `leave` bytes free: writes until
  // nothing more fits, then, when `leave` is not 0, writes that much less anew. (Under Wine a
  // failed write counts none of the bytes it wrote, so up to a block more may stay free.)
  void Fill(uintmax_t leave) {
    capacity_ = WriteFiller(UINTMAX_MAX);
    const uintmax_t capacity = capacity_;
    if (leave == 0) return;
    ASSERT_GT(capacity, leave);
    Unfill();
    ASSERT_EQ(WriteFiller(capacity - leave), capacity - leave);
  }
  // Writes up to `limit` bytes to "filler", unbuffered, until a write fails; the bytes written.
  uintmax_t WriteFiller(uintmax_t limit) {
    std::FILE* out = std::fopen(Path("filler").c_str(), "wb");
    if (!out) return 0;
    std::setvbuf(out, nullptr, _IONBF, 0);
    std::vector<char> block(65536, 'f');
    uintmax_t written = 0;
    for (size_t chunk : {size_t{65536}, size_t{4096}, size_t{1}}) {
      while (limit - written >= chunk) {
        const size_t n = std::fwrite(block.data(), 1, chunk, out);
        written += n;  // a write that fails may still have written a part
        if (n < chunk) break;
      }
    }
    std::fclose(out);
    return written;
  }
  void Unfill() { fs::remove(Path("filler")); }

  fs::path dir_;
  uintmax_t capacity_ = 0;  // what the last fill found room for
};

// A list of `count` numbers in byte order.
std::vector<std::string> Numbers(int count) { return NumberWords(1, count); }

// A change and the lists it starts from, on the paths of the list and of a merge's source.
struct Case {
  const char* name;
  uintmax_t free_bytes;  // left free after the fill
  std::function<void(const std::string&list, const std::string&source)> setup, change;
};

TEST_F(DiskFull, ChangesFailWith112AndLeaveTheListsAsTheyWere) {
  const std::vector<std::string> words = Numbers(8000);  // 200,000 bytes
  const std::vector<std::string> merged = {"aaa", "bbb", "ccc"};
  auto list = [&](const std::string& list, const std::string&) { WriteList(list, words); };
  auto lists = [&](const std::string& list, const std::string& source) {
    WriteList(list, words);
    WriteList(source, merged);
  };
  auto source_only = [&](const std::string&, const std::string& source) {
    WriteList(source, merged);
  };
  auto nothing = [](const std::string&, const std::string&) {};
  auto insert = [](const std::string& list, const std::string&) { InsertWord("word", list); };
  auto remove = [](const std::string& list, const std::string&) {
    RemoveWord("5000", list, false);
  };
  auto merge = [](const std::string& list, const std::string& source) {
    MergeWordList(list, source);
  };
  const std::vector<Case> cases = {
      {"insert, nothing free", 0, list, insert},
      {"insert, 4 KiB free", 4096, list, insert},
      {"insert, half the list free", 25 * 4096, list, insert},
      {"remove, nothing free", 0, list, remove},
      {"remove, half the list free", 25 * 4096, list, remove},
      {"merge, nothing free", 0, lists, merge},
      {"merge, half the list free", 25 * 4096, lists, merge},
      {"create by insert, nothing free", 0, nothing, insert},
      {"create by merge, nothing free", 0, source_only, merge},
  };
  const std::string list_path = Path("list.dic"), source_path = Path("source.dic");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    c.setup(list_path, source_path);
    std::vector<std::pair<std::string, std::string>> before;
    for (const std::string& name : Entries()) before.emplace_back(name, ReadBytes(Path(name)));
    Fill(c.free_bytes);
    int reported = 0;  // the failure's code; 0: the change succeeded
    try {
      c.change(list_path, source_path);
    } catch (const Failure& failure) {
      reported = failure.status().code();
    }
    EXPECT_EQ(reported, code::kDiskFull) << c.free_bytes << " bytes free";
    Unfill();
    std::vector<std::pair<std::string, std::string>> after;
    for (const std::string& name : Entries()) after.emplace_back(name, ReadBytes(Path(name)));
    const bool unchanged = after == before;
    EXPECT_TRUE(unchanged) << "the folder changed: " << after.size() << " entries, "
                           << before.size() << " before";
    // With the space back, the same change succeeds and leaves no temporary file either.
    EXPECT_NO_THROW(c.change(list_path, source_path));
    for (const std::string& name : Entries())
      EXPECT_TRUE(name == "list.dic" || name == "source.dic") << "left behind: " << name;
    std::printf("%-31s room %7ju, left %6ju: code %d, lists %s\n", c.name, capacity_, c.free_bytes,
                reported, unchanged ? "unchanged, nothing left" : "CHANGED");
  }
}

TEST_F(DiskFull, RemovingTheLastWordNeedsNoSpace) {
  WriteList(Path("list.dic"), {"only"});
  Fill(0);
  EXPECT_TRUE(RemoveWord("only", Path("list.dic"), false));
  Unfill();
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace vb::test
