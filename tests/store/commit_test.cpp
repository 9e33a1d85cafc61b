// The steps of a change as the Env sees them: the new list is written, forced to the disk and
// closed before it takes the list's place, and a block of the old list that comes short fails
// the change.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "expect_failure.h"
#include "fault_env.h"
#include "scratch.h"
#include "short_read.h"
#include "wordlist.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

struct ChangeCase {
  const char* name;
  bool list_exists;
  std::function<void(Env&, const std::string& list, const std::string& source)> call;
};

const std::vector<std::string> kBig = NumberWords(1, 6000);  // more than one 64 KiB block

std::vector<ChangeCase> Changes() {
  return {
      {"insert", true,
       [](Env& env, const std::string& list, const std::string&) {
         EXPECT_TRUE(InsertWord("m", list, env));
       }},
      {"insert into a missing list", false,
       [](Env& env, const std::string& list, const std::string&) {
         EXPECT_TRUE(InsertWord("m", list, env));
       }},
      {"remove", true,
       [](Env& env, const std::string& list, const std::string&) {
         EXPECT_TRUE(RemoveWord("5000", list, false, env));
       }},
      {"merge", true,
       [](Env& env, const std::string& list, const std::string& source) {
         EXPECT_TRUE(MergeWordList(list, source, env));
       }},
      {"merge into a missing list", false,
       [](Env& env, const std::string& list, const std::string& source) {
         EXPECT_TRUE(MergeWordList(list, source, env));
       }},
  };
}

TEST(StoreCommit, TheNewListIsOnTheDiskAndClosedBeforeItTakesThePlace) {
  for (const ChangeCase& c : Changes()) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string list = dir.Path("list.dic"), source = dir.Path("source.dic");
    if (c.list_exists) WriteList(list, kBig);
    WriteList(source, {"z", "m"});
    FaultEnv env(Env::Default());
    c.call(env, list, source);
    // The temporary file's steps (open 0) in order, up to the one that puts it in place.
    std::vector<std::string> steps;
    for (const FaultEnv::Call& call : env.calls()) {
      if (call.op == "Replace" || call.op == "Publish") {
        steps.push_back(call.op);
        break;
      }
      if (call.open == 0 && call.op != "CreateTemp" && call.op != "LockForUpdate" &&
          call.op != "TurnName" && call.op != "SameFile" && call.op != "Remove")
        steps.push_back(call.op);
    }
    ASSERT_GE(steps.size(), 4u);
    const std::vector<std::string> last(steps.end() - 3, steps.end());
    EXPECT_EQ(last[0], "Sync");
    EXPECT_EQ(last[1], "Close");
    EXPECT_TRUE(last[2] == "Replace" || last[2] == "Publish") << last[2];
    for (size_t i = 0; i + 3 < steps.size(); ++i) EXPECT_EQ(steps[i], "WriteAt");
  }
}

TEST(StoreCommit, AShortBlockOfAListFailsTheChangeAndKeepsTheLists) {
  struct ShortCase {
    const char* name;
    std::function<void(Env&, const std::string& list, const std::string& source)> call;
    bool source_cut;  // the source's block comes short, not the list's
  };
  const std::vector<ShortCase> cases = {
      {"insert",
       [](Env& env, const std::string& list, const std::string&) {
         static_cast<void>(InsertWord("m", list, env));
       },
       false},
      {"remove",
       [](Env& env, const std::string& list, const std::string&) {
         static_cast<void>(RemoveWord("5000", list, false, env));
       },
       false},
      {"merge, the target",
       [](Env& env, const std::string& list, const std::string& source) {
         static_cast<void>(MergeWordList(list, source, env));
       },
       false},
      {"merge, the source",
       [](Env& env, const std::string& list, const std::string& source) {
         static_cast<void>(MergeWordList(list, source, env));
       },
       true},
  };
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string list = dir.Path("list.dic"), source = dir.Path("source.dic");
    WriteList(list, kBig);
    WriteList(source, kBig);
    // Which read is the first block read of the list (or the source): learnt from a dry run.
    const std::string cut = c.source_cut ? source : list;
    int number = 0;
    {
      FaultEnv dry(Env::Default());
      c.call(dry, list, source);
      int reads = 0;
      for (const FaultEnv::Call& call : dry.calls()) {
        if (call.op != "ReadAt") continue;
        ++reads;
        if (call.path == cut && call.open == 1) {
          number = reads;
          break;
        }
      }
      ASSERT_GT(number, 0);
      WriteList(list, kBig);
      WriteList(source, kBig);
    }
    ShortReadEnv env;
    env.short_read_number = number;
    ExpectFailure([&] { c.call(env, list, source); }, code::kReadBeyondEnd,
                  "Read beyond end of file");
    EXPECT_EQ(ReadList(list), kBig);
    EXPECT_EQ(ReadList(source), kBig);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"list.dic", "source.dic"}));
  }
}

}  // namespace
}  // namespace vb::test
