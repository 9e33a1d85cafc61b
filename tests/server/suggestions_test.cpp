// The two steps of the suggestions: the scan of one list (read in blocks, its failures) and
// the normalisation of the joined text (against a direct rendering of the pairwise steps).
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "env.h"
#include "normalize_directly.h"
#include "orthavel_fixture.h"
#include "short_read.h"
#include "spelling_rules.h"
#include "status.h"
#include "wordlist.h"

namespace vb::test {
namespace {

TEST(NormalizeSuggestionList, Examples) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"1334, 1034, 1034", "1034, 1334"},
      {"aaaAb, AaaAb, aaaAb", "AaaAb, aaaAb"},
      {"abc, ", "abc"},  // a separator at the end gives no item
      {"abcdefghijklmnopqrstuvwxyz, abc", "abc, abcdefghijklmnopqrstuvwx"},
      {"\xE0\xE1\xE2, abc, \xC0\xC1\xC2", "abc, \xC0\xC1\xC2, \xE0\xE1\xE2"},  // unsigned bytes
      {" , abc", "abc"},   // a lone space is a blank
      {", abc", ", abc"},  // an empty item sorts first and keeps its separator
      {"abc, \x01x", "\x01x, abc"},
      {"\x01x,  ", "\x01x, "},      // a blank at the end: the last word keeps its separator
      {"\x01x, \x01x", "\x01x, "},  // so does a repeat, which turned into a blank
      {", , ", ", "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::NormalizeSuggestionList(c.in), c.out) << "\"" << c.in << "\"";
    EXPECT_EQ(NormalizeDirectly(c.in), c.out) << "\"" << c.in << "\"";
  }
}

TEST(SplitSuggestionList, GivesTheItemsAsTheTextHoldsThem) {
  const struct {
    std::string in;
    std::vector<std::string> items;
  } cases[] = {
      {"", {}},
      {"abc", {"abc"}},
      {"1034, 1334", {"1034", "1334"}},
      {"abcdefghijklmnopqrstuvwxyz", {"abcdefghijklmnopqrstuvwxyz"}},  // not cut
      {"abc, ", {"abc"}},                                              // no item after the last
      {", abc", {"", "abc"}},
      {"a, , b", {"a", "", "b"}},
      {"a,b, c", {"a,b", "c"}},  // a comma alone separates nothing
      {" , abc", {" ", "abc"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vb::SplitSuggestionList(c.in), c.items) << "\"" << c.in << "\"";
}

TEST(NormalizeSuggestionList, SameTextAsThePairwiseStepsOnRandomLists) {
  std::mt19937 random(20261222);
  // Few distinct bytes, so that repeats, separators inside words, blanks and empty items occur.
  const std::string alphabet = std::string("aAb, \x01\xE0\0", 8);
  for (int round = 0; round < 3000; ++round) {
    std::string list;
    const int length = static_cast<int>(random() % 80);
    for (int i = 0; i < length; ++i) list.push_back(alphabet[random() % alphabet.size()]);
    ASSERT_EQ(vb::NormalizeSuggestionList(list), NormalizeDirectly(list)) << "\"" << list << "\"";
  }
  // Only bytes up to the space: blanks then stand last.
  const std::string low = std::string("\x01\0, ", 4);
  for (int round = 0; round < 1000; ++round) {
    std::string list;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) list.push_back(low[random() % low.size()]);
    ASSERT_EQ(vb::NormalizeSuggestionList(list), NormalizeDirectly(list)) << "\"" << list << "\"";
  }
  for (int round = 0; round < 200; ++round) {
    std::string list;
    const int items = static_cast<int>(random() % 300);
    for (int i = 0; i < items; ++i) {
      if (i > 0) list += ", ";
      const int length = 3 + static_cast<int>(random() % 25);
      for (int k = 0; k < length; ++k) list.push_back(static_cast<char>('0' + random() % 3));
    }
    ASSERT_EQ(vb::NormalizeSuggestionList(list), NormalizeDirectly(list)) << list;
  }
}

class CollectSimilarWords : public ::testing::Test {
 protected:
  void SetUp() override {
    // 6000 records, every one of them a suggestion for "12345".
    for (int i = 0; i < 6000; ++i) words_.push_back("1234" + std::string(1, 'a' + i % 26));
    WriteList(path_, words_);
  }
  std::string Joined(size_t count) const {
    std::string joined;
    for (size_t i = 0; i < count; ++i) joined += (i ? ", " : "") + words_[i];
    return joined;
  }

  ScratchDir folder_;
  std::string path_ = folder_.Path("list.dic");
  std::vector<std::string> words_;
  ShortReadEnv env_;
};

TEST_F(CollectSimilarWords, ReadsTheListInBlocksOfWholeRecords) {
  EXPECT_EQ(vb::CollectSimilarWords("12345", path_, false, env_), Joined(6000));
  EXPECT_LE(env_.Count("ReadAt"), 3) << "6000 records of 25 bytes in blocks of about 64 KiB";
}

TEST_F(CollectSimilarWords, AFailedReadEndsTheScanAndKeepsWhatWasCollected) {
  // The calls: open, size, then the reads.
  env_.FailAt(4, 23);
  const std::string collected = vb::CollectSimilarWords("12345", path_, false, env_);
  const size_t records = 65536 / 25;  // the first block
  EXPECT_EQ(collected, Joined(records));
  EXPECT_EQ(env_.Count("ReadAt"), 2) << "nothing is read after the failure";
  EXPECT_EQ(env_.Count("Close"), 1);
  env_.Reset();
  env_.FailAt(3, 23);
  EXPECT_EQ(vb::CollectSimilarWords("12345", path_, false, env_), "");
}

TEST_F(CollectSimilarWords, AShortReadEndsTheScanAfterItsWholeRecords) {
  env_.short_read_number = 2;  // as if the list had shrunk meanwhile
  const size_t records = 65536 / 25;
  EXPECT_EQ(vb::CollectSimilarWords("12345", path_, false, env_),
            Joined(records + records * 25 / 2 / 25));
  EXPECT_EQ(env_.Count("ReadAt"), 2);
}

TEST_F(CollectSimilarWords, IncompleteLastRecordIsNotRead) {
  {
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    out.write(
        "\x05"
        "12346",
        6);
  }
  EXPECT_EQ(vb::CollectSimilarWords("12345", path_, false, env_), Joined(6000));
}

TEST_F(CollectSimilarWords, SizeAndCloseFailuresRaise) {
  env_.FailAt(2, vb::code::kAccessDenied);  // open, size
  try {
    vb::CollectSimilarWords("12345", path_, false, env_);
    ADD_FAILURE() << "no failure for the size";
  } catch (const vb::Failure& failure) {
    EXPECT_EQ(failure.status().code(), vb::code::kAccessDenied);
  }
  env_.Reset();
  env_.FailAt(6, vb::code::kInvalidHandle);  // open, size, three reads, close
  try {
    vb::CollectSimilarWords("12345", path_, false, env_);
    ADD_FAILURE() << "no failure for the close";
  } catch (const vb::Failure& failure) {
    EXPECT_EQ(failure.status().code(), vb::code::kInvalidHandle);
  }
  EXPECT_EQ(env_.Count("Close"), 1);
}

TEST_F(CollectSimilarWords, ListsThatCannotBeOpenedContributeNothing) {
  for (const std::string& path : {folder_.Path("missing.dic"), std::string(), folder_.Path("")})
    EXPECT_EQ(vb::CollectSimilarWords("12345", path, false, env_), "") << path;
  EXPECT_EQ(env_.Count("ReadAt"), 0);
}

}  // namespace
}  // namespace vb::test
