// The bodies of CheckSpelling and GetSpellingSuggestions on single-byte text (which the
// word-list tool calls) against the members themselves, given the same lists.
#include <string>
#include <vector>

#include "orthavel_fixture.h"

namespace vb::test {
namespace {

class SingleByteBodies : public ::testing::Test {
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

TEST_F(SingleByteBodies, AnswerAsTheMembersDo) {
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
  LocalOrthavel object;
  Caller call(object);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word + " with " + std::to_string(c.customs.size()) + " custom lists");
    const VARIANT_BOOL ignore = c.ignore_case ? VARIANT_TRUE : VARIANT_FALSE;
    EXPECT_EQ(TOrthavel::ListsHold(c.word, main_, c.customs, c.ignore_case),
              call.Check(c.word, VARIANT_TRUE, ignore, main_, c.customs));
    EXPECT_EQ(TOrthavel::Suggestions(c.word, main_, &c.customs, c.ignore_case),
              call.Suggest(c.word, VARIANT_TRUE, ignore, main_, c.customs));
    EXPECT_EQ(TOrthavel::Suggestions(c.word, main_, nullptr, c.ignore_case),
              call.Suggest(c.word, VARIANT_FALSE, ignore, main_, c.customs));
  }
  // Spot checks that the table exercises what it claims.
  EXPECT_TRUE(TOrthavel::ListsHold("cherry", main_, {one_, missing_, two_}, false));
  EXPECT_FALSE(TOrthavel::ListsHold("cherry", main_, {one_, "x", two_}, false));
  EXPECT_EQ(TOrthavel::Suggestions("applx", main_, nullptr, false), "apple");
  const std::vector<std::string> both = {two_, one_};
  EXPECT_EQ(TOrthavel::Suggestions("applx", main_, &both, false), "apple, applf, applg");
}

}  // namespace
}  // namespace vb::test
