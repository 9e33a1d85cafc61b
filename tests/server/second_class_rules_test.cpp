// The rules of the second class's own members that hold beside the COM library: which lists a
// call cannot answer from (RequireLists) and what Suggest offers (OfferedWords). What a script
// sees of them: tests/server/module.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "offered_words.h"
#include "orthavel2.h"
#include "ranked_suggestions.h"
#include "scratch.h"
#include "spelling_rules.h"
#include "status.h"

namespace vb::test {
namespace {

class SecondClassRulesTest : public testing::Test {
 protected:
  SecondClassRulesTest() {
    WriteList(main_, {"apple", "banana"});
    WriteList(custom_, {"kiwi"});
    WriteBytes(notes_, "These are notes, not a list of words.\n");
  }
  // The code and the message RequireLists raises for `lists`; 0 and "" when it raises nothing.
  std::pair<int, std::string> Required(const std::vector<std::string>& lists) {
    try {
      TOrthavel2::RequireLists(lists, Env::Default());
      return {0, ""};
    } catch (const Failure& failure) {
      return {failure.status().code(), failure.what()};
    }
  }

  ScratchDir folder_;
  const std::string main_ = folder_.Path("main.dic");
  const std::string custom_ = folder_.Path("custom.dic");
  const std::string notes_ = folder_.Path("notes.txt");
};

TEST_F(SecondClassRulesTest, ListsTheCallCannotAnswerFrom) {
  const std::string missing = folder_.Path("none.dic");
  const std::string no_folder = folder_.Path("no folder/list.dic");
  const std::string twenty_five = folder_.Path("twenty-five.dic");
  WriteBytes(twenty_five, std::string(25, 'x'));  // the size of one record, but no record
  const std::string empty = folder_.Path("empty.dic");
  WriteBytes(empty, "");
  const std::string twice = folder_.Path("twice.dic");
  WriteList(twice, {"abc", "abc"});  // a word added twice in its cut form
  const struct {
    const char* what;
    std::vector<std::string> lists;
    int code;
    std::string message;
  } cases[] = {
      {"sound lists", {main_, custom_}, 0, ""},
      {"a list without words", {empty}, 0, ""},
      {"a custom list not made yet", {main_, missing, custom_}, 0, ""},
      {"a word stored twice, as adding a long word twice leaves it", {main_, twice}, 0, ""},
      {"no main list",
       {""},
       code::kPathNotFound,
       "No main list: MainDictionary is empty and PathMainDict is not given"},
      {"a missing main list",
       {missing, custom_},
       code::kFileNotFound,
       "Main list " + missing + ": File not found"},
      {"a main list in a missing folder",
       {no_folder},
       code::kPathNotFound,
       "Main list " + no_folder + ": Invalid filename"},
      {"a folder as the main list",
       {folder_.path()},
       code::kAccessDenied,
       "Main list " + folder_.path() + ": File access denied"},
      {"a text as the main list",
       {notes_},
       code::kInvalidData,
       "Main list " + notes_ + ": not a word list (size 38 bytes is not a multiple of 25)"},
      {"a record with no word",
       {main_, twenty_five},
       code::kInvalidData,
       "Custom list 1 " + twenty_five + ": not a word list (record 1: length byte 120 is over 24)"},
      {"a text as the second custom list",
       {main_, custom_, notes_},
       code::kInvalidData,
       "Custom list 2 " + notes_ + ": not a word list (size 38 bytes is not a multiple of 25)"},
      {"a custom list in a missing folder",
       {main_, no_folder},
       code::kPathNotFound,
       "Custom list 1 " + no_folder + ": Invalid filename"},
      {"a folder as a custom list",
       {main_, folder_.path()},
       code::kAccessDenied,
       "Custom list 1 " + folder_.path() + ": File access denied"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Required(c.lists), std::make_pair(c.code, c.message)) << c.what;
  }
  // The rule's order: the main list is looked at first, then the custom lists in slot order.
  EXPECT_EQ(Required({missing, notes_}).first, code::kFileNotFound);
  EXPECT_EQ(Required({main_, notes_, no_folder}).first, code::kInvalidData);
}

// A stored word with the code page's default character in place of a letter it lacks is never
// offered: not for the word it came from, not for its neighbours; the rest is the engine's
// answer in the engine's order, counted as asked.
TEST_F(SecondClassRulesTest, NoOfferHoldsTheDefaultCharacter) {
  const std::string list = folder_.Path("cafe.dic");
  WriteList(list, {"caf", "caf?", "cafe", "cafes", "caff", "caf?s", "c?fe", "d?fe"});
  const struct {
    std::string word;
    size_t count;
    std::vector<std::string> among;  // words the answer holds
  } cases[] = {
      {"caf?", 10, {"cafe", "caff", "caf"}},  // "café" as it reaches the list
      {"cafe", 10, {"cafe", "cafes", "caff", "caf"}},
      {"cafe", 2, {"cafe"}},
      {"caf?s", 10, {"cafes"}},
      {"c?fe", 10, {"cafe"}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> offered = OfferedWords(c.word, {list}, c.count, Env::Default());
    std::vector<std::string> ranked = RankedSuggestions(c.word, {list}, 100, Env::Default());
    ranked.erase(std::remove_if(ranked.begin(), ranked.end(),
                                [](const std::string& w) { return w.find('?') != w.npos; }),
                 ranked.end());
    if (ranked.size() > c.count) ranked.resize(c.count);
    EXPECT_EQ(offered, ranked) << c.word;
    for (const std::string& w : c.among)
      EXPECT_NE(std::find(offered.begin(), offered.end(), w), offered.end()) << c.word << ": " << w;
  }
  // The shared members keep their answer: "caf?" is held, so CheckSpelling("café") is true.
  EXPECT_TRUE(ListsHold("caf?", list, {}, false, Env::Default()));
}

// Words left out do not shorten the answer: when every word the engine ranks first holds '?',
// it is asked for more until the count is met or it has no more.
TEST_F(SecondClassRulesTest, WordsLeftOutDoNotShortenTheAnswer) {
  const std::string list = folder_.Path("marks.dic");
  WriteList(list, {"c?f?", "c?fe", "caf?", "caf??", "caf?s", "cafe"});
  for (size_t count : {1u, 2u, 3u, 6u, 10u})
    EXPECT_EQ(OfferedWords("caf?", {list}, count, Env::Default()), std::vector<std::string>{"cafe"})
        << count;
  EXPECT_EQ(RankedSuggestions("caf?", {list}, 1, Env::Default()),
            std::vector<std::string>{"caf?"});  // what the engine ranks first
}

}  // namespace
}  // namespace vb::test
