// The spelling rules on single-byte text (which the word-list tool calls): against the members
// themselves, given the same lists, and with each of their file calls failed in turn.
#include "spelling_rules.h"

#include <string>
#include <vector>

#include "env.h"
#include "fault_env.h"
#include "orthavel_fixture.h"
#include "status.h"

namespace vb::test {
namespace {

class SpellingRules : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteList(main_, {"1234", "Word", "apple", "\xEC\xE0\xEC\xE0"});  // мама
    WriteList(one_, {"applf", "banana"});
    WriteList(two_, {"applg", "cherry"});
  }
  ScratchDir dir_;
  const std::string main_ = dir_.Path("main.dic"), one_ = dir_.Path("one.dic"),
                    two_ = dir_.Path("two.dic"), missing_ = dir_.Path("missing.dic");
};

TEST_F(SpellingRules, AnswerAsTheMembersDo) {
  struct Case {
    std::string word;
    std::vector<std::string> customs;
    bool ignore_case;
  };
  const std::vector<Case> cases = {
      {"1234", {}, false},
      {"1235", {}, false},
      {"\xCC\xE0\xEC\xE0", {}, false},  // Мама: the capital rule
      {"WORD", {}, false},
      {"WORD", {}, true},
      {"banana", {one_}, false},
      {"Banana", {one_}, false},
      {"cherry", {one_, two_}, false},
      {"cherry", {one_, missing_, two_}, false},  // a missing list is passed over
      {"cherry", {one_, "x", two_}, false},       // a one-character slot ends the check's walk
      {"cherry", {one_, " ", two_}, false},       // a blank slot ends the suggestions' visit
      {"applx", {one_, two_}, false},
      {"applx", {two_, one_}, false},
      {"a", {one_}, false},
  };
  Env& env = Env::Default();
  LocalOrthavel object;
  Caller call(object);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word + " with " + std::to_string(c.customs.size()) + " custom lists");
    const VARIANT_BOOL ignore = c.ignore_case ? VARIANT_TRUE : VARIANT_FALSE;
    EXPECT_EQ(ListsHold(c.word, main_, c.customs, c.ignore_case, env),
              call.Check(c.word, VARIANT_TRUE, ignore, main_, c.customs));
    EXPECT_EQ(Suggestions(c.word, main_, &c.customs, c.ignore_case, env),
              call.Suggest(c.word, VARIANT_TRUE, ignore, main_, c.customs));
    EXPECT_EQ(Suggestions(c.word, main_, nullptr, c.ignore_case, env),
              call.Suggest(c.word, VARIANT_FALSE, ignore, main_, c.customs));
  }
  // Spot checks that the table exercises what it claims.
  EXPECT_TRUE(ListsHold("cherry", main_, {one_, missing_, two_}, false, env));
  EXPECT_FALSE(ListsHold("cherry", main_, {one_, "x", two_}, false, env));
  EXPECT_EQ(Suggestions("applx", main_, nullptr, false, env), "apple");
  const std::vector<std::string> both = {two_, one_};
  EXPECT_EQ(Suggestions("applx", main_, &both, false, env), "apple, applf, applg");
}

// Every file call that a rule makes goes through the Env it is given. Failed one at a time: a
// check takes a list whose open, size or read fails as one that does not hold the word and
// never fails itself; a suggestion takes a list whose open (or read) fails as one that adds
// nothing, and fails with the code of a failed size or close.
TEST_F(SpellingRules, EveryFileCallGoesThroughTheEnvGiven) {
  constexpr int kCode = code::kInvalidHandle;
  FaultEnv env(Env::Default());
  const std::vector<std::string> customs = {one_, two_};

  struct Check {
    std::string word, holder;  // the one list that holds the word (in some form)
  };
  for (const Check& c : {Check{"cherry", two_}, Check{"Cherry", two_}, Check{"banana", one_},
                         Check{"apple", main_}}) {
    env.Reset();
    env.FailAt(0);
    ASSERT_TRUE(ListsHold(c.word, main_, customs, false, env)) << c.word;
    const std::vector<FaultEnv::Call> calls = env.calls();
    EXPECT_GE(env.Count("Size"), 1) << c.word;
    EXPECT_GE(env.Count("ReadAt"), 1) << c.word;
    EXPECT_GE(env.Count("Close"), 1) << c.word;
    for (size_t n = 1; n <= calls.size(); ++n) {
      const FaultEnv::Call& failed = calls[n - 1];
      SCOPED_TRACE(c.word + ": call " + std::to_string(n) + ", " + failed.op + " " + failed.path);
      env.Reset();
      env.FailAt(static_cast<long>(n), kCode);
      const bool lost = failed.path == c.holder && failed.op != "Close";
      EXPECT_EQ(ListsHold(c.word, main_, customs, false, env), !lost);
      EXPECT_TRUE(env.fired());
    }
  }

  const std::vector<std::string>* const choices[] = {&customs, nullptr};
  for (const std::vector<std::string>* slots : choices) {
    SCOPED_TRACE(slots ? "with the custom lists" : "the main list alone");
    env.Reset();
    env.FailAt(0);
    const std::string all = Suggestions("applx", main_, slots, false, env);
    EXPECT_EQ(all, slots ? "apple, applf, applg" : "apple");
    const std::vector<FaultEnv::Call> calls = env.calls();
    EXPECT_EQ(env.Count("OpenExisting"), slots ? 3 : 1);
    for (size_t n = 1; n <= calls.size(); ++n) {
      const FaultEnv::Call& failed = calls[n - 1];
      SCOPED_TRACE("call " + std::to_string(n) + ", " + failed.op + " " + failed.path);
      env.Reset();
      env.FailAt(static_cast<long>(n), kCode);
      if (failed.op == "Size" || failed.op == "Close") {
        try {
          Suggestions("applx", main_, slots, false, env);
          ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
          EXPECT_EQ(failure.status().code(), kCode);
        }
      } else {
        // The answer without that list.
        std::vector<std::string> without = customs;
        for (std::string& path : without)
          if (path == failed.path) path = missing_;
        const std::string expected = Suggestions("applx", failed.path == main_ ? missing_ : main_,
                                                 slots ? &without : nullptr, false, Env::Default());
        EXPECT_NE(expected, all);
        EXPECT_EQ(Suggestions("applx", main_, slots, false, env), expected);
      }
      EXPECT_TRUE(env.fired());
    }
  }
}

}  // namespace
}  // namespace vb::test
