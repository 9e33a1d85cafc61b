// The store's scan for the words a few edits from a query, against a plain reference over every
// record: a fixture of each kind of edit, random lists of every record shape, lists large enough
// for several threads, reads that fail or come short inside one of their parts, exceptions of a
// part's reads or of the scan's own work, and the failed steps of a whole list's scan.
#include "edit_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "edit_reference.h"
#include "env_wrapper.h"
#include "fault_env.h"
#include "list_fingerprint.h"
#include "record.h"
#include "scratch.h"
#include "spoiled_read.h"

namespace vb::test {
namespace {

// A cost with many ties, so that byte order and the cut at `keep` both matter.
class SumCost : public EditCost {
 public:
  int Cost(const std::string& /*query*/, const std::string& word, int edits) const override {
    unsigned sum = 0;
    for (char c : word) sum += static_cast<unsigned char>(c);
    return static_cast<int>(sum % 4) + 10 * edits;
  }
};

// What the scan must find, over every whole record of `bytes` with the plain edit count.
EditMatches Reference(const std::string& query, int max_edits, const unsigned char* first,
                      const std::string& bytes, size_t keep) {
  const SumCost cost;
  EditMatches all;
  for (size_t at = 0; at + 25 <= bytes.size(); at += 25) {
    std::string word =
        bytes.substr(at + 1, std::min<size_t>(static_cast<unsigned char>(bytes[at]), 24));
    if (word.empty()) continue;
    if (first != nullptr) word[0] = static_cast<char>(first[static_cast<unsigned char>(word[0])]);
    const int edits = PlainEdits(query, word);
    if (edits > max_edits) continue;
    (edits <= 1 ? all.one_edit : all.two_edits)
        .push_back({word, edits, cost.Cost(query, word, edits), static_cast<int64_t>(at / 25)});
  }
  EditMatches result;
  MergeEditMatches(all, keep, &result);
  return result;
}

std::string Describe(const std::vector<EditMatch>& words) {
  std::string text;
  for (const EditMatch& w : words)
    text += w.word + "/" + std::to_string(w.edits) + "/" + std::to_string(w.cost) + "/" +
            std::to_string(w.record) + " ";
  return text;
}

void ExpectSame(const EditMatches& expected, const EditMatches& actual, const std::string& what) {
  EXPECT_EQ(Describe(expected.one_edit), Describe(actual.one_edit)) << what;
  EXPECT_EQ(Describe(expected.two_edits), Describe(actual.two_edits)) << what;
}

EditMatches Scan(const std::string& path, const std::string& query, int max_edits,
                 const unsigned char* first, size_t keep, Env& env = Env::Default()) {
  const SumCost cost;
  const EditScan scan(query, max_edits, first, cost, keep);
  return CollectEditMatches(path, scan, env);
}

std::vector<std::string> Words(const std::vector<EditMatch>& found) {
  std::vector<std::string> words;
  for (const EditMatch& w : found) words.push_back(w.word);
  std::sort(words.begin(), words.end());
  return words;
}

TEST(EditScan, FindsEachKindOfEditAndOnlyThose) {
  ScratchDir folder;
  const std::string path = folder.Path("list.dic");
  WriteList(path, {"", "ab", "aaaaaaaaaaaaaaaaaaaaaaaa", "abcd", "abcde",
                   "abcdefghijklmnopqrstuvwx", "abdc", "abxd", "acbd", "bacd", "bcd", "cdab",
                   "pqrs", "pqrsttuu", "qprsut", "qpsrut", "xbcd", "xqrstx", "zzzz"});
  struct Case {
    std::string query;
    int max_edits;
    std::vector<std::string> one_edit, two_edits;
  };
  const Case cases[] = {
      // as written, a letter replaced (first, inner), swapped (first pair, inner, last pair),
      // left out, added; never the empty record
      {"abcd", 1, {"abcd", "abcde", "abdc", "abxd", "acbd", "bacd", "bcd", "xbcd"}, {}},
      // and with two edits, those of two as well, beside them
      {"abcd", 2, {"abcd", "abcde", "abdc", "abxd", "acbd", "bacd", "bcd", "xbcd"}, {"ab"}},
      // the words of two edits, when asked for (two left out, two added, two swaps, two
      // replaced; three swaps are too many)
      {"pqrstu", 1, {}, {}},
      {"pqrstu", 2, {}, {"pqrs", "pqrsttuu", "qprsut", "xqrstx"}},
      {"ba", 1, {"ab"}, {}},
      {"q", 1, {}, {}},
      // a word of 24 letters with one and two added; with three, longer than a query can be
      {"abcdefghijklmnopqrstuvwxy", 1, {"abcdefghijklmnopqrstuvwx"}, {}},
      {"abcdefghijklmnopqrstuvwxyz", 2, {}, {"abcdefghijklmnopqrstuvwx"}},
      {"abcdefghijklmnopqrstuvwxyz0", 2, {}, {}},
      // four letters short of a word that matches it at every shift
      {"aaaaaaaaaaaaaaaaaaaa", 2, {}, {}},
      {"aaaaaaaaaaaaaaaaaaaaaa", 2, {}, {"aaaaaaaaaaaaaaaaaaaaaaaa"}},
  };
  for (const Case& c : cases) {
    const EditMatches found = Scan(path, c.query, c.max_edits, nullptr, 100);
    EXPECT_EQ(c.one_edit, Words(found.one_edit)) << c.query << " " << c.max_edits;
    EXPECT_EQ(c.two_edits, Words(found.two_edits)) << c.query << " " << c.max_edits;
  }
}

TEST(EditScan, ComparesTheFirstByteThroughItsTable) {
  ScratchDir folder;
  const std::string path = folder.Path("list.dic");
  WriteList(path, {"Bcd", "Xbcd", "bcd"});
  unsigned char lower[256];
  for (int c = 0; c < 256; ++c)
    lower[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  const EditMatches found = Scan(path, "bcd", 1, lower, 100);
  // "Bcd" is compared, and given, as "bcd": once, though two records hold it.
  EXPECT_EQ((std::vector<std::string>{"bcd", "xbcd"}), Words(found.one_edit));
  EXPECT_EQ((std::vector<std::string>{"Bcd", "Xbcd", "bcd"}),
            Words(Scan(path, "bcd", 1, nullptr, 100).one_edit));
}

// Raw records: length bytes from 0 to 30 (over 24 is read as 24), words of few distinct bytes
// so that many are near each other, whatever bytes after a word's end.
std::string RandomRecords(std::mt19937& random, size_t count, const std::string& alphabet,
                          const std::string& base) {
  std::string bytes;
  for (size_t r = 0; r < count; ++r) {
    std::string word;
    if (r % 3 == 0 && !base.empty()) {
      // A variant of the base word: one to three random edits.
      word = base;
      for (int e = static_cast<int>(random() % 3); e >= 0; --e) {
        const size_t at = random() % (word.size() + 1);
        const char letter = alphabet[random() % alphabet.size()];
        switch (random() % 4) {
          case 0:
            if (at < word.size()) word[at] = letter;
            break;
          case 1:
            if (at + 1 < word.size()) std::swap(word[at], word[at + 1]);
            break;
          case 2:
            if (at < word.size()) word.erase(at, 1);
            break;
          default:
            word.insert(at, 1, letter);
        }
      }
      if (word.size() > 24) word.resize(24);
    } else {
      const size_t length = random() % 9 == 0 ? random() % 25 : 2 + random() % 8;
      for (size_t i = 0; i < length; ++i) word.push_back(alphabet[random() % alphabet.size()]);
    }
    const size_t stated = word.size() == 24 && random() % 2 ? 24 + random() % 7 : word.size();
    bytes.push_back(static_cast<char>(stated));
    for (size_t i = 0; i < 24; ++i)
      bytes.push_back(i < word.size() ? word[i]
                                      : static_cast<char>(random() % 3 == 0 ? random() : 0));
  }
  return bytes;
}

std::string RandomWord(std::mt19937& random, const std::string& alphabet, size_t longest) {
  const size_t length = 1 + random() % longest;
  std::string word;
  for (size_t i = 0; i < length; ++i) word.push_back(alphabet[random() % alphabet.size()]);
  return word;
}

TEST(EditScan, SameWordsAsThePlainEditCountOverEveryRecord) {
  ScratchDir folder;
  const std::string path = folder.Path("list.dic");
  std::mt19937 random(1717);
  // Mostly one letter in some rounds: every byte then matches at every shift, and the lengths
  // alone decide.
  const std::string letters = "abcAB\xE0\xE1\xC0", one_letter = "aaaaaaab";
  unsigned char lower[256];
  for (int c = 0; c < 256; ++c)
    lower[c] =
        static_cast<unsigned char>((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF) ? c + 32 : c);
  for (int round = 0; round < 60; ++round) {
    const std::string& alphabet = round % 4 == 3 ? one_letter : letters;
    // Base words of every length up to 26, the longest queries there are.
    const std::string base = RandomWord(random, alphabet, round % 3 == 0 ? 26 : 9);
    const size_t count = 1 + random() % 3000;
    std::string bytes = RandomRecords(random, count, alphabet, base.substr(0, 24));
    if (round % 5 == 0) bytes.resize(bytes.size() - 1 - random() % 24);  // a torn last record
    WriteBytes(path, bytes);
    for (int q = 0; q < 12; ++q) {
      std::string query = q % 3 == 0 ? RandomWord(random, alphabet, 26) : base;
      if (q % 3 == 1 && query.size() > 1)
        query[random() % query.size()] = alphabet[random() % alphabet.size()];
      if (q % 4 == 3 && bytes.size() >= 25) {
        const size_t at = 25 * (random() % (bytes.size() / 25));
        query = bytes.substr(at + 1, std::min<size_t>(static_cast<unsigned char>(bytes[at]), 24));
      }
      if (query.empty()) query = "a";
      const int max_edits = 1 + q % 2;
      const unsigned char* first = q % 5 == 4 ? lower : nullptr;
      const size_t keep = q % 3 == 2 ? 3 : 1000;
      ExpectSame(Reference(query, max_edits, first, bytes, keep),
                 Scan(path, query, max_edits, first, keep),
                 "round " + std::to_string(round) + ", query \"" + query + "\", edits " +
                     std::to_string(max_edits));
      if (HasFailure()) return;
    }
  }
}

TEST(EditScan, LargeListsScannedInPartsGiveTheSameWords) {
  ScratchDir folder;
  const std::string path = folder.Path("list.dic");
  std::mt19937 random(2718);
  const std::string alphabet = "abcd";
  // Counts around the size at which a list is cut into parts, and well above it; the words of
  // one edit in the last part only, or in none.
  for (size_t count : {32767u, 65537u, 300001u}) {
    const std::string base = "abcdabcd";
    std::string bytes = RandomRecords(random, count, alphabet, base);
    WriteBytes(path, bytes);
    for (const std::string query : {"abcdabcd", "dcbadcbaa", "abc"})
      for (size_t keep : {size_t{5}, size_t{100000}})
        ExpectSame(Reference(query, 2, nullptr, bytes, keep), Scan(path, query, 2, nullptr, keep),
                   std::to_string(count) + " records, query " + query);
  }
}

// An Env that tells what a helper costs as it is told to, and counts the helpers asked for.
class HelperCostEnv : public EnvWrapper {
 public:
  explicit HelperCostEnv(int cost) : EnvWrapper(Env::Default()), cost_(cost) {}
  int HelperMicroseconds() override { return cost_; }
  void RunTogether(unsigned helpers, const std::function<void()>& work) override {
    asked_ = helpers;
    EnvWrapper::RunTogether(helpers, work);
  }
  unsigned asked() const { return asked_; }

 private:
  int cost_;
  std::atomic<unsigned> asked_{0};
};

// A list of eight parts gets a thread for every part where a helper costs little, one for
// every four parts where it costs about four parts' scan, none where it costs more than the
// list's; the words are the same whatever the threads.
TEST(EditScan, AsksForHelpersAsTheyPayForWhatTheyCost) {
  ScratchDir folder;
  const std::string path = folder.Path("list.dic");
  std::mt19937 random(1414);
  const size_t count = 8 * 8 * 2621;
  const std::string bytes = RandomRecords(random, count, "abcd", "abcdabcd");
  WriteBytes(path, bytes);
  const unsigned threads = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
  const struct {
    int cost;
    unsigned helpers;
  } cases[] = {{0, threads - 1}, {10, threads - 1}, {200, std::min(2u, threads) - 1}, {5000, 0}};
  const EditMatches expected = Reference("abcdabcd", 2, nullptr, bytes, 40);
  for (const auto& c : cases) {
    HelperCostEnv env(c.cost);
    ExpectSame(expected, Scan(path, "abcdabcd", 2, nullptr, 40, env), std::to_string(c.cost));
    EXPECT_EQ(env.asked(), c.helpers) << "a helper costing " << c.cost;
  }
}

// The records asked for by index come back as stored, from every part, and the fingerprint of a
// whole scan is the list's: the sum of its blocks' (as a file built beside the list records
// it), changed by a changed word and by a short read.
TEST(EditScan, HandsBackWantedRecordsAndTheListsFingerprint) {
  ScratchDir folder;
  const std::string path = folder.Path("list.dic");
  std::mt19937 random(31);
  for (size_t count : {size_t{7}, size_t{100001}}) {
    std::string bytes = RandomRecords(random, count, "abcd", "abcd");
    WriteBytes(path, bytes);
    const int64_t records = static_cast<int64_t>(count);
    const std::vector<int64_t> wanted = {0, 3, records / 2, records - 1};
    const SumCost cost;
    EditScan scan("abcd", 1, nullptr, cost, 5);
    scan.Want(wanted);
    const EditMatches found = CollectEditMatches(path, scan, Env::Default());
    ASSERT_EQ(wanted.size(), found.wanted.size()) << count;
    for (size_t i = 0; i < wanted.size(); ++i) {
      EXPECT_EQ(wanted[i], found.wanted[i].record) << count;
      const size_t at = static_cast<size_t>(wanted[i]) * 25;
      EXPECT_EQ(bytes.substr(at + 1, std::min<size_t>(static_cast<unsigned char>(bytes[at]), 24)),
                found.wanted[i].word)
          << count;
    }
    std::uint64_t expected = 0;
    for (size_t first = 0; first < count; first += kBlockRecords)
      expected +=
          FingerprintOf(bytes.data() + first * 25, std::min<size_t>(kBlockRecords, count - first));
    EXPECT_EQ(records, found.read) << count;
    EXPECT_EQ(expected, found.fingerprint) << count;
    // One letter of one word, then the list one record short.
    bytes[25 * (count - 1) + 1] ^= 1;
    WriteBytes(path, bytes);
    EXPECT_NE(expected, CollectEditMatches(path, scan, Env::Default()).fingerprint) << count;
    bytes.resize(bytes.size() - 25);
    WriteBytes(path, bytes);
    const EditMatches shorter = CollectEditMatches(path, scan, Env::Default());
    EXPECT_EQ(records - 1, shorter.read) << count;
    EXPECT_NE(expected, shorter.fingerprint) << count;
  }
}

TEST(EditScan, AFailedOrShortReadKeepsExactlyTheRecordsBeforeIt) {
  ScratchDir folder;
  const std::string path = folder.Path("list.dic");
  std::mt19937 random(314);
  const size_t count = 300000;
  const std::string bytes = RandomRecords(random, count, "abcd", "abcdab");
  WriteBytes(path, bytes);
  const int64_t block = 65536 / 25;
  // Inside the first part, at a later part's first block and inside one, in the last block.
  // Words of two edits all through, each another, the one word of one edit at the start of the
  // second part: cut before it, the answer is the words of two edits before the cut, though the
  // part that holds the near word may well have been read meanwhile.
  const size_t second_part = 8 * (65536 / 25);
  std::string distant(count * 25, '\0');
  for (size_t r = 0; r < count; r += 997) {
    distant[r * 25] = 10;
    const std::string tail = {static_cast<char>('e' + r / 997 % 20),
                              static_cast<char>('e' + r / 997 / 20)};
    distant.replace(r * 25 + 1, 10, r % 2 ? "abcdabcd" + tail : tail + "abcdabcd");
  }
  distant[second_part * 25] = 9;
  distant.replace(second_part * 25 + 1, 9, "abcdabcdx");
  const std::string distant_path = folder.Path("distant.dic");
  WriteBytes(distant_path, distant);
  for (int64_t cut : {block * 25 * 3 + 100, int64_t{second_part - 50} * 25, int64_t{150000} * 25,
                      int64_t{150000} * 25 + block * 50, int64_t{count} * 25 - 30}) {
    for (bool cut_short : {false, true}) {
      // A single reader stops at the block holding the cut, keeping the blocks before it and,
      // of a short read, the whole records it delivered.
      int64_t kept = 0;
      for (int64_t next = 0; next < int64_t{count};) {
        const int64_t want = std::min<int64_t>(block, int64_t{count} - next);
        if ((next + want) * 25 > cut) {
          kept = cut_short ? cut / 25 : next;
          break;
        }
        next += want;
        kept = next;
      }
      const SpoiledReadEnv::Spoil spoil =
          cut_short ? SpoiledReadEnv::Spoil::kShort : SpoiledReadEnv::Spoil::kFail;
      SpoiledReadEnv env(cut, spoil);
      for (const std::string query : {"abcdab", "abcdabcd"})
        ExpectSame(
            Reference(query, 2, nullptr, bytes.substr(0, static_cast<size_t>(kept) * 25), 50),
            Scan(path, query, 2, nullptr, 50, env),
            "cut at " + std::to_string(cut) + (cut_short ? " (short)" : " (failed)"));
      // The last blocks of the first part are read once the second part's first block has been
      // scanned: when its second block is read.
      SpoiledReadEnv held(cut, spoil);
      held.Hold(block * 25 * 6, (int64_t{second_part} + block) * 25);
      ExpectSame(
          Reference("abcdabcd", 2, nullptr, distant.substr(0, static_cast<size_t>(kept) * 25), 50),
          Scan(distant_path, "abcdabcd", 2, nullptr, 50, held),
          "distant words, cut at " + std::to_string(cut));
    }
  }
}

// SumCost's costs, but the cost of one word throws: the failure of a scan's own work on one
// record.
class ThrowingCost : public EditCost {
 public:
  enum class Throw { kFailure, kBadAlloc };
  ThrowingCost(std::string word, Throw what) : word_(std::move(word)), what_(what) {}
  int Cost(const std::string& query, const std::string& word, int edits) const override {
    if (word == word_) {
      thrown_.fetch_add(1);
      if (what_ == Throw::kFailure) throw Failure(Status(code::kNotEnoughMemory));
      throw std::bad_alloc();
    }
    return sum_.Cost(query, word, edits);
  }
  int thrown() const { return thrown_.load(); }

 private:
  const SumCost sum_;
  const std::string word_;
  const Throw what_;
  mutable std::atomic<int> thrown_{0};
};

TEST(EditScan, AnExceptionInAPartThatCountsReachesTheCaller) {
  ScratchDir folder;
  const std::string path = folder.Path("list.dic");
  const int64_t count = 300000, block = 65536 / 25, part = 8 * block;  // 15 parts, several threads
  // Words one edit from the query all through, and near the start of every part p another one,
  // "zzzz" and the letter 'a' + p, on which the cost can be made to throw.
  std::string bytes;
  for (int64_t r = 0; r < count; ++r) {
    std::string word = "abcdabcd";
    if (r % 991 == 0) word = std::string("zzz") + static_cast<char>('p' + r / 991 % 10);
    if (r % part == 100) word = std::string("zzzz") + static_cast<char>('a' + r / part);
    bytes.push_back(static_cast<char>(word.size()));
    bytes += word;
    bytes.append(24 - word.size(), '\0');
  }
  WriteBytes(path, bytes);
  const auto in_part = [&](int p) { return std::string("zzzz") + static_cast<char>('a' + p); };
  const int64_t bad_spot = (3 * part + 5 * block) * 25 + 30;  // inside part 3's sixth block
  using Spoil = SpoiledReadEnv::Spoil;
  enum class Outcome { kWords, kFailure, kBadAlloc };
  struct Case {
    const char* what;
    std::string throwing_word;  // "" throws on none
    ThrowingCost::Throw how;
    int64_t spoiled_byte;  // -1 for none
    Spoil spoil;
    Outcome outcome;
    int64_t kept;  // for kWords: the records before the cut
  };
  const Case cases[] = {
      {"the cost in the first part", in_part(0), ThrowingCost::Throw::kFailure, -1, Spoil::kFail,
       Outcome::kFailure, 0},
      {"the cost in a later part", in_part(6), ThrowingCost::Throw::kBadAlloc, -1, Spoil::kFail,
       Outcome::kBadAlloc, 0},
      {"the cost in the last part", in_part(14), ThrowingCost::Throw::kFailure, -1, Spoil::kFail,
       Outcome::kFailure, 0},
      {"a read in a later part", "", ThrowingCost::Throw::kFailure, (9 * part + 2 * block) * 25,
       Spoil::kThrow, Outcome::kBadAlloc, 0},
      {"the cost before a failed read", in_part(3), ThrowingCost::Throw::kFailure,
       (9 * part + 2 * block) * 25, Spoil::kFail, Outcome::kFailure, 0},
      // A part after a cut does not count, nor does what it threw.
      {"the cost after a failed read", in_part(9), ThrowingCost::Throw::kFailure, bad_spot,
       Spoil::kFail, Outcome::kWords, 3 * part + 5 * block},
      {"the cost after a short read", in_part(9), ThrowingCost::Throw::kBadAlloc, bad_spot,
       Spoil::kShort, Outcome::kWords, bad_spot / 25},
  };
  for (const Case& c : cases) {
    SpoiledReadEnv env(c.spoiled_byte, c.spoil);
    // The cut is held back until part 9 has been read, so that what it threw is there to drop.
    if (c.outcome == Outcome::kWords) env.Hold(bad_spot - 30, 9 * part * 25);
    const ThrowingCost cost(c.throwing_word, c.how);
    const EditScan scan("zzzz", 1, nullptr, cost, 50);
    try {
      const EditMatches found = CollectEditMatches(path, scan, env);
      if (c.outcome != Outcome::kWords) {
        ADD_FAILURE() << c.what << ": nothing thrown";
      } else {
        ExpectSame(
            Reference("zzzz", 1, nullptr, bytes.substr(0, static_cast<size_t>(c.kept) * 25), 50),
            found, c.what);
        // With a second thread, part 9 was scanned, and threw, before the cut was known.
        if (std::thread::hardware_concurrency() > 1) {
          EXPECT_EQ(1, cost.thrown()) << c.what;
        }
      }
    } catch (const Failure& failure) {
      if (c.outcome != Outcome::kFailure) ADD_FAILURE() << c.what << ": threw " << failure.what();
      EXPECT_EQ(code::kNotEnoughMemory, failure.status().code()) << c.what;
    } catch (const std::bad_alloc&) {
      if (c.outcome != Outcome::kBadAlloc) ADD_FAILURE() << c.what << ": threw std::bad_alloc";
    }
    // The spoiled read was made (after a part that threw, it may be left unread).
    if (c.spoiled_byte >= 0 && (c.throwing_word.empty() || c.outcome == Outcome::kWords)) {
      EXPECT_EQ(1, env.spoiled()) << c.what;
    }
  }
}

TEST(EditScan, AFailedSizeOrCloseThrowsAndAListThatCannotBeOpenedGivesNothing) {
  ScratchDir folder;
  const std::string path = folder.Path("list.dic");
  WriteList(path, {"abc", "abd"});
  struct Case {
    std::string op;
    bool throws;
    size_t found;
  };
  for (const Case& c : {Case{"OpenExisting", false, 0}, Case{"Size", true, 0},
                        Case{"ReadAt", false, 0}, Case{"Close", true, 0}}) {
    FaultEnv env(Env::Default());
    ASSERT_EQ(2u, Scan(path, "abc", 1, nullptr, 10, env).one_edit.size());
    long at = 0;
    for (size_t i = 0; i < env.calls().size() && at == 0; ++i)
      if (env.calls()[i].op == c.op) at = static_cast<long>(i + 1);
    ASSERT_NE(0, at) << c.op;
    env.Reset();
    env.FailAt(at, code::kAccessDenied);
    if (c.throws) {
      try {
        Scan(path, "abc", 1, nullptr, 10, env);
        ADD_FAILURE() << c.op << " failed without a throw";
      } catch (const Failure& failure) {
        EXPECT_EQ(code::kAccessDenied, failure.status().code()) << c.op;
      }
    } else {
      EXPECT_EQ(c.found, Scan(path, "abc", 1, nullptr, 10, env).one_edit.size()) << c.op;
    }
    EXPECT_TRUE(env.fired()) << c.op;
  }
}

}  // namespace
}  // namespace vb::test
