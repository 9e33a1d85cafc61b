// The store resolves a list's path once for each look-up or change and answers a path that
// cannot be resolved as a list that cannot be opened (a change that would create the list
// fails with the resolve's code).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "env_wrapper.h"
#include "positional_scan.h"
#include "scratch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

// Counts the resolves and fails those of one path with a code of its own.
class ResolveEnv : public EnvWrapper {
 public:
  ResolveEnv(Env& base, std::string failing) : EnvWrapper(base), failing_(std::move(failing)) {}

  Status ResolvePath(const std::string& path, PathUse use, ListPath* list) override {
    ++resolves;
    if (path == failing_) return Status(kCode);
    return EnvWrapper::ResolvePath(path, use, list);
  }

  static constexpr int kCode = 1117;
  int resolves = 0;

 private:
  std::string failing_;
};

// The answer of one store entry, as text: "true", "false", a scan's words, or "throws <code>".
using Entry = std::function<std::string(const std::string& list, const std::string& other, Env&)>;

std::string Answer(const Entry& entry, const std::string& list, const std::string& other,
                   Env& env) {
  try {
    return entry(list, other, env);
  } catch (const Failure& failure) {
    return "throws " + std::to_string(failure.status().code());
  }
}

std::string Text(bool b) { return b ? "true" : "false"; }

struct EntryCase {
  const char* name;
  Entry entry;
  int resolves;            // how often the entry resolves a path
  std::string unresolved;  // its answer when `list` cannot be resolved
};

const std::vector<EntryCase>& EntryCases() {
  static const unsigned char upper[256] = {};
  static const std::vector<EntryCase> cases = {
      {"FindWord",
       [](const std::string& list, const std::string&, Env& env) {
         return Text(FindWord("b", list, false, env));
       },
       1, "false"},
      {"FindWord ignoring case",
       [](const std::string& list, const std::string&, Env& env) {
         return Text(FindWord("B", list, true, env));
       },
       1, "false"},
      {"InsertWord",
       [](const std::string& list, const std::string&, Env& env) {
         return Text(InsertWord("c", list, env));
       },
       1, "throws 1117"},
      {"RemoveWord",
       [](const std::string& list, const std::string&, Env& env) {
         return Text(RemoveWord("a", list, false, env));
       },
       1, "false"},
      {"MergeWordList, the list as source",
       [](const std::string& list, const std::string& other, Env& env) {
         return Text(MergeWordList(other, list, env));
       },
       2, "false"},
      {"MergeWordList, the list as target",
       [](const std::string& list, const std::string& other, Env& env) {
         return Text(MergeWordList(list, other, env));
       },
       2, "throws 1117"},
      {"CollectPositionalMatches",
       [](const std::string& list, const std::string&, Env& env) {
         return CollectPositionalMatches(list, PositionalScan("bb", false, upper), env);
       },
       1, ""},
  };
  return cases;
}

TEST(ResolvePath, EachLookUpAndChangeResolvesItsPathsOnce) {
  for (const EntryCase& c : EntryCases()) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string list = dir.Path("list.dic"), other = dir.Path("other.dic");
    WriteList(list, {"a", "b", "ba"});
    WriteList(other, {"x"});
    ResolveEnv env(Env::Default(), "");
    static_cast<void>(Answer(c.entry, list, other, env));
    EXPECT_EQ(env.resolves, c.resolves);
  }
}

TEST(ResolvePath, APathThatCannotBeResolvedIsAListThatCannotBeOpened) {
  for (const EntryCase& c : EntryCases()) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string list = dir.Path("list.dic"), other = dir.Path("other.dic");
    WriteList(list, {"a", "b", "ba"});
    WriteList(other, {"x"});
    ResolveEnv env(Env::Default(), list);
    EXPECT_EQ(Answer(c.entry, list, other, env), c.unresolved);
    // Neither list is touched: the one that could not be resolved, nor the other one.
    EXPECT_EQ(ReadList(list), (std::vector<std::string>{"a", "b", "ba"}));
    EXPECT_EQ(ReadList(other), std::vector<std::string>{"x"});
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"list.dic", "other.dic"}));
  }
}

}  // namespace
}  // namespace vb::test
