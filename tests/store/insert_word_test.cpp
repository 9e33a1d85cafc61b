#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "expect_failure.h"
#include "read_only.h"
#include "scratch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

struct InsertCase {
  const char* name;
  std::optional<std::vector<std::string>> list;  // none: the file is missing
  std::string word;
  bool written;
  std::vector<std::string> after;
};

TEST(InsertWord, PutsTheWordInItsPlace) {
  const std::string long30(30, 'k');
  // A record keeps 24 characters, so the 30-character word is stored cut. The look-up still
  // compares all 30, so inserting the same long word again finds no match and stores the cut form
  // a second time.
  const std::string cut = long30.substr(0, 24);
  // Order is by unsigned byte value: '8' (0x38), 'C' (0x43), 'a' (0x61), then \xE0. That puts
  // "CaaAb" between "8855336688" and "aaaAA", and makes "AaaAA" a different word from "aaaAA". In
  // the seven-record case a binary search probes indexes 3, 5 and 6, meets "a" each time and moves
  // right, so it never sees index 1.
  const std::vector<InsertCase> cases = {
      {"missing list", std::nullopt, "word", true, {"word"}},
      {"empty list", std::vector<std::string>{}, "word", true, {"word"}},
      {"already stored", {{"a", "word", "z"}}, "word", false, {"a", "word", "z"}},
      {"stored in another case", {{"aaaAA"}}, "AaaAA", true, {"AaaAA", "aaaAA"}},
      {"before every record", {{"b", "c"}}, "a", true, {"a", "b", "c"}},
      {"after every record", {{"b", "c"}}, "d", true, {"b", "c", "d"}},
      {"after its prefix", {{"ab", "b"}}, "abc", true, {"ab", "abc", "b"}},
      {"between",
       {{"8855336688", "aaaAA", "aaaAb"}},
       "CaaAb",
       true,
       {"8855336688", "CaaAb", "aaaAA", "aaaAb"}},
      {"long word cut", {{"a", "z"}}, long30, true, {"a", cut, "z"}},
      {"long word again", {{"a", cut, "z"}}, long30, true, {"a", cut, cut, "z"}},
      {"empty word first", {{"a"}}, "", true, {"", "a"}},
      {"Cyrillic after Latin", {{"z"}}, "\xE0", true, {"z", "\xE0"}},
      // A list out of order: the word goes before the first record that sorts after it and
      // follows one that sorts before it.
      {"out of order", {{"b", "a", "c"}}, "bb", true, {"b", "a", "bb", "c"}},
      {"out of order, first", {{"c", "a"}}, "b", true, {"b", "c", "a"}},
      // The look-up misses the "b" at index 1; the record after it, though larger, follows no
      // smaller record, and no later one does: the word goes at the end.
      {"out of order, held where the look-up misses it",
       {{"a", "b", "c", "a", "a", "a", "a"}},
       "b",
       true,
       {"a", "b", "c", "a", "a", "a", "a", "b"}},
  };
  ScratchDir dir;
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string list = dir.Path("list.dic");
    // The cases share one file name, so the list of the previous case must go first, or the
    // "missing list" case would find a file.
    std::filesystem::remove(list);
    if (c.list) WriteList(list, *c.list);
    EXPECT_EQ(InsertWord(c.word, list), c.written);
    EXPECT_EQ(ReadList(list), c.after);
    // The exact folder contents show that no temporary file stays behind and, for the missing
    // list, that the file was created under its own name.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"list.dic"});
  }
}

TEST(InsertWord, AppendsAfterTenThousandNumbers) {
  ScratchDir dir;
  const std::string list = dir.Path("main.dic");
  std::vector<std::string> words = NumberWords(1, 10000);
  WriteList(list, words);
  EXPECT_TRUE(InsertWord("aaaAA", list));
  // 'a' sorts after the digits, so the expected list is the old one with the word at its end.
  words.push_back("aaaAA");
  EXPECT_EQ(ReadList(list), words);
  EXPECT_TRUE(FindWord("aaaAA", list, false));
}

TEST(InsertWord, LeavesAListThatHoldsTheWordUntouched) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  // The record of "a" fills bytes 0 to 24, with the length at 0 and the letter at 1, so byte 20
  // lies past the word and does not change what is read.
  std::string bytes = RecordBytes({"a", "b"});
  bytes[20] = 'x';  // meaningless bytes after the word and a cut-off tail stay as they are
  bytes += "tail";
  WriteBytes(list, bytes);
  EXPECT_FALSE(InsertWord("b", list));
  // Compared as bytes, because a list read back as words would look the same after a rewrite that
  // cleared the 'x' and dropped the tail.
  EXPECT_EQ(ReadBytes(list), bytes);
}

TEST(InsertWord, RewritesRecordsCleanAndDropsAnIncompleteTail) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  std::string bytes = RecordBytes({"a", std::string(24, 'm')});
  bytes[20] = 'x';                    // garbage after "a"
  // Byte 25 is the length byte of the second record. A length over 24 counts as 24, so the word is
  // still 24 times 'm' and comes out with a correct length.
  bytes[25] = static_cast<char>(99);  // a length byte beyond the record
  WriteBytes(list, bytes + "tail");
  EXPECT_TRUE(InsertWord("z", list));
  EXPECT_EQ(ReadBytes(list), RecordBytes({"a", std::string(24, 'm'), "z"}));
}

TEST(InsertWord, KeepsTheListsPermissions) {
  namespace fs = std::filesystem;
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  WriteList(list, {"a"});
  fs::permissions(list, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Read back instead of reusing the requested bits, since Windows keeps little more than a
  // read-only flag and would report other permissions than those asked for.
  const fs::perms before = fs::status(list).permissions();
  EXPECT_TRUE(InsertWord("b", list));
  EXPECT_EQ(fs::status(list).permissions(), before);
}

TEST(InsertWord, ReadOnlyListIsAccessDeniedAndKeepsItsWords) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  WriteList(list, {"a", "c"});
  ReadOnly read_only(list);
  // A user such as root may write despite the read-only mode; the insertion would then succeed and
  // there would be no denial to check.
  if (!read_only.ok()) GTEST_SKIP() << "this user can write a read-only file here";
  ExpectFailure([&] { InsertWord("b", list); }, code::kAccessDenied, "File access denied");
  EXPECT_EQ(ReadList(list), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"list.dic"});
}

TEST(InsertWord, PathsThatNameNoFile) {
  ScratchDir dir;
  struct PathCase {
    const char* name;
    std::string path;
    int code;
    const char* message;
  };
  // The explicit length 5 keeps the zero byte and "cd" in the string; built from the literal alone
  // it would end at "ab". A name of 300 characters exceeds the usual limit of 255.
  const std::vector<PathCase> cases = {
      {"empty path", "", code::kPathNotFound, "Invalid filename"},
      {"missing folder", dir.Path("nowhere") + "/list.dic", code::kPathNotFound,
       "Invalid filename"},
      {"folder as path", dir.path(), code::kAccessDenied, "File access denied"},
      {"300 characters", dir.Path(std::string(300, 'x')), code::kPathNotFound, "Invalid filename"},
      {"zero byte inside", dir.Path(std::string("ab\0cd", 5)), code::kPathNotFound,
       "Invalid filename"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectFailure([&] { InsertWord("word", c.path); }, c.code, c.message);
    // The folder stays empty after a failed call, so a name cut at the zero byte or at a length
    // limit would show up here as a stray file.
    EXPECT_TRUE(dir.Entries().empty());
  }
}

}  // namespace
}  // namespace vb::test
