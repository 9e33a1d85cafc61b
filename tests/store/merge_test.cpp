#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "expect_failure.h"
#include "fault_env.h"
#include "read_only.h"
#include "scratch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

TEST(MergeWordList, MovesTheWordsAndDeletesTheSource) {
  ScratchDir dir;
  const std::string main = dir.Path("main.dic"), custom = dir.Path("custom.dic");
  std::vector<std::string> words = NumberWords(1, 10000);
  WriteList(main, words);
  WriteList(custom, {"aaaAA"});
  EXPECT_TRUE(MergeWordList(main, custom));
  words.push_back("aaaAA");
  EXPECT_EQ(ReadList(main), words);
  // A single entry shows two things at once: the source is gone and no temporary file remains.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"main.dic"});
}

// The tool's merge: the source is only read, so it stays byte for byte, a read-only one merges,
// and its folder's turn is not asked for (no lock file appears beside it).
TEST(MergeWordList, AKeptSourceIsOnlyRead) {
  ScratchDir dir;
  fs::create_directory(dir.Path("in"));
  const std::string main = dir.Path("main.dic"), custom = dir.Path("in/custom.dic");
  WriteList(main, {"b", "d"});
  WriteList(custom, {"a", "d", "e"});
  const std::string source_bytes = ReadBytes(custom);
  ReadOnly read_only(custom);
  ASSERT_TRUE(read_only.ok());
  EXPECT_TRUE(MergeWordList(main, custom, Env::Default(), MergedSource::kKept));
  EXPECT_EQ(ReadList(main), (std::vector<std::string>{"a", "b", "d", "e"}));
  EXPECT_EQ(ReadBytes(custom), source_bytes);
  EXPECT_FALSE(fs::exists(dir.Path(std::string("in/") + kUpdateLockName)));
  EXPECT_FALSE(MergeWordList(main, custom));  // to be deleted, it must be writable
  EXPECT_EQ(ReadBytes(custom), source_bytes);
  EXPECT_FALSE(MergeWordList(custom, custom, Env::Default(), MergedSource::kKept));
  EXPECT_FALSE(MergeWordList(main, dir.Path("missing.dic"), Env::Default(), MergedSource::kKept));
}

TEST(MergeWordList, CreatesAMissingTarget) {
  ScratchDir dir;
  const std::string main = dir.Path("main.dic"), custom = dir.Path("custom.dic");
  // The source is out of order and holds "b" twice, so its six records become five words. Capitals
  // sort before small letters, which puts "AB" before "Ab" and both before "a".
  WriteList(custom, {"b", "Ab", "a", "b", "AB", "ab"});
  EXPECT_TRUE(MergeWordList(main, custom));
  EXPECT_EQ(ReadList(main), (std::vector<std::string>{"AB", "Ab", "a", "ab", "b"}));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"main.dic"});
}

TEST(MergeWordList, NothingNewLeavesTheTargetUnwritten) {
  ScratchDir dir;
  const std::string main = dir.Path("main.dic"), custom = dir.Path("custom.dic");
  std::string bytes = RecordBytes({"a", "b", "c"});
  bytes[20] = 'x';
  bytes += "tail";
  for (const std::vector<std::string>& source :
       {std::vector<std::string>{}, std::vector<std::string>{"c", "a", "a"}}) {
    // Both files are written anew for each source, because a merge that returns true has deleted
    // the source, even an empty one.
    WriteBytes(main, bytes);
    WriteList(custom, source);
    EXPECT_TRUE(MergeWordList(main, custom));
    // The stray 'x' and the incomplete tail would not survive a rewrite, so equal bytes mean that
    // the target was left alone.
    EXPECT_EQ(ReadBytes(main), bytes);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"main.dic"});
  }
}

TEST(MergeWordList, EmptySourceCreatesNoTarget) {
  ScratchDir dir;
  WriteList(dir.Path("custom.dic"), {});
  EXPECT_TRUE(MergeWordList(dir.Path("main.dic"), dir.Path("custom.dic")));
  // The empty source is deleted, yet no target appears: with no word to store, a missing target
  // stays missing.
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(MergeWordList, NoSourceGivesFalseAndTouchesNothing) {
  ScratchDir dir;
  const std::string main = dir.Path("main.dic");
  const std::vector<std::string> sources = {
      dir.Path("missing.dic"),         dir.Path("nowhere") + "/c.dic",    dir.path(), "",
      dir.Path(std::string(300, 'x')), dir.Path(std::string("ab\0cd", 5))};
  // The same kinds of path that are a failure for a target give plain false for a source. This
  // first pass has no target and checks that none is created; the second checks that an existing
  // one keeps its word.
  for (const std::string& source : sources) EXPECT_FALSE(MergeWordList(main, source));
  EXPECT_TRUE(dir.Entries().empty());
  WriteList(main, {"a"});
  for (const std::string& source : sources) EXPECT_FALSE(MergeWordList(main, source));
  EXPECT_EQ(ReadList(main), std::vector<std::string>{"a"});
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"main.dic"});
}

TEST(MergeWordList, ReadOnlySourceGivesFalse) {
  ScratchDir dir;
  const std::string main = dir.Path("main.dic"), custom = dir.Path("custom.dic");
  WriteList(main, {"a"});
  WriteList(custom, {"b"});
  ReadOnly read_only(custom);
  if (!read_only.ok()) GTEST_SKIP() << "this user can write a read-only file here";
  // Being readable is not enough for a source, since the merge has to delete it afterwards. Unlike
  // a read-only target, it gives false and not an access failure.
  EXPECT_FALSE(MergeWordList(main, custom));
  EXPECT_EQ(ReadList(main), std::vector<std::string>{"a"});
  EXPECT_EQ(ReadList(custom), std::vector<std::string>{"b"});
}

TEST(MergeWordList, ATargetThatCannotBeWrittenFailsAndKeepsTheSource) {
  ScratchDir dir;
  const std::string custom = dir.Path("custom.dic"), main = dir.Path("main.dic");
  WriteList(custom, {"b"});
  ExpectFailure([&] { MergeWordList(dir.Path("nowhere") + "/main.dic", custom); },
                code::kPathNotFound, "Invalid filename");
  ExpectFailure([&] { MergeWordList("", custom); }, code::kPathNotFound, "Invalid filename");
  // Checked before the target is first written, so it also shows that neither failed call created
  // a file.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"custom.dic"});
  WriteList(main, {"a"});
  ReadOnly read_only(main);
  if (!read_only.ok()) GTEST_SKIP() << "this user can write a read-only file here";
  ExpectFailure([&] { MergeWordList(main, custom); }, code::kAccessDenied, "File access denied");
  EXPECT_EQ(ReadList(main), std::vector<std::string>{"a"});
  EXPECT_EQ(ReadList(custom), std::vector<std::string>{"b"});
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"custom.dic", "main.dic"}));
}

TEST(MergeWordList, IntoItselfGivesFalseAndKeepsTheList) {
  ScratchDir dir;
  // The folder must exist because POSIX systems walk through "sub" to resolve "sub/..".
  fs::create_directory(dir.dir() / "sub");
  const std::string list = dir.Path("list.dic");
  WriteList(list, {"a", "b"});
  const std::vector<std::string> spellings = {list,
                                              (dir.dir() / "sub" / ".." / "list.dic").string(),
                                              (dir.dir() / "." / "list.dic").string()};
  for (const std::string& other : spellings) {
    SCOPED_TRACE(other);
    // A list adds nothing new to itself, so a merge that took the two spellings for two files
    // would finish by deleting the source, the one copy of the words. Comparing path texts would
    // not catch this.
    EXPECT_FALSE(MergeWordList(list, other));
    EXPECT_FALSE(MergeWordList(other, list));
    EXPECT_EQ(ReadList(list), (std::vector<std::string>{"a", "b"}));
  }
}

TEST(StorePaths, ListsNamedRelativeToTheCurrentFolder) {
  ScratchDir dir;
  const fs::path before = fs::current_path();
  // The current folder belongs to the whole process, so it is put back before the test ends.
  fs::current_path(dir.dir());
  WriteList("main.dic", {"b"});
  WriteList("custom.dic", {"c"});
  EXPECT_TRUE(InsertWord("a", "main.dic"));
  EXPECT_TRUE(MergeWordList("main.dic", "custom.dic"));
  EXPECT_TRUE(RemoveWord("b", "main.dic", false));
  EXPECT_TRUE(FindWord("c", "main.dic", false));
  // Read before the old folder is restored, while the relative name still leads to this list. It
  // went from "b" to "a b", then "a b c", and lost "b" again.
  const std::vector<std::string> words = ReadList("main.dic");
  fs::current_path(before);
  EXPECT_EQ(words, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"main.dic"});
}

// Inserting the source's words one by one is what the merge must amount to.
std::vector<std::string> RandomWords(std::mt19937& random, int count) {
  // The literal is split because a hex escape takes in all hex digits that follow: "\xC01" would
  // be one oversized escape, not \xC0 and '1'.
  static const std::string letters =
      "aAbB\xE0\xC0"
      "1";
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) {
    // Lengths 0 to 3 over seven letters allow just 400 different words, the empty one included, so
    // duplicates and words already in the target come up often.
    std::string word(random() % 4, ' ');
    for (char& c : word) c = letters[random() % letters.size()];
    words.push_back(word);
  }
  return words;
}

TEST(MergeWordList, EqualsInsertingEachWord) {
  ScratchDir dir;
  const std::string merged = dir.Path("merged.dic"), reference = dir.Path("reference.dic"),
                    source = dir.Path("source.dic");
  // A fixed seed and plain remainders, without library distributions, give the same lists on each
  // run and platform.
  std::mt19937 random(20261222);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::string> target = RandomWords(random, random() % 30);
    std::sort(target.begin(), target.end());  // byte order, duplicates kept
    // Rounds 9, 19, 29 and 39 add a word that fills its record. 'z' sorts before \xC0 and \xE0, so
    // a target holding a word that starts with one of those is out of order here.
    if (round % 10 == 9) target.push_back(std::string(24, 'z'));
    const std::vector<std::string> words = RandomWords(random, random() % 30);
    // True in rounds 3, 10, 17, 24, 31 and 38, where both lists start out missing.
    const bool missing = round % 7 == 3;
    for (const std::string& path : {merged, reference}) {
      fs::remove(path);
      if (!missing) WriteList(path, target);
    }
    for (const std::string& word : words) InsertWord(word, reference);
    WriteList(source, words);
    EXPECT_TRUE(MergeWordList(merged, source));
    EXPECT_FALSE(fs::exists(source));
    // With a missing target and no source words neither way creates a file, so existence is
    // compared before the contents.
    EXPECT_EQ(fs::exists(merged), fs::exists(reference));
    if (fs::exists(reference)) {
      EXPECT_EQ(ReadBytes(merged), ReadBytes(reference));
    }
  }
}

TEST(MergeWordList, ReadsAndWritesInBlocks) {
  ScratchDir dir;
  const std::string main = dir.Path("main.dic"), custom = dir.Path("custom.dic");
  WriteList(main, NumberWords(1, 20000));
  // The two ranges share no number and include both ends, so 20000 and 2001 words add up to 22001
  // with none dropped.
  WriteList(custom, NumberWords(30000, 32000));
  FaultEnv env(Env::Default());
  EXPECT_TRUE(MergeWordList(main, custom, env));
  // 22001 records of 25 bytes move in blocks of 64 KiB: a dozen calls, not thousands.
  EXPECT_LE(env.Count("ReadAt"), 12);
  // The result is 22001 * 25 = 550025 bytes, which fills 8.4 blocks and so needs at least 9
  // writes; the limit leaves room for a few more. Reading takes at least 8 blocks for the target
  // and 1 for the source.
  EXPECT_LE(env.Count("WriteAt"), 12);
  EXPECT_EQ(ReadList(main).size(), 22001u);
}

}  // namespace
}  // namespace vb::test
