// The ignore-case look-up: its answers are those of comparing the word with every record, and
// what it reads stays within one block scan of the list (plus a few binary searches).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "expect_failure.h"
#include "fault_env.h"
#include "scratch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

constexpr int64_t kBlock = 65536 / 25;  // records in one block of the store's scans

bool AnyRecordMatches(const std::vector<std::string>& list, const std::string& word) {
  const std::string lower = AsciiLower(word);
  return std::any_of(list.begin(), list.end(),
                     [&](const std::string& t) { return AsciiLower(t) == lower; });
}

int64_t ExactSearchReads(int64_t n) {
  int64_t bits = 0;
  for (; n > 0; n >>= 1) ++bits;
  return bits;  // floor(log2 n) + 1
}

std::string FlipCases(std::mt19937& random, std::string word) {
  for (char& c : word) {
    if (random() % 2 == 0) continue;
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

// Lists small enough to be scanned at once and large enough for the descent; words that are
// case variants of records, records themselves, and random words.
TEST(CaseLookup, AnswersAsAComparisonWithEveryRecord) {
  static const std::string letters = "aAbBcC1\xE0\xC0";
  std::mt19937 random(1222);
  ScratchDir dir;
  const std::string path = dir.Path("list.dic");
  for (int size : {0, 1, 40, 3000, 40000}) {
    SCOPED_TRACE(size);
    std::vector<std::string> list;
    for (int i = 0; i < size; ++i) {
      std::string word(random() % 7, ' ');
      for (char& c : word) c = letters[random() % letters.size()];
      list.push_back(word);
    }
    std::sort(list.begin(), list.end());  // byte order, equal neighbours kept
    WriteList(path, list);
    for (int probe = 0; probe < 400; ++probe) {
      std::string word;
      if (size > 0 && probe % 2 == 0) {
        word = FlipCases(random, list[random() % list.size()]);
      } else {
        word.resize(random() % 7);
        for (char& c : word) c = letters[random() % letters.size()];
      }
      SCOPED_TRACE(word);
      EXPECT_EQ(FindWord(word, path, true), AnyRecordMatches(list, word));
    }
  }
}

// Every case variant of an 18-letter word: a descent that keeps every prefix would read
// millions of records for an absent word. The look-up reads no more than one scan of the
// list, one exact search and the four binary searches of the descent's first level.
TEST(CaseLookup, NoLookUpReadsMoreThanABlockScan) {
  const std::string base = "abcdefghijklmnopqr";
  std::vector<std::string> list;
  for (uint32_t mask = 0; mask < (1u << base.size()); ++mask) {
    std::string word = base;
    for (size_t i = 0; i < word.size(); ++i)
      if (mask & (1u << i)) word[i] = static_cast<char>(word[i] - 'a' + 'A');
    list.push_back(word);
  }
  std::sort(list.begin(), list.end());
  ScratchDir dir;
  const std::string path = dir.Path("variants.dic");
  WriteList(path, list);
  const int64_t n = static_cast<int64_t>(list.size());
  const int64_t e = ExactSearchReads(n);
  const int64_t searches = e + 2 * (2 * e + 1);
  struct Probe {
    std::string word;
    bool found;
  };
  const std::vector<Probe> probes = {
      {"abcdefghijklmnopqs", false}, {"ABCDEFGHIJKLMNOPQ", false}, {"abcdefghijklmnopqrs", false},
      {"abcdefghi1klmnopqr", false}, {"aBcDeFgHiJkLmNoPqR", true}, {"ABCDEFGHIJKLMNOPQR", true},
  };
  FaultEnv env(Env::Default());
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.word);
    env.Reset();
    EXPECT_EQ(FindWord(probe.word, path, true, env), probe.found);
    EXPECT_LE(env.Count("ReadAt"), (n + kBlock - 1) / kBlock + searches);
    // The exact search ends with one read of the candidates left, at most 32 KiB.
    EXPECT_LE(env.BytesRead(), 25 * (n + searches) + 32768);
  }
}

// Each prefix is looked for only among the records of the prefix before it: an absent word
// whose first letter's records are few costs about one search of the list, however long it is.
TEST(CaseLookup, EachPrefixIsSearchedInsideThePrefixBefore) {
  std::vector<std::string> list;
  for (char first = 'a'; first <= 'z'; ++first) {
    for (int i = 0; i < 2000; ++i) {
      const std::string number = std::to_string(i);
      list.push_back(std::string(1, first) + "x" + number);
      list.push_back(std::string(1, static_cast<char>(first - 'a' + 'A')) + "x" + number);
    }
  }
  std::sort(list.begin(), list.end());
  ScratchDir dir;
  const std::string path = dir.Path("list.dic");
  WriteList(path, list);
  const int64_t e = ExactSearchReads(static_cast<int64_t>(list.size()));
  FaultEnv env(Env::Default());
  for (const char* word : {"qX1999q", "QX12345", "mx1000abc", "Zx0Zx0"}) {
    SCOPED_TRACE(word);
    env.Reset();
    EXPECT_FALSE(FindWord(word, path, true, env));
    // The exact search, then the two case choices of the first letter over the whole list and
    // every later one inside the 2000 records of "q"/"Q" and so on.
    EXPECT_LE(env.Count("ReadAt"), e + 2 * (2 * e + 1) + 4 * 2 * (2 * 12 + 1));
  }
  env.Reset();
  EXPECT_TRUE(FindWord("QX1999", path, true, env));
  EXPECT_TRUE(FindWord("mX0", path, true, env));
}

// Only the word itself can match a word without an ASCII letter: one exact search.
TEST(CaseLookup, AWordWithoutALetterCostsOneExactSearch) {
  std::vector<std::string> list = NumberWords(1, 100000);
  list.push_back("\xC0\xC1");
  list.push_back("\xE0\xE1");
  ScratchDir dir;
  const std::string path = dir.Path("list.dic");
  WriteList(path, list);
  const int64_t e = ExactSearchReads(static_cast<int64_t>(list.size()));
  FaultEnv env(Env::Default());
  struct Probe {
    const char* word;
    bool found;
  };
  for (const Probe& probe : std::vector<Probe>{{"99999", true},
                                               {"123456", false},
                                               {"\xE0\xE1", true},
                                               {"\xE0\xC1", false},
                                               {"", false}}) {
    SCOPED_TRACE(probe.word);
    env.Reset();
    EXPECT_EQ(FindWord(probe.word, path, true, env), probe.found);
    EXPECT_LE(env.Count("ReadAt"), e);
  }
}

// A read that fails during the descent or the scan answers false from FindWord, and raises
// from a change that looks the word up first.
TEST(CaseLookup, AFailedReadAnswersFalseAndFailsAChange) {
  ScratchDir dir;
  const std::string path = dir.Path("list.dic");
  std::vector<std::string> list;
  for (int i = 0; i < 40000; ++i) list.push_back("B" + std::to_string(100000 + i));
  list.insert(list.begin(), "Abc");  // found by the descent only
  WriteList(path, list);
  const std::string bytes = ReadBytes(path);
  FaultEnv env(Env::Default());
  env.Reset();
  EXPECT_TRUE(FindWord("abc", path, true, env));
  const long reads = env.Count("ReadAt");
  ASSERT_GT(reads, ExactSearchReads(static_cast<int64_t>(list.size())));
  for (long nth = 1; nth <= reads; ++nth) {
    SCOPED_TRACE(nth);
    long seen = 0, call = 0;
    env.Reset();
    env.FailAt(0);
    EXPECT_TRUE(FindWord("abc", path, true, env));
    for (const FaultEnv::Call& c : env.calls()) {
      ++call;
      if (c.op == "ReadAt" && ++seen == nth) break;
    }
    env.Reset();
    env.FailAt(call, 1117);
    EXPECT_FALSE(FindWord("abc", path, true, env));
    // RemoveWord opens the list once more than FindWord before its look-up: the lock.
    env.Reset();
    env.FailAt(call + 1, 1117);
    ExpectFailure([&] { RemoveWord("abc", path, true, env); }, 1117, "I/O error 1117");
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

}  // namespace
}  // namespace vb::test
