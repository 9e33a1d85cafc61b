// Every Env and File call of a change fails in turn, once or from then on: whatever fails, the
// failure surfaces, the list holds either its old or its new words, in byte order, and nothing
// but the lists is left in the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fault_env.h"
#include "scratch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;
using Words = std::optional<std::vector<std::string>>;  // none: the file does not exist

Words Load(const std::string& path) {
  if (!fs::exists(path)) return std::nullopt;
  return ReadList(path);
}

void Store(const std::string& path, const Words& words) {
  fs::remove(path);
  if (words) WriteList(path, *words);
}

struct SweepCase {
  const char* name;
  Words list, source;  // before the call; no source for insert and remove
  std::function<bool(Env&, const std::string& list, const std::string& source)> call;
  Words changed;  // the list after the call has done its work
  bool looks_up;  // the change looks the word up first (insert, remove)
};

// The calls whose failure a change may take in its stride: the update lock (the change goes
// ahead without it), the first open of each list (a list that cannot be opened is missing, or
// is left alone), the same-file check, deletions (of the source, of a list left empty, of a
// temporary file after a failure), and every step of the word's look-up, which answers
// "absent" when it cannot read. Every other failed call must raise its failure.
bool Quiet(const FaultEnv::Call& call, bool looks_up) {
  if (call.op == "LockForUpdate" || call.op == "SameFile" || call.op == "Remove") return true;
  if (call.op == "OpenExisting" && call.open == 1) return true;
  return looks_up && call.open == 2;  // the look-up's own open of the list and its calls
}

const std::vector<std::string> kBig = NumberWords(1, 6000);  // more than one 64 KiB block

std::vector<std::string> With(std::vector<std::string> words, const std::string& word) {
  words.insert(std::upper_bound(words.begin(), words.end(), word), word);
  return words;
}

std::vector<SweepCase> Cases() {
  auto insert = [](const char* word) {
    return [word](Env& env, const std::string& list, const std::string&) {
      return InsertWord(word, list, env);
    };
  };
  auto remove = [](const char* word, bool ignore_case) {
    return [word, ignore_case](Env& env, const std::string& list, const std::string&) {
      return RemoveWord(word, list, ignore_case, env);
    };
  };
  auto merge = [](Env& env, const std::string& list, const std::string& source) {
    return MergeWordList(list, source, env);
  };
  std::vector<std::string> big_without_5000 = kBig;
  big_without_5000.erase(std::find(big_without_5000.begin(), big_without_5000.end(), "5000"));
  return {
      {"insert", kBig, std::nullopt, insert("m"), With(kBig, "m"), true},
      {"insert into a missing list", std::nullopt, std::nullopt, insert("m"),
       std::vector<std::string>{"m"}, true},
      {"remove", kBig, std::nullopt, remove("5000", false), big_without_5000, true},
      {"remove a word the list lacks", kBig, std::nullopt, remove("m", true), kBig, true},
      {"remove ignoring case",
       {{"A", "B", "b", "c"}},
       std::nullopt,
       remove("b", true),
       std::vector<std::string>{"A", "c"},
       true},
      {"remove the last word", {{"only"}}, std::nullopt, remove("only", false), std::nullopt, true},
      {"merge", kBig, {{"z", "m", "1"}}, merge, With(With(kBig, "m"), "z"), false},
      {"merge into a missing list",
       std::nullopt,
       {{"z", "m"}},
       merge,
       std::vector<std::string>{"m", "z"},
       false},
  };
}

bool Same(const Words& a, const Words& b, bool missing_is_empty) {
  if (missing_is_empty)
    return a.value_or(std::vector<std::string>{}) == b.value_or(std::vector<std::string>{});
  return a == b;
}

void Sweep(bool persistent) {
  for (int code :
       {code::kFileNotFound, code::kAccessDenied, code::kDiskFull, code::kReadBeyondEnd}) {
    for (const SweepCase& c : Cases()) {
      SCOPED_TRACE(std::string(c.name) + ", code " + std::to_string(code));
      // A list whose last word is removed ends deleted, or empty when the deletion fails.
      const bool missing_is_empty = !c.changed;
      ScratchDir dir;
      const std::string list = dir.Path("list.dic"), source = dir.Path("source.dic");
      FaultEnv env(Env::Default());
      long n = 1;
      for (;; ++n) {
        SCOPED_TRACE("failing call " + std::to_string(n));
        Store(list, c.list);
        Store(source, c.source);
        env.Reset();
        if (persistent) {
          env.FailFrom(n, code);
        } else {
          env.FailAt(n, code);
        }
        bool threw = false, answer = false;
        try {
          answer = c.call(env, list, source);
        } catch (const Failure& failure) {
          threw = true;
          EXPECT_FALSE(failure.status().ok());
        }
        bool loud = false, removal_failed = false;
        for (const FaultEnv::Call& call : env.calls()) {
          if (!call.failed) continue;
          if (!Quiet(call, c.looks_up)) loud = true;
          if (call.op == "Remove") removal_failed = true;
        }
        if (loud) {
          EXPECT_TRUE(threw) << "a failed " << env.calls()[n - 1].op << " went unreported";
        }
        const Words after = Load(list);
        const bool is_old = Same(after, c.list, false);
        const bool is_new = Same(after, c.changed, missing_is_empty);
        EXPECT_TRUE(is_old || is_new);
        if (threw || !answer) {
          EXPECT_TRUE(is_old);
        } else {
          EXPECT_TRUE(is_new);
        }
        if (after) {
          EXPECT_TRUE(IsByteOrdered(*after));
        }
        if (c.source && !(is_new && !threw)) {
          EXPECT_TRUE(fs::exists(source));
        }
        // A temporary file stays only where its deletion failed too.
        for (const std::string& name : dir.Entries()) {
          if (name == "list.dic" || name == "source.dic") continue;
          EXPECT_TRUE(removal_failed) << name;
          fs::remove(dir.dir() / name);
        }
        if (!env.fired()) break;
      }
      EXPECT_GT(n, 5);  // the sweep went through the steps of the change
    }
  }
}

TEST(StoreFaults, EveryFailedStepSurfacesAndLeavesOldOrNewList) { Sweep(false); }

TEST(StoreFaults, EveryStepFailingFromThenOnSurfacesAndLeavesOldOrNewList) { Sweep(true); }

}  // namespace
}  // namespace vb::test
