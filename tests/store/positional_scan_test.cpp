// The suggestion scan scored on the records where they lie, against the step-by-step scan:
// random lists of every record shape, lower-case and capitalised queries, lists large enough
// to be cut into parts for several threads, and reads inside one of those parts that fail, come
// short or throw.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "env.h"
#include "scan_directly.h"
#include "scratch.h"
#include "spelling_rules.h"
#include "spoiled_read.h"

namespace vb::test {
namespace {

// A list file of `count` raw records: length bytes from 0 to 30 (over 24 is read as 24), words
// of few distinct bytes (ASCII and Cyrillic capitals and small letters) so that many of them
// score high, and whatever bytes after a word's end.
std::string RandomRecords(std::mt19937& random, size_t count, const std::string& alphabet) {
  std::string bytes;
  for (size_t r = 0; r < count; ++r) {
    const size_t length = random() % 9 == 0 ? random() % 31 : 3 + random() % 8;
    bytes.push_back(static_cast<char>(length));
    for (size_t i = 0; i < 24; ++i)
      bytes.push_back(i < length ? alphabet[random() % alphabet.size()]
                                 : static_cast<char>(random() % 3 == 0 ? random() : 0));
  }
  return bytes;
}

std::string RandomQuery(std::mt19937& random, const std::string& alphabet) {
  const size_t length = random() % 7 == 0 ? 1 + random() % 30 : 3 + random() % 8;
  std::string query;
  for (size_t i = 0; i < length; ++i) query.push_back(alphabet[random() % alphabet.size()]);
  return query;
}

// `word` with `changes` positions set to random letters, and its length moved by up to two.
std::string Variant(std::mt19937& random, const std::string& word, const std::string& alphabet,
                    int changes) {
  std::string variant = word;
  const int grow = static_cast<int>(random() % 5) - 2;
  if (grow > 0) variant.append(static_cast<size_t>(grow), alphabet[random() % alphabet.size()]);
  if (grow < 0 && variant.size() > static_cast<size_t>(-grow))
    variant.resize(variant.size() + grow);
  for (int i = 0; i < changes && !variant.empty(); ++i)
    variant[random() % variant.size()] = alphabet[random() % alphabet.size()];
  return variant;
}

TEST(CollectSimilarWordsInPlace, SameWordsAsTheStepByStepScan) {
  ScratchDir folder;
  const std::string path = folder.Path("list.dic");
  std::mt19937 random(1222);
  // a b A B, а б А Б of code page 1251, and a byte whose upper case is itself.
  const std::string alphabet =
      "abAB\xE0\xE1\xC0\xC1"
      "1";
  for (int round = 0; round < 80; ++round) {
    // Random records, and as many variants of one base word, so that scores around the threshold
    // (7 of 10 is exactly 70, 8 of 10 is more) come up often for queries near it too.
    std::string base = RandomQuery(random, alphabet);
    if (round % 4 == 0) base.resize(10, 'a');
    if (round % 4 == 1) base.resize(20, 'b');
    const size_t count = 1 + random() % 2000;
    std::string bytes = RandomRecords(random, count, alphabet);
    for (size_t r = 0; r < count; r += 2) {
      const std::string word = Variant(random, base, alphabet, static_cast<int>(random() % 5));
      bytes[25 * r] = static_cast<char>(word.size());
      for (size_t i = 0; i < 24; ++i) bytes[25 * r + 1 + i] = i < word.size() ? word[i] : '\0';
    }
    // A whole record count, or one with an incomplete last record.
    if (round % 5 == 0) bytes.resize(bytes.size() - 1 - random() % 24);
    WriteBytes(path, bytes);
    for (int q = 0; q < 20; ++q) {
      std::string query = q % 2 ? Variant(random, base, alphabet, static_cast<int>(random() % 4))
                                : RandomQuery(random, alphabet);
      // Every fifth query is a word of the list itself, which must not be listed.
      if (q % 5 == 0 && bytes.size() >= 25) {
        const size_t at = 25 * (random() % (bytes.size() / 25));
        query =
            std::string(bytes, at + 1, std::min<size_t>(static_cast<unsigned char>(bytes[at]), 24));
      }
      if (query.empty()) query = "a";
      ASSERT_EQ(CollectSimilarWords(query, path, false, Env::Default()), ScanDirectly(query, path))
          << "round " << round << ", query \"" << query << "\"";
    }
  }
}

TEST(CollectSimilarWordsInPlace, LargeListsScannedInPartsGiveTheSameText) {
  ScratchDir folder;
  const std::string path = folder.Path("list.dic");
  std::mt19937 random(2212);
  const std::string alphabet = "abAB\xE0\xC0";
  // Counts around the size at which a list is cut into parts, and well above it.
  for (size_t count : {32767u, 65536u, 65537u, 300001u}) {
    WriteBytes(path, RandomRecords(random, count, alphabet));
    for (const std::string query : {"abab", "ABab", "\xC0\xE0\xE0\xE0\xE0", "\xE0\xE0\xE0\xE0\xE0"})
      ASSERT_EQ(CollectSimilarWords(query, path, false, Env::Default()), ScanDirectly(query, path))
          << count << " records, query \"" << query << "\"";
  }
}

TEST(CollectSimilarWordsInPlace, AFailedOrShortReadInOnePartKeepsExactlyTheWordsBeforeIt) {
  ScratchDir folder;
  const std::string path = folder.Path("list.dic"), before = folder.Path("before.dic");
  std::mt19937 random(122);
  const std::string alphabet = "abAB";
  const size_t count = 300000;
  const std::string bytes = RandomRecords(random, count, alphabet);
  WriteBytes(path, bytes);
  const int64_t block = 65536 / 25 * 25;
  // Cuts inside the first part, in a later part (at a block's start and inside a block) and in
  // the last block of the list. Only the one read that holds the cut is spoiled: the parts after
  // it read well, and must not count.
  for (int64_t cut : {block * 3 + 100, int64_t{150000} * 25, int64_t{150000} * 25 + block * 2,
                      int64_t{count} * 25 - 30}) {
    for (bool cut_short : {false, true}) {
      SpoiledReadEnv env(cut,
                         cut_short ? SpoiledReadEnv::Spoil::kShort : SpoiledReadEnv::Spoil::kFail);
      // A single reader stops at the block holding the cut: it keeps the records of the blocks
      // before it, and of a short read the whole records it delivered.
      int64_t kept = 0;
      {
        int64_t next = 0;
        while (next < int64_t{count}) {
          const int64_t want = std::min<int64_t>(block / 25, int64_t{count} - next) * 25;
          if (next * 25 + want > cut) {
            if (cut_short)
              kept = next + (cut - next * 25) / 25;
            else
              kept = next;
            break;
          }
          next += want / 25;
          kept = next;
        }
      }
      WriteBytes(before, bytes.substr(0, static_cast<size_t>(kept) * 25));
      for (const std::string query : {"abab", "ABab"})
        EXPECT_EQ(CollectSimilarWords(query, path, false, env), ScanDirectly(query, before))
            << "cut at " << cut << (cut_short ? " (short)" : " (failed)") << ", query " << query;
      EXPECT_EQ(2, env.spoiled()) << "cut at " << cut;
    }
  }
}

TEST(CollectSimilarWordsInPlace, AReadThatThrowsInAnyPartThrowsOnTheCaller) {
  ScratchDir folder;
  const std::string path = folder.Path("list.dic");
  std::mt19937 random(1221);
  const size_t count = 300000;  // 15 parts, read by several threads
  WriteBytes(path, RandomRecords(random, count, "abAB"));
  const int64_t block = 65536 / 25 * 25, part = 8 * block;
  // The first block of the list, a block inside a later part, the list's last block.
  for (int64_t at : {int64_t{0}, part * 6 + block * 3 + 7, int64_t{count} * 25 - 1}) {
    SpoiledReadEnv env(at, SpoiledReadEnv::Spoil::kThrow);
    EXPECT_THROW(CollectSimilarWords("abab", path, false, env), std::bad_alloc) << "at " << at;
    EXPECT_EQ(1, env.spoiled()) << "at " << at;
  }
}

}  // namespace
}  // namespace vb::test
