// Lists that are not regular files and lists near the path limit: a device, a pipe, a FIFO or
// a folder under a list's name is a list that cannot be opened, and opening it never blocks;
// a list whose path is within the limit can be changed in every way, even when the
// temporary file beside it has a longer path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env.h"
#include "expect_failure.h"
#include "scratch.h"
#include "special_paths.h"
#include "status.h"
#include "wordlist.h"

namespace vb::test {
namespace {

TEST(SpecialFiles, AreListsThatCannotBeOpened) {
  ScratchDir dir;
  const std::string source = dir.Path("source.dic");
  std::vector<SpecialPath> paths = SpecialPaths(dir);
  fs::create_directory(dir.dir() / "folder.dic");
  paths.push_back({"folder", dir.Path("folder.dic")});
  const std::vector<std::string> before = dir.Entries();
  for (const SpecialPath& special : paths) {
    SCOPED_TRACE(special.label);
    const std::string& path = special.path;
    EXPECT_FALSE(FindWord("a", path, false));
    EXPECT_FALSE(FindWord("a", path, true));
    ExpectFailure([&] { InsertWord("a", path); }, code::kAccessDenied, "File access denied");
    EXPECT_FALSE(RemoveWord("a", path, false));
    EXPECT_FALSE(RemoveWord("a", path, true));
    WriteList(source, {"s"});
    ExpectFailure([&] { MergeWordList(path, source); }, code::kAccessDenied, "File access denied");
    EXPECT_EQ(ReadList(source), std::vector<std::string>{"s"});  // nothing is lost
    EXPECT_FALSE(MergeWordList(source, path));
    EXPECT_EQ(ReadList(source), std::vector<std::string>{"s"});
    fs::remove(source);
    EXPECT_EQ(dir.Entries(), before);  // no temporary file, nothing made
  }
}

// The path separator of this host as the scratch folder spells it.
std::string Separator(const ScratchDir& dir) { return dir.Path("x").substr(dir.path().size(), 1); }

struct ListAt {
  std::string folder, path;
};

// A list whose path has `length` bytes, in a new folder under `dir`: with a one-letter name
// (the folder takes the rest) or with a long name.
ListAt MakeListPath(const ScratchDir& dir, size_t length, bool short_name, int serial) {
  const std::string sep = Separator(dir);
  const std::string head = dir.path() + sep + std::to_string(serial);
  ListAt at;
  if (short_name) {
    at.folder = head + std::string(length - head.size() - 2, 'd');
    at.path = at.folder + sep + "n";
  } else {
    at.folder = head;
    at.path = head + sep + std::string(length - head.size() - 5, 'n') + ".dic";
  }
  fs::create_directories(at.folder);
  return at;
}

// The folder's files but for the writers' lock file, which the first change makes and leaves.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != kUpdateLockName) names.push_back(name);
  }
  return names;
}

TEST(PathLength, ListsUpToTheLimitTakeEveryChange) {
  ScratchDir dir;
  const std::string source = dir.Path("s.dic");
  int serial = 0;
  for (size_t length = 240; length <= 259; ++length) {
    for (bool short_name : {true, false}) {
      SCOPED_TRACE(std::to_string(length) + (short_name ? " bytes, one-letter name" : " bytes"));
      const ListAt at = MakeListPath(dir, length, short_name, serial++);
      ASSERT_EQ(at.path.size(), length);
      EXPECT_TRUE(InsertWord("m", at.path));  // creates the list
      EXPECT_TRUE(InsertWord("a", at.path));
      WriteList(source, {"b", "z"});
      EXPECT_TRUE(MergeWordList(at.path, source));
      EXPECT_TRUE(RemoveWord("m", at.path, false));
      EXPECT_TRUE(FindWord("z", at.path, false));
      EXPECT_EQ(ReadList(at.path), (std::vector<std::string>{"a", "b", "z"}));
      EXPECT_EQ(Entries(at.folder).size(), 1u) << "a temporary file stayed";
      // Merged into a missing list, the source's words make it.
      EXPECT_TRUE(RemoveWord("a", at.path, false));
      EXPECT_TRUE(RemoveWord("b", at.path, false));
      EXPECT_TRUE(RemoveWord("z", at.path, false));
      EXPECT_TRUE(Entries(at.folder).empty());
      WriteList(source, {"c"});
      EXPECT_TRUE(MergeWordList(at.path, source));
      EXPECT_EQ(ReadList(at.path), std::vector<std::string>{"c"});
      EXPECT_EQ(Entries(at.folder).size(), 1u);
    }
  }
  // One byte more is a path that cannot be opened.
  const ListAt over = MakeListPath(dir, 260, true, serial++);
  EXPECT_FALSE(FindWord("a", over.path, false));
  ExpectFailure([&] { InsertWord("a", over.path); }, code::kPathNotFound, "Invalid filename");
  EXPECT_TRUE(Entries(over.folder).empty());
}

}  // namespace
}  // namespace vb::test
