// The exact look-up's reads: single records while the candidates are many, then all of them in
// one read; the answers those of the search that reads one record per probe, on any list.
#include "record_probe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fault_env.h"
#include "scratch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

// The binary search of the exact look-up, one 25-byte read per probe, on the file's bytes.
bool FindRecordByRecord(const std::string& word, const std::string& bytes) {
  const int64_t n = static_cast<int64_t>(bytes.size() / 25);
  int64_t lo = 0, hi = n - 1;
  do {
    const int64_t mid = lo + (hi - lo) / 2;
    if (mid < 0 || mid >= n) return false;  // the read of a record that is not there fails
    const std::string t = RecordWord(bytes.data() + mid * 25);
    if (t == word) return true;
    if (CompareWords(t, word) > 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  } while (hi >= lo);
  return false;
}

TEST(RecordProbe, ExactLookUpReadsSingleRecordsUntilTheCandidatesFitIn32KiB) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  const std::vector<std::string> words = NumberWords(1, 100000);
  WriteList(list, words);
  FaultEnv env(Env::Default());
  // 100000 candidates halve to at most 1310 (32 KiB of records) in 7 probes; one read more
  // serves every later probe. Reading a record per probe took up to 17.
  for (const std::string& word : {words[0], words[4711], words[99999], std::string("01234"),
                                  std::string("zzz"), std::string("")}) {
    env.Reset();
    EXPECT_EQ(FindWord(word, list, false, env), word != "01234" && word != "zzz" && word != "")
        << word;
    EXPECT_LE(env.Count("ReadAt"), 8) << word;
  }
}

TEST(RecordProbe, ExactLookUpAnswersAsTheRecordByRecordSearchOnAnyList) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  std::mt19937 random(4096);
  for (int round = 0; round < 300; ++round) {
    // Sizes around the 1310 records of 32 KiB, and beyond; in byte order or not; length bytes
    // over 24 and bytes after a word's end; an incomplete last record now and then.
    const size_t count = round % 50 == 0 ? 5000 + random() % 5000 : random() % 2800;
    std::vector<std::string> words;
    for (size_t i = 0; i < count; ++i) {
      std::string word(random() % 4, 'a');
      for (char& c : word) c = static_cast<char>('a' + random() % 3);
      words.push_back(word);
    }
    if (round % 3 != 0) std::sort(words.begin(), words.end());
    std::string bytes = RecordBytes(words);
    for (size_t at = 0; at + 25 <= bytes.size(); at += 25) {
      if (random() % 17 == 0) bytes[at] = static_cast<char>(25 + random() % 200);
      if (random() % 13 == 0) bytes[at + 24] = 'a';
    }
    if (round % 7 == 0 && !bytes.empty()) bytes.resize(bytes.size() - 1 - random() % 24);
    WriteBytes(list, bytes);
    for (const std::string word : {"", "a", "ab", "abc", "ca", "cc", "bcb", "ccc"})
      ASSERT_EQ(FindWord(word, list, false), FindRecordByRecord(word, bytes))
          << "round " << round << ", " << count << " records, word \"" << word << "\"";
  }
}

TEST(RecordProbe, CompareRecordIsTheByteOrderOfTheRecordsWord) {
  const struct {
    std::string record_word, word;
  } cases[] = {{"", ""},       {"", "a"},
               {"a", ""},      {"ab", "abc"},
               {"abc", "ab"},  {"abc", "abd"},
               {"\xE0", "a"},  {"a", "\xE0"},
               {"abc", "abc"}, {std::string(24, 'z'), std::string(25, 'z')}};
  for (const auto& c : cases) {
    const TvarWord record = MakeRecord(c.record_word);
    const int expected = CompareWords(c.record_word, c.word);
    EXPECT_EQ(CompareRecord(reinterpret_cast<const char*>(&record), c.word), expected)
        << c.record_word << " / " << c.word;
  }
  // A length byte over 24 stands for 24 characters.
  std::string raw(25, 'q');
  raw[0] = static_cast<char>(200);
  EXPECT_EQ(CompareRecord(raw.data(), std::string(24, 'q')), 0);
}

}  // namespace
}  // namespace vb::test
