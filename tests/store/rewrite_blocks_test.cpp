// Insertion and removal copy the records they leave alone a block at a time: the new list is
// byte for byte the one that decoding every record and writing it again gives, for lists of
// several blocks, in byte order or not, with length bytes over 24, bytes after a word's end
// and an incomplete last record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "scratch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

// Words of a few letters from a small alphabet, so that the lists hold repeats and case pairs.
std::string RandomWord(std::mt19937& random) {
  std::string word(random() % 5, 'a');
  for (char& c : word) c = "abAB\xE0"[random() % 5];
  return word;
}

// A list of `count` records: decoded words in *words, raw bytes in the result.
std::string RandomList(std::mt19937& random, size_t count, bool sorted,
                       std::vector<std::string>* words) {
  words->clear();
  for (size_t i = 0; i < count; ++i) words->push_back(RandomWord(random));
  if (sorted) std::sort(words->begin(), words->end());
  std::string bytes = RecordBytes(*words);
  for (size_t at = 0; at + 25 <= bytes.size(); at += 25) {
    const size_t length = static_cast<unsigned char>(bytes[at]);
    if (random() % 11 == 0) bytes[at + 1 + length + random() % (24 - length)] = 'x';
    if (length == 4 && random() % 7 == 0) {
      // A length byte over 24 reads as 24 characters.
      bytes[at] = static_cast<char>(25 + random() % 200);
      (*words)[at / 25] = std::string(bytes, at + 1, 24);
    }
  }
  if (random() % 4 == 0) bytes.append(1 + random() % 24, 'z');  // an incomplete record
  return bytes;
}

// The insertion as first written, on the decoded words.
std::vector<std::string> Inserted(const std::vector<std::string>& words, const std::string& word) {
  std::vector<std::string> out;
  bool placed = false;
  int previous = 0;
  for (size_t j = 0; j < words.size(); ++j) {
    const int c = CompareWords(words[j], word);
    if (!placed && (j == 0 ? c >= 0 : (c > 0 && previous < 0))) {
      out.push_back(word.substr(0, 24));
      placed = true;
    }
    out.push_back(words[j]);
    previous = c;
  }
  if (!placed) out.push_back(word.substr(0, 24));
  return out;
}

TEST(RewriteBlocks, InsertionGivesTheBytesOfTheRecordByRecordRewrite) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  std::mt19937 random(65536);
  for (int round = 0; round < 120; ++round) {
    // Up to three read blocks (2621 records) and five write blocks of 64 KiB.
    const size_t count = round % 10 == 0 ? 6000 + random() % 8000 : random() % 60;
    std::vector<std::string> words;
    const std::string bytes = RandomList(random, count, round % 3 != 0, &words);
    const std::string word = round % 5 == 0 ? std::string(26, 'b') : RandomWord(random);
    WriteBytes(list, bytes);
    const bool held = FindWord(word, list, false);
    ASSERT_EQ(InsertWord(word, list), !held) << "round " << round;
    ASSERT_EQ(ReadBytes(list), held ? bytes : RecordBytes(Inserted(words, word)))
        << "round " << round << ", " << count << " records, word \"" << word << "\"";
  }
}

TEST(RewriteBlocks, RemovalGivesTheBytesOfTheRecordByRecordRewrite) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  std::mt19937 random(25);
  for (int round = 0; round < 160; ++round) {
    const size_t count = round % 10 == 0 ? 6000 + random() % 8000 : 1 + random() % 60;
    std::vector<std::string> words;
    const std::string bytes = RandomList(random, count, round % 3 != 0, &words);
    const std::string word = words[random() % words.size()];
    const bool ignore_case = round % 2 == 1;
    WriteBytes(list, bytes);
    const bool held = FindWord(word, list, ignore_case);
    std::vector<std::string> kept;
    for (const std::string& w : words)
      if (!(w == word || (ignore_case && AsciiLower(w) == AsciiLower(word)))) kept.push_back(w);
    ASSERT_EQ(RemoveWord(word, list, ignore_case), held) << "round " << round;
    if (held && kept.empty()) {
      EXPECT_FALSE(std::filesystem::exists(list)) << "round " << round;
      continue;
    }
    ASSERT_EQ(ReadBytes(list), held ? RecordBytes(kept) : bytes)
        << "round " << round << ", " << count << " records, word \"" << word << "\""
        << (ignore_case ? " ignoring case" : "");
  }
}

}  // namespace
}  // namespace vb::test
