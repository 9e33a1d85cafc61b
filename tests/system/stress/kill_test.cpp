// Writers killed at random moments inside rewrites of a list of 100,000 words: afterwards the
// list holds exactly the old or the new words, and the next change clears what the killed
// writer left.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "stress_util.h"
#include "wordlist.h"

namespace vb::test {
namespace {

using Clock = std::chrono::steady_clock;
using Words = std::vector<std::string>;

std::string Word(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "k%06d", n);
  return text;
}

enum class Op { kInsert, kRemove, kMerge, kCreate };
const char* const kOpNames[] = {"insert", "remove", "merge", "create"};

struct Outcomes {
  int kills = 0, finished_first = 0;  // killed, or done before the kill came
  int old_words = 0, new_words = 0, missing = 0, lost = 0, other = 0;
  int temp_files_made = 0, most_temp_files_after_next_change = 0;
};

// What is under the list's name: false when nothing is; *words its words when whole.
bool Look(const std::string& list, Words* words, bool* whole) {
  if (!fs::exists(list)) return false;
  const std::string bytes = ReadBytes(list);
  *whole = bytes.size() % 25 == 0;
  *words = ReadList(list);
  return true;
}

TEST(KillSuite, AKilledRewriteLeavesTheOldOrTheNewList) {
  ScratchDir dir;
  const std::string list = dir.Path("big.dic"), source = dir.Path("source.dic");
  Words words;
  for (int i = 0; i < 200000; i += 2) words.push_back(Word(i));
  WriteList(list, words);
  std::mt19937 random(20261222);
  // Each kind of change is killed `kills` times; a change that ends before its kill counts
  // too, but not as a kill.
  const int kills = Count(60, 3);
  Outcomes outcomes[4];
  Clock::duration typical[4] = {};
  for (int round = -1; round < 6 * kills; ++round) {
    bool all_killed = true;
    for (int o = 0; o < 4; ++o) {
      if (round >= 0 && outcomes[o].kills >= kills) continue;
      all_killed = false;
      const Op op = static_cast<Op>(o);
      SCOPED_TRACE(std::string(kOpNames[o]) + " round " + std::to_string(round));
      // The change, and the list before and after it.
      std::vector<std::string> args;
      Words after = words;
      bool existed = true;
      if (op == Op::kInsert || op == Op::kRemove) {
        std::string word;
        if (op == Op::kInsert) {
          do word = Word(static_cast<int>(random() % 100000) * 2 + 1);
          while (std::binary_search(words.begin(), words.end(), word));
          after.insert(std::upper_bound(after.begin(), after.end(), word), word);
        } else {
          word = words[random() % words.size()];
          after.erase(std::lower_bound(after.begin(), after.end(), word));
        }
        args = {kOpNames[o], list, word};
      } else {
        Words merged;
        if (op == Op::kMerge) {
          std::set<std::string> fresh;
          while (fresh.size() < 50) {
            std::string word = Word(static_cast<int>(random() % 100000) * 2 + 1);
            if (!std::binary_search(words.begin(), words.end(), word)) fresh.insert(word);
          }
          merged.assign(fresh.begin(), fresh.end());
          after.insert(after.end(), merged.begin(), merged.end());
          std::sort(after.begin(), after.end());
        } else {
          merged = words;  // the list is made anew from a source that holds all its words
          fs::remove(list);
          existed = false;
        }
        WriteList(source, merged);
        args = {"merge", list, source};
      }
      // Round -1 learns how long the change takes; the others kill it somewhere in there.
      const int temp_files_before = TempFiles(dir.path());
      Waiting worker(dir, "go", args);
      const Clock::time_point start = Clock::now();
      worker.Go();
      if (round >= 0) {
        const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
            typical[o] * (round % 2 ? 3 : 2) / 3);
        Sleep(std::chrono::microseconds(random() % (span.count() + 1)));
        worker.process().Kill();
      }
      const int code = worker.process().Wait();
      // The kills fall in the time that the last change of this kind took to its end, which
      // includes the ending of its process; every other round in its first two thirds only.
      if (round < 0) {
        ASSERT_EQ(code, 0);
      }
      if (code == 0) typical[o] = Clock::now() - start;
      Words found;
      bool whole = false;
      const bool present = Look(list, &found, &whole);
      if (round >= 0) {
        Outcomes& out = outcomes[o];
        ++(code == -1 ? out.kills : out.finished_first);
        if (!present) {
          ++(existed ? out.lost : out.missing);
        } else if (whole && found == words && existed) {
          ++out.old_words;
        } else if (whole && found == after) {
          ++out.new_words;
        } else {
          ++out.other;
        }
        out.temp_files_made += TempFiles(dir.path()) - temp_files_before;
      }
      // The next change: the interrupted creation once more, or a word in and out again. A
      // list found lost or broken (counted above) is put back as it was first.
      const bool sound = whole && (found == after || (existed && found == words));
      if (!present && !existed) {
        ASSERT_TRUE(MergeWordList(list, source));
        found = after;
      } else {
        if (!present || !sound) {
          WriteList(list, words);
          found = words;
        }
        ASSERT_TRUE(InsertWord("~mark", list));
        ASSERT_TRUE(RemoveWord("~mark", list, false));
      }
      words = found;
      fs::remove(source);
      const int left = TempFiles(dir.path());
      int& most = outcomes[o].most_temp_files_after_next_change;
      if (round >= 0) most = std::max(most, left);
      EXPECT_EQ(left, 0) << "the next change left a temporary file";
    }
    if (all_killed) break;
  }
  EXPECT_EQ(ReadList(list), words);
  std::printf("kill suite, %zu-word list, %d kills of each change:\n", words.size(), kills);
  for (int o = 0; o < 4; ++o) {
    const Outcomes& out = outcomes[o];
    std::printf(
        "  %-6s: %d killed + %d done first; list afterwards: %d old, %d new, %d not yet created, "
        "%d lost, %d other; %d temporary files left by the kills, at most %d there after the next "
        "change\n",
        kOpNames[o], out.kills, out.finished_first, out.old_words, out.new_words, out.missing,
        out.lost, out.other, out.temp_files_made, out.most_temp_files_after_next_change);
    EXPECT_EQ(out.lost, 0);
    EXPECT_EQ(out.other, 0);
  }
}

}  // namespace
}  // namespace vb::test
