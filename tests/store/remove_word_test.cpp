/*
 * Runs RemoveWord on files in a scratch folder and compares its answer, the list's contents or raw
 * bytes, and the names left in the folder. A table covers which records match, with and without
 * case; separate tests cover the deletion of an emptied list, a call that finds nothing, paths
 * with no list behind them and a read-only list. Looking at the folder as well as the list shows
 * up a temporary file left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "read_only.h"
#include "scratch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

struct RemoveCase {
  const char* name;
  std::vector<std::string> list;
  std::string word;
  bool ignore_case;
  bool removed;
  std::optional<std::vector<std::string>> after;  // none: the list is deleted
};

TEST(RemoveWord, DropsEveryMatchingRecord) {
  const std::vector<std::string> four = {"8855336688", "CaaAb", "aaaAA", "aaaAb"};
  std::vector<std::string> far = {"Abc"};
  // In byte order upper case comes before lower case, so "Abc" stands first while "abc" would
  // belong after "Ba1199", 200 records further on. A search only around the place of "abc" would
  // miss it.
  for (int i = 0; i < 200; ++i) far.push_back("Ba" + std::to_string(1000 + i));
  std::vector<std::string> far_after(far.begin() + 1, far.end());
  const std::vector<RemoveCase> cases = {
      {"exact", four, "aaaAb", false, true, {{"8855336688", "CaaAb", "aaaAA"}}},
      {"not stored", four, "zzz", false, false, four},
      {"other case, exact", {"aaaAA", "b"}, "aaaAa", false, false, {{"aaaAA", "b"}}},
      {"other case, ignored", {"aaaAA", "b"}, "aaaAa", true, true, {{"b"}}},
      {"only record, ignored", {"vvvVV"}, "vvvVv", true, true, std::nullopt},
      {"only record, exact", {"vvvVV"}, "vvvVv", false, false, {{"vvvVV"}}},
      {"twice", {"a", "b", "b", "c"}, "b", false, true, {{"a", "c"}}},
      {"all case variants", {"AB", "Ab", "aB", "ab", "b"}, "ab", true, true, {{"b"}}},
      {"Cyrillic case stays", {"\xC0", "\xE0"}, "\xE0", true, true, {{"\xC0"}}},
      {"Cyrillic other case", {"\xC0"}, "\xE0", true, false, {{"\xC0"}}},
      // "Abc" lies far from the place of "abc"; ignoring case still finds and drops it.
      {"variant far away", far, "abc", true, true, far_after},
      {"24 characters", {std::string(24, 'q')}, std::string(24, 'q'), false, true, std::nullopt},
      {"longer than a record",
       {std::string(24, 'q')},
       std::string(25, 'q'),
       false,
       false,
       {{std::string(24, 'q')}}},
  };
  ScratchDir dir;
  for (const RemoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share this path, so WriteList must replace the last case's list, or make it anew
    // after a case that deleted it.
    const std::string list = dir.Path("list.dic");
    WriteList(list, c.list);
    EXPECT_EQ(RemoveWord(c.word, list, c.ignore_case), c.removed);
    if (c.after) {
      EXPECT_EQ(ReadList(list), *c.after);
      EXPECT_EQ(dir.Entries(), std::vector<std::string>{"list.dic"});
    } else {
      EXPECT_TRUE(dir.Entries().empty());
    }
  }
}

TEST(RemoveWord, LastWordDeletesTheListAndThenThereIsNothingToRemove) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  WriteList(list, {"only"});
  EXPECT_TRUE(RemoveWord("only", list, false));
  EXPECT_FALSE(std::filesystem::exists(list));
  // With the file gone, a second removal answers false instead of raising a failure.
  EXPECT_FALSE(RemoveWord("only", list, false));
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(RemoveWord, WithoutTheWordNothingIsWritten) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  // The 4 bytes of "tail" are less than a 25-byte record. A rewrite would write whole records only
  // and drop them, so equal bytes show that the list was left alone.
  const std::string bytes = RecordBytes({"a", "b"}) + "tail";
  WriteBytes(list, bytes);
  EXPECT_FALSE(RemoveWord("c", list, true));
  EXPECT_EQ(ReadBytes(list), bytes);
}

TEST(RemoveWord, NoListGivesFalseAndCreatesNothing) {
  ScratchDir dir;
  const std::vector<std::string> paths = {
      dir.Path("missing.dic"),         dir.Path("nowhere") + "/list.dic", dir.path(), "",
      dir.Path(std::string(300, 'x')), dir.Path(std::string("ab\0cd", 5))};
  for (const std::string& path : paths) {
    EXPECT_FALSE(RemoveWord("a", path, false));
    EXPECT_FALSE(RemoveWord("a", path, true));
  }
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(RemoveWord, ReadOnlyListGivesFalseAndKeepsItsWords) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  WriteList(list, {"a", "b"});
  // This comes after WriteList, which needs a writable file, and stays in force until the test
  // ends.
  ReadOnly read_only(list);
  if (!read_only.ok()) GTEST_SKIP() << "this user can write a read-only file here";
  EXPECT_FALSE(RemoveWord("a", list, false));
  EXPECT_EQ(ReadList(list), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"list.dic"});
}

}  // namespace
}  // namespace vb::test
