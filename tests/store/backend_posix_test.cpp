// What only the POSIX backend does: symbolic links as lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

// Every change through a link goes to the file it ends at, and the link stays a link.
TEST(SymbolicLinks, ChangesGoToTheTargetAndTheLinkStays) {
  ScratchDir dir;
  fs::create_directory(dir.dir() / "real");
  const std::string target = (dir.dir() / "real" / "target.dic").string();
  const struct {
    const char* label;
    std::string link, points_to;
  } links[] = {
      {"absolute link", dir.Path("abs.dic"), target},
      {"relative link", dir.Path("rel.dic"), "real/target.dic"},
      {"link to a link", dir.Path("chain.dic"), "abs.dic"},
  };
  fs::create_symlink(target, dir.Path("abs.dic"));
  fs::create_symlink("real/target.dic", dir.Path("rel.dic"));
  fs::create_symlink("abs.dic", dir.Path("chain.dic"));
  const std::string source = dir.Path("source.dic");
  for (const auto& l : links) {
    SCOPED_TRACE(l.label);
    WriteList(target, {"b"});
    EXPECT_TRUE(InsertWord("a", l.link));
    EXPECT_TRUE(FindWord("a", l.link, false));
    WriteList(source, {"c"});
    EXPECT_TRUE(MergeWordList(l.link, source));
    EXPECT_TRUE(RemoveWord("b", l.link, false));
    EXPECT_EQ(ReadList(target), (std::vector<std::string>{"a", "c"}));
    // The last word gone, the target is deleted and the link left hanging; the next word
    // makes the target again.
    EXPECT_TRUE(RemoveWord("a", l.link, false));
    EXPECT_TRUE(RemoveWord("c", l.link, false));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(InsertWord("d", l.link));
    EXPECT_EQ(ReadList(target), std::vector<std::string>{"d"});
    for (const auto& each : links) {
      EXPECT_TRUE(fs::is_symlink(each.link));
      EXPECT_EQ(fs::read_symlink(each.link).string(), each.points_to);
    }
    EXPECT_EQ(std::vector<std::string>{"target.dic"},
              std::vector<std::string>{
                  fs::directory_iterator(dir.dir() / "real")->path().filename().string()});
  }
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"abs.dic", "chain.dic", "real", "rel.dic"}));
}

TEST(SymbolicLinks, ALoopIsAListThatCannotBeOpened) {
  ScratchDir dir;
  fs::create_symlink("b.dic", dir.Path("a.dic"));
  fs::create_symlink("a.dic", dir.Path("b.dic"));
  EXPECT_FALSE(FindWord("x", dir.Path("a.dic"), false));
  EXPECT_THROW(InsertWord("x", dir.Path("a.dic")), Failure);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.dic", "b.dic"}));
}

}  // namespace
}  // namespace vb::test
