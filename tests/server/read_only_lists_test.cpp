// Lists the user may read but not write: every look-up and both kinds of suggestion read them
// as any other list, and every change is refused with "File access denied" and leaves them as
// they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fault_env.h"
#include "ranked_suggestions.h"
#include "read_only.h"
#include "scratch.h"
#include "spelling_rules.h"
#include "status.h"
#include "text_check.h"
#include "word_batch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

using Words = std::vector<std::string>;

std::string Joined(const Words& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

class ReadOnlyLists : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteList(main_, {"house", "mouse"});
    WriteList(custom_, {"horse"});
    main_read_only_ = std::make_unique<ReadOnly>(main_);
    custom_read_only_ = std::make_unique<ReadOnly>(custom_);
    if (!main_read_only_->ok() || !custom_read_only_->ok())
      GTEST_SKIP() << "this user can write a read-only file here";
  }

  ScratchDir dir_;
  const std::string main_ = dir_.Path("main.dic"), custom_ = dir_.Path("custom.dic");
  const Words customs_{custom_};
  std::unique_ptr<ReadOnly> main_read_only_, custom_read_only_;
  Env& env_ = Env::Default();
};

TEST_F(ReadOnlyLists, LookUpsAndSuggestionsReadThem) {
  const WideString text = {'h', 'o', 'u', 's', 'e', ' ', 'h', 'o', 'o', 's', 'e', ' ',
                           'h', 'o', 'r', 's', 'e', ' ', 'M', 'o', 'u', 's', 'e'};
  struct Case {
    const char* name;
    std::function<std::string()> answer;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"FindWord",
       [&] { return std::string(FindWord("mouse", main_, false, env_) ? "in" : "out"); }, "in"},
      {"FindWord ignoring case",
       [&] { return std::string(FindWord("HOUSE", main_, true, env_) ? "in" : "out"); }, "in"},
      {"FindWords",
       [&] {
         std::string found;
         for (const bool in : FindWords({"horse", "house", "mouse"}, main_, false, env_))
           found += in ? '1' : '0';
         return found;
       },
       "011"},
      {"ListsHold, a word of the custom list",
       [&] { return std::string(ListsHold("horse", main_, customs_, false, env_) ? "in" : "out"); },
       "in"},
      {"ListsHold, a capitalised word of the main list",
       [&] { return std::string(ListsHold("House", main_, customs_, false, env_) ? "in" : "out"); },
       "in"},
      {"similar words of both lists",
       [&] { return Suggestions("hoose", main_, &customs_, false, env_); }, "horse, house"},
      {"similar words of the main list",
       [&] { return CollectSimilarWords("hoose", main_, false, env_); }, "house"},
      {"ranked suggestions",
       [&] {
         Words ranked = RankedSuggestions("hoose", {main_, custom_}, 10, env_);
         std::sort(ranked.begin(), ranked.end());
         return Joined(ranked);
       },
       "horse house mouse"},
      {"ranked suggestions of a listed word",
       [&] {
         return RankedSuggestions("mouse", {main_, custom_}, 1, env_).at(0);
       },
       "mouse"},
      {"the check of a text",
       [&] {
         std::string misses;
         for (const TextMiss& miss : CheckText(text, main_, customs_, false, env_))
           misses += std::string(miss.word.begin(), miss.word.end()) + "@" +
                     std::to_string(miss.start) + " ";
         return misses;
       },
       "hoose@7 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.answer(), c.expected);
  }
}

TEST_F(ReadOnlyLists, ChangesAreRefusedAndTheListsKeepTheirWords) {
  const std::string other = dir_.Path("other.dic");
  WriteList(other, {"mice"});
  const auto expect_denied = [](const std::function<void()>& change) {
    try {
      change();
      ADD_FAILURE() << "the change went through";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.status().code(), code::kAccessDenied);
      EXPECT_EQ(std::string(failure.what()), "File access denied");
    }
  };
  expect_denied([&] { InsertWord("hoose", main_, env_); });
  expect_denied([&] { InsertWord("hoose", custom_, env_); });
  expect_denied([&] { MergeWordList(main_, other, env_); });
  EXPECT_FALSE(RemoveWord("house", main_, false, env_));
  EXPECT_FALSE(RemoveWord("HORSE", custom_, true, env_));
  EXPECT_FALSE(MergeWordList(other, custom_, env_)) << "a source that cannot be deleted";
  expect_denied([&] { InsertWord("house", main_, env_); });  // refused before it is looked up

  EXPECT_EQ(ReadList(main_), (Words{"house", "mouse"}));
  EXPECT_EQ(ReadList(custom_), Words{"horse"});
  EXPECT_EQ(ReadList(other), Words{"mice"});
  EXPECT_EQ(dir_.Entries(), (Words{"custom.dic", "main.dic", "other.dic"}));
  EXPECT_TRUE(FindWord("house", main_, false, env_)) << "still read after the refusals";
}

// What each step opens its lists for, seen on a list anyone may write, so that a look-up that
// would ask for more than reading is caught even where the system lets this user write anything.
TEST(ListAccess, LookUpsOpenForReadingAndChangesForWriting) {
  ScratchDir dir;
  const std::string main = dir.Path("main.dic"), custom = dir.Path("custom.dic");
  const WideString text = {'h', 'o', 'o', 's', 'e'};
  const Words customs{custom};
  struct Case {
    const char* name;
    std::function<void(Env&)> step;
    Access access;
  };
  const std::vector<Case> cases = {
      {"FindWord", [&](Env& env) { FindWord("house", main, false, env); }, Access::kRead},
      {"FindWords",
       [&](Env& env) {
         FindWords({"a", "b"}, main, true, env);
       },
       Access::kRead},
      {"ListsHold", [&](Env& env) { ListsHold("Hoose", main, customs, false, env); },
       Access::kRead},
      {"similar words", [&](Env& env) { Suggestions("hoose", main, &customs, false, env); },
       Access::kRead},
      {"ranked suggestions",
       [&](Env& env) {
         RankedSuggestions("hoose", {main, custom}, 5, env);
       },
       Access::kRead},
      {"the check of a text", [&](Env& env) { CheckText(text, main, customs, false, env); },
       Access::kRead},
      {"InsertWord", [&](Env& env) { InsertWord("hoose", main, env); }, Access::kReadWrite},
      {"RemoveWord", [&](Env& env) { RemoveWord("house", main, false, env); }, Access::kReadWrite},
      {"MergeWordList", [&](Env& env) { MergeWordList(main, custom, env); }, Access::kReadWrite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteList(main, {"house", "mouse"});
    WriteList(custom, {"horse"});
    FaultEnv env(Env::Default());
    c.step(env);
    long opens = 0;
    for (const FaultEnv::Call& call : env.calls()) {
      if (call.op != "OpenExisting") continue;
      ++opens;
      EXPECT_EQ(call.access, c.access) << call.path;
    }
    EXPECT_GT(opens, 0);
  }
}

}  // namespace
}  // namespace vb::test
