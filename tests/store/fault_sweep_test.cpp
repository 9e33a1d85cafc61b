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
  // How many opens of the list are tested, not checked: a merge whose source turns out to be
  // out of order drops its first rewrite and starts a second one.
  int tested_opens = 1;
};

// The calls whose failure a change may take in its stride: the update turns and their names
// (the change goes ahead without them), the first open of each list (a list that cannot be
// opened is missing, or is left alone), the same-file check, and deletions (of the source, of
// a list left empty, of a temporary file after a failure). Every other failed call, those of
// the word's look-up before a change included, must raise its failure.
bool Quiet(const FaultEnv::Call& call, int tested_opens) {
  if (call.op == "LockForUpdate" || call.op == "TurnName" || call.op == "SameFile" ||
      call.op == "Remove")
    return true;
  return call.op == "OpenExisting" && call.open <= tested_opens;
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
      {"insert", kBig, std::nullopt, insert("m"), With(kBig, "m")},
      {"insert into a missing list", std::nullopt, std::nullopt, insert("m"),
       std::vector<std::string>{"m"}},
      {"insert a word the list holds", kBig, std::nullopt, insert("5000"), kBig},
      {"remove", kBig, std::nullopt, remove("5000", false), big_without_5000},
      {"remove a word the list lacks", kBig, std::nullopt, remove("m", true), kBig},
      {"remove ignoring case",
       {{"A", "B", "b", "c"}},
       std::nullopt,
       remove("b", true),
       std::vector<std::string>{"A", "c"}},
      {"remove the last word", {{"only"}}, std::nullopt, remove("only", false), std::nullopt},
      {"merge", kBig, {{"z", "m", "1"}}, merge, With(With(kBig, "m"), "z"), 2},
      {"merge a source in byte order",
       kBig,
       {{"1", "m", "m", "z"}},
       merge,
       With(With(kBig, "m"), "z")},
      {"merge into a missing list",
       std::nullopt,
       {{"z", "m"}},
       merge,
       std::vector<std::string>{"m", "z"},
       2},
      {"merge a source in byte order into a missing list",
       std::nullopt,
       {{"m", "z"}},
       merge,
       std::vector<std::string>{"m", "z"}},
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
          if (!Quiet(call, c.tested_opens)) loud = true;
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
