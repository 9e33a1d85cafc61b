/*
 * Checks how one word is looked up in a list file: which words match, with and without regard to
 * case, how many reads a search costs and what damaged or missing lists answer. A record takes 25
 * bytes, a length byte and room for 24 characters, so some tests write raw bytes to break that
 * layout. The tests of cost and of failure wrap the host's Env in a FaultEnv, which counts calls
 * and can fail a chosen one. A list that cannot be read is expected to answer false, not to throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault_env.h"
#include "scratch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

struct FindCase {
  const char* name;
  // In byte order, which the exact search steers by.
  std::vector<std::string> list;
  std::string word;
  bool ignore_case;
  bool found;
};

TEST(FindWord, AnswersFromTheRecords) {
  // In byte order "10000" is the fifth record, after "1", "10", "100" and "1000".
  const std::vector<std::string> numbers = NumberWords(1, 10000);
  const std::string long24(24, 'q');
  // A word of 25 characters must not be cut to the 24 a record holds and then match. The Cyrillic
  // bytes differ by 0x20, as ASCII cases do, yet only ASCII letters fold.
  const std::vector<FindCase> cases = {
      {"single record", {"aaaAA"}, "aaaAA", false, true},
      {"prefix of the record", {"aaaAA"}, "aaaA", false, false},
      {"record is a prefix", {"aaaAA"}, "aaaAb", false, false},
      {"number inside", numbers, "1234", false, true},
      {"last number", numbers, "10000", false, true},
      {"leading zero", numbers, "01234", false, false},
      {"first number", numbers, "1", false, true},
      {"case differs, exact", {"8855336688", "aaaAA"}, "aaaAa", false, false},
      {"case differs, ignored", {"8855336688", "aaaAA"}, "aaaAa", true, true},
      {"Cyrillic case is not folded", {"\xC0\xC1"}, "\xE0\xE1", true, false},
      {"25 characters never match", {long24}, long24 + "q", false, false},
      {"24 characters match", {long24}, long24, false, true},
      {"empty word, empty record", {"", "a"}, "", false, true},
      {"empty word, no empty record", {"a", "b"}, "", false, false},
      {"empty word, ignoring case", {"", "a"}, "", true, true},
  };
  ScratchDir dir;
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string list = dir.Path("list.dic");
    WriteList(list, c.list);
    EXPECT_EQ(FindWord(c.word, list, c.ignore_case), c.found);
  }
}

TEST(FindWord, NoListMeansNoWord) {
  ScratchDir dir;
  WriteBytes(dir.Path("empty.dic"), "");
  for (bool ignore_case : {false, true}) {
    EXPECT_FALSE(FindWord("", dir.Path("empty.dic"), ignore_case));
    EXPECT_FALSE(FindWord("a", dir.Path("empty.dic"), ignore_case));
    EXPECT_FALSE(FindWord("a", dir.Path("missing.dic"), ignore_case));
    EXPECT_FALSE(FindWord("a", dir.path(), ignore_case));
    EXPECT_FALSE(FindWord("a", "", ignore_case));
    EXPECT_FALSE(FindWord("a", dir.Path(std::string(300, 'x')), ignore_case));
  }
}

TEST(FindWord, IgnoresAnIncompleteLastRecord) {
  ScratchDir dir;
  const std::vector<std::string> words = {"alpha", "beta", "gamma", "omega"};
  const std::string list = dir.Path("list.dic");
  // The tail adds 5 bytes to four whole records: 105 / 25 gives 4, so it is no fifth record.
  WriteBytes(list, RecordBytes(words) + std::string("\x05zeta", 5));
  for (const std::string& word : words) EXPECT_TRUE(FindWord(word, list, false)) << word;
  EXPECT_FALSE(FindWord("zeta", list, false));
}

TEST(FindWord, CutsAnOverlongLengthByteToTheRecord) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  std::string bytes = RecordBytes({std::string(24, 'm'), "zz"});
  // Only 24 characters follow the length byte; taking 200 would run into the next record.
  bytes[0] = static_cast<char>(200);
  WriteBytes(list, bytes);
  EXPECT_TRUE(FindWord(std::string(24, 'm'), list, false));
  EXPECT_TRUE(FindWord("zz", list, false));
}

// A case variant that sorts far from the word's own place: the capital 'A' puts "Abc" before
// every "B..." record, while "abc" sorts after them all, so a search steering by exact byte
// order never reaches it.
TEST(FindWord, IgnoringCaseFindsAVariantAnywhere) {
  ScratchDir dir;
  std::vector<std::string> words = {"Abc"};
  // Counting from 1000 keeps four digits, so numeric order is byte order too.
  for (int i = 0; i < 1000; ++i) words.push_back("Ba" + std::to_string(1000 + i));
  words.push_back("zzz");
  const std::string list = dir.Path("list.dic");
  WriteList(list, words);
  EXPECT_TRUE(FindWord("abc", list, true));
  EXPECT_TRUE(FindWord("ABC", list, true));
  EXPECT_TRUE(FindWord("aBc", list, true));
  EXPECT_TRUE(FindWord("ZZZ", list, true));
  EXPECT_TRUE(FindWord("bA1500", list, true));
  EXPECT_FALSE(FindWord("abc", list, false));
  EXPECT_FALSE(FindWord("abd", list, true));
  // Folding case must not loosen the length: neither a prefix nor a longer word matches "Abc".
  EXPECT_FALSE(FindWord("ab", list, true));
  EXPECT_FALSE(FindWord("abcd", list, true));
}

TEST(FindWord, ExactSearchReadsAtMostLog2NPlusOneRecords) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  WriteList(list, NumberWords(1, 10000));
  FaultEnv env(Env::Default());
  for (const char* word : {"1", "9999", "5000", "01234", "zzz", ""}) {
    env.Reset();
    FindWord(word, list, false, env);
    // Each probe halves the range, and 2^13 = 8192 <= 10000 < 2^14 gives 14 probes at worst.
    EXPECT_LE(env.Count("ReadAt"), 14) << word;
  }
  // Ignoring case costs the exact search and at most a block scan of the list more.
  env.Reset();
  // An absent word makes both passes run to their end; the bound of 56 reads rules out a scan
  // record by record.
  EXPECT_FALSE(FindWord("x1234", list, true, env));
  EXPECT_LE(env.Count("ReadAt"), 4 * 14);
}

TEST(FindWord, AFailedStepAnswersFalse) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  WriteList(list, NumberWords(1, 100));
  FaultEnv env(Env::Default());
  // Open, size, then the probes; a failure at any of them ends the search.
  for (long n = 1; n <= 3; ++n) {
    env.Reset();
    env.FailAt(n, 1117);
    EXPECT_FALSE(FindWord("1", list, false, env)) << "call " << n;
    EXPECT_TRUE(env.fired());
  }
  // Calls count from 1, so 0 fails none: the same search now succeeds, which ties the false
  // answers above to the failed calls.
  env.FailAt(0);
  env.Reset();
  EXPECT_TRUE(FindWord("1", list, false, env));
}

TEST(FindWord, AProbeBeyondTheEndAnswersFalse) {
  // The one probe of an empty list goes to record 0, which is not there.
  ScratchDir dir;
  // One byte is less than a record, so the list counts as empty though the file is not.
  WriteBytes(dir.Path("short.dic"), std::string("\x01", 1));
  EXPECT_FALSE(FindWord("", dir.Path("short.dic"), false));
  EXPECT_FALSE(FindWord("", dir.Path("short.dic"), true));
}

}  // namespace
}  // namespace vb::test
