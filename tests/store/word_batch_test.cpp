// Many words looked up in one list at once: held against FindWord word by word, on lists in
// byte order and out of it, with the file calls it makes counted and failed.
#include "word_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "fault_env.h"
#include "record.h"
#include "scratch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

// Random words over a few Latin letters of both cases, Cyrillic bytes, digits and a hyphen, so
// that case variants and shared prefixes are common.
std::string RandomWord(std::mt19937& random, bool latin) {
  static const std::string kLatin = "aAbBzZ";
  static const std::string kOther = "\xE0\xC0\xE1\xB8\xA8\xFF-19";
  const std::string& letters = latin ? kLatin : kOther;
  std::string word;
  const size_t length = 1 + random() % 8;
  for (size_t i = 0; i < length; ++i) {
    const bool mixed = latin && random() % 3 == 0;
    word += mixed ? kOther[random() % kOther.size()] : letters[random() % letters.size()];
  }
  return word;
}

struct Lists {
  std::vector<std::string> sorted, shuffled;
};

Lists RandomList(std::mt19937& random, size_t size, bool latin) {
  Lists lists;
  for (size_t i = 0; i < size; ++i) lists.sorted.push_back(RandomWord(random, latin));
  std::sort(lists.sorted.begin(), lists.sorted.end(), SortsBefore);  // repeats kept
  lists.shuffled = lists.sorted;
  std::shuffle(lists.shuffled.begin(), lists.shuffled.end(), random);
  return lists;
}

// The words of a text: some of the list as they are, some with a letter's case turned, some
// new; in byte order without repeats, as a check of a text asks.
std::vector<std::string> RandomText(std::mt19937& random, const std::vector<std::string>& list,
                                    size_t size, bool latin) {
  std::vector<std::string> words;
  for (size_t i = 0; i < size; ++i) {
    if (list.empty() || random() % 3 == 0) {
      words.push_back(RandomWord(random, latin));
      continue;
    }
    std::string word = list[random() % list.size()];
    if (random() % 2 == 0) {
      for (char& c : word)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) c ^= 0x20;
    }
    words.push_back(word);
  }
  words.push_back(std::string(25, 'a'));  // longer than any record
  SortUnique(&words);
  return words;
}

TEST(FindWords, AnswersAsFindWordForEachWord) {
  std::mt19937 random(1234);
  ScratchDir dir;
  const std::string path = dir.Path("list.dic");
  for (const size_t size : {0, 1, 2, 7, 163, 164, 700, 5000}) {
    for (const bool latin : {false, true}) {
      const Lists lists = RandomList(random, size, latin);
      for (const bool sorted : {true, false}) {
        WriteList(path, sorted ? lists.sorted : lists.shuffled);
        const std::vector<std::string> words = RandomText(random, lists.sorted, 300, latin);
        for (const bool ignore_case : {false, true}) {
          SCOPED_TRACE(std::to_string(size) + (latin ? " Latin" : " Cyrillic") +
                       (sorted ? " in order" : " out of order") +
                       (ignore_case ? " ignoring case" : ""));
          const std::vector<bool> found = FindWords(words, path, ignore_case);
          ASSERT_EQ(found.size(), words.size());
          size_t held = 0;
          for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(found[i], FindWord(words[i], path, ignore_case)) << words[i];
            held += found[i];
          }
          if (size > 0 && sorted) {
            EXPECT_GT(held, 0u) << "the text should hold words of the list";
          }
        }
      }
    }
  }
}

TEST(FindWords, NoListMeansNoWord) {
  ScratchDir dir;
  WriteBytes(dir.Path("empty.dic"), "");
  const std::vector<std::string> words = {"", "a"};
  for (const bool ignore_case : {false, true}) {
    for (const std::string& path : {dir.Path("empty.dic"), dir.Path("missing.dic"), dir.path(),
                                    std::string(), dir.Path(std::string(300, 'x'))}) {
      EXPECT_EQ(FindWords(words, path, ignore_case), std::vector<bool>(2, false)) << path;
    }
  }
}

// The reads of one batch: the list opened, sized and closed once, and no byte read twice.
struct Reads {
  long opens = 0, sizes = 0, closes = 0, read_calls = 0;
  int64_t bytes = 0;
  bool overlap = false;
};

Reads CountReads(const FaultEnv& env) {
  Reads reads;
  std::vector<std::pair<int64_t, int64_t>> spans;
  for (const FaultEnv::Call& call : env.calls()) {
    reads.opens += call.op == "OpenExisting";
    reads.sizes += call.op == "Size";
    reads.closes += call.op == "Close";
    if (call.op != "ReadAt") continue;
    ++reads.read_calls;
    reads.bytes += static_cast<int64_t>(call.got);
    if (call.got > 0) spans.emplace_back(call.offset, call.offset + static_cast<int64_t>(call.got));
  }
  std::sort(spans.begin(), spans.end());
  for (size_t i = 1; i < spans.size(); ++i) reads.overlap |= spans[i].first < spans[i - 1].second;
  return reads;
}

TEST(FindWords, ReadsNoPartOfAListTwice) {
  std::mt19937 random(99);
  ScratchDir dir;
  const std::string path = dir.Path("list.dic");
  for (const size_t size : {1, 300, 20000, 120000}) {
    const Lists lists = RandomList(random, size, false);
    WriteList(path, lists.sorted);
    const int64_t file_bytes = static_cast<int64_t>(size) * kRecordSize;
    for (const size_t text : {size_t{1}, size_t{50}, size_t{3000}}) {
      const std::vector<std::string> words = RandomText(random, lists.sorted, text, false);
      for (const bool ignore_case : {false, true}) {
        SCOPED_TRACE(std::to_string(size) + " records, " + std::to_string(words.size()) + " words" +
                     (ignore_case ? ", ignoring case" : ""));
        FaultEnv env(Env::Default());
        const std::vector<bool> found = FindWords(words, path, ignore_case, env);
        const Reads reads = CountReads(env);
        EXPECT_EQ(reads.opens, 1);
        EXPECT_EQ(reads.sizes, 1);
        EXPECT_EQ(reads.closes, 1);
        EXPECT_FALSE(reads.overlap);
        EXPECT_LE(reads.bytes, file_bytes);
        // Word by word the same look-ups read far more, and the batch answers alike.
        FaultEnv single(Env::Default());
        for (size_t i = 0; i < words.size(); ++i)
          EXPECT_EQ(found[i], FindWord(words[i], path, ignore_case, single)) << words[i];
        if (words.size() >= 50 && size >= 20000) {
          EXPECT_LT(reads.read_calls * 2, single.Count("ReadAt"));
        }
      }
    }
  }
}

// Every file call fails in turn: a list that cannot be opened or sized holds nothing, a failed
// read takes only the word being looked up, a failed close changes no answer; nothing throws.
TEST(FindWords, AFailedStepAnswersAbsentAndNeverThrows) {
  std::mt19937 random(7);
  ScratchDir dir;
  const std::string path = dir.Path("list.dic");
  const Lists lists = RandomList(random, 3000, false);
  WriteList(path, lists.sorted);
  const std::vector<std::string> words = RandomText(random, lists.sorted, 40, false);
  for (const bool ignore_case : {false, true}) {
    const std::vector<bool> truth = FindWords(words, path, ignore_case);
    FaultEnv counting(Env::Default());
    FindWords(words, path, ignore_case, counting);
    const long calls = static_cast<long>(counting.calls().size());
    for (long n = 1; n <= calls; ++n) {
      FaultEnv env(Env::Default());
      env.FailAt(n, code::kInvalidHandle);
      std::vector<bool> found;
      EXPECT_NO_THROW(found = FindWords(words, path, ignore_case, env)) << "call " << n;
      ASSERT_TRUE(env.fired());
      const std::string op = env.calls()[static_cast<size_t>(n - 1)].op;
      SCOPED_TRACE("failed " + op + ", call " + std::to_string(n));
      size_t lost = 0;
      for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_TRUE(truth[i] || !found[i]) << "found a word the list does not hold: " << words[i];
        lost += truth[i] && !found[i];
      }
      if (op == "OpenExisting" || op == "Size") {
        EXPECT_EQ(found, std::vector<bool>(words.size(), false));
        EXPECT_EQ(env.Count("ReadAt"), 0);
      } else if (op == "ReadAt") {
        EXPECT_LE(lost, 1u);
      } else {
        EXPECT_EQ(op, "Close");
        EXPECT_EQ(found, truth);
      }
    }
    // A list whose every read fails holds nothing.
    FaultEnv broken(Env::Default());
    broken.FailFrom(3, code::kInvalidHandle);  // open and size pass
    EXPECT_EQ(FindWords(words, path, ignore_case, broken), std::vector<bool>(words.size(), false));
  }
}

TEST(FindWords, NoWordsOpenNothing) {
  ScratchDir dir;
  WriteList(dir.Path("list.dic"), {"a"});
  FaultEnv env(Env::Default());
  EXPECT_TRUE(FindWords({}, dir.Path("list.dic"), false, env).empty());
  EXPECT_TRUE(env.calls().empty());
}

}  // namespace
}  // namespace vb::test
