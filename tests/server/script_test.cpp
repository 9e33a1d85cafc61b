// The self-check script, its steps read from the client's own table and replayed call by call
// against one object on real word lists: a main list of the numbers 1 to 10000, a custom list
// and a temporary list in one folder.
#include <string>
#include <vector>

#include "orthavel_fixture.h"
#include "selfcheck_steps.h"

namespace vb::test {
namespace {

using probavel::Arg;
using probavel::Expect;
using probavel::Member;
using probavel::Step;

// The steps' words are plain ASCII, the same text in every code page.
std::string Narrow(const wchar_t* text) {
  std::string narrow;
  for (; *text != L'\0'; ++text) {
    EXPECT_LT(static_cast<unsigned>(*text), 0x80u) << "a step's word outside ASCII";
    narrow.push_back(static_cast<char>(*text));
  }
  return narrow;
}

TEST(SelfCheckScript, EveryCheckMetAndTheListsLeftAsTheScriptLeavesThem) {
  ScratchDir folder;
  const std::string main = folder.Path("main.dic"), cust = folder.Path("cust.dic"),
                    temp = folder.Path("custtemp.dic");
  WriteList(main, NumberWords(1, 10000));
  // The step's argument `n` where the member takes a text (a word or a list's path), and where
  // it takes a boolean; an argument left out is an empty text or the boolean's default.
  const auto text_at = [&](const Step& step, size_t n) -> std::string {
    const Arg& arg = step.args[n];
    switch (arg.kind) {
      case Arg::kNone:
        return "";
      case Arg::kText:
        return Narrow(arg.text);
      case Arg::kMainPath:
        return main;
      case Arg::kCustPath:
        return cust;
      case Arg::kTempPath:
        return temp;
      case Arg::kBoolean:
        break;
    }
    ADD_FAILURE() << "a boolean where argument " << n << " is a text";
    return "";
  };
  const auto flag_at = [](const Step& step, size_t n, VARIANT_BOOL omitted) -> VARIANT_BOOL {
    const Arg& arg = step.args[n];
    if (arg.kind == Arg::kNone) return omitted;
    EXPECT_EQ(arg.kind, Arg::kBoolean) << "a text where argument " << n << " is a boolean";
    return arg.flag ? VARIANT_TRUE : VARIANT_FALSE;
  };

  LocalOrthavel o;
  Caller call(o);
  call.SetPaths(main, cust);

  // The property test: each text written is read back exactly.
  const auto read_back = [&](decltype(&TOrthavel::put_MainDictionary) put,
                             decltype(&TOrthavel::get_MainDictionary) get,
                             const std::string& text) {
    vb::UniqueBstr in = Bstr(text), out;
    EXPECT_EQ((o.*put)(in.get()), S_OK);
    EXPECT_EQ((o.*get)(out.put()), S_OK);
    return Ansi(out.get());
  };
  EXPECT_EQ(read_back(&TOrthavel::put_MainDictionary, &TOrthavel::get_MainDictionary, main), main);
  EXPECT_EQ(read_back(&TOrthavel::put_CustomDictionary, &TOrthavel::get_CustomDictionary, cust),
            cust);
  EXPECT_EQ(read_back(&TOrthavel::put_MainDictionary, &TOrthavel::get_MainDictionary, "main2.dic"),
            "main2.dic");
  EXPECT_EQ(
      read_back(&TOrthavel::put_CustomDictionary, &TOrthavel::get_CustomDictionary, "cust2.dic"),
      "cust2.dic");
  call.SetPaths(main, cust);

  for (size_t i = 0; i < probavel::kStepCount; ++i) {
    const Step& step = probavel::kSteps[i];
    SCOPED_TRACE("check " + std::to_string(i + 1));
    // Only the suggestions are a text; every other member answers true or false.
    const bool suggests = step.member == Member::kGetSpellingSuggestions;
    EXPECT_EQ(step.expect == Expect::kEquals, suggests);
    bool answer = false;
    std::string text;
    switch (step.member) {
      case Member::kCheckSpelling:
        answer = call.Check(text_at(step, 0), flag_at(step, 1, VARIANT_TRUE),
                            flag_at(step, 2, VARIANT_FALSE), text_at(step, 3));
        break;
      case Member::kGetSpellingSuggestions:
        text = call.Suggest(text_at(step, 0), flag_at(step, 1, VARIANT_TRUE),
                            flag_at(step, 2, VARIANT_FALSE), text_at(step, 3));
        break;
      case Member::kAddWordToCustDictionary:
        EXPECT_EQ(step.args[2].kind, Arg::kNone) << "more arguments than the member takes";
        answer = call.Add(text_at(step, 0), text_at(step, 1));
        break;
      case Member::kDeleteWordFromDictionary:
        answer = call.Delete(text_at(step, 0), flag_at(step, 1, VARIANT_TRUE),
                             flag_at(step, 2, VARIANT_FALSE), text_at(step, 3));
        break;
      case Member::kGlueDictionaries:
        EXPECT_EQ(step.args[2].kind, Arg::kNone) << "more arguments than the member takes";
        answer = call.Glue(text_at(step, 0), text_at(step, 1));
        break;
    }
    switch (step.expect) {
      case Expect::kTrue:
        EXPECT_TRUE(answer);
        break;
      case Expect::kFalse:
      case Expect::kFalseNot:
        EXPECT_FALSE(answer);
        break;
      case Expect::kEquals:
        EXPECT_EQ(text, Narrow(step.expected_text));
        break;
    }
  }

  // The script ends where it began: the main list alone, holding the numbers again.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"main.dic"});
  EXPECT_EQ(ReadList(main), NumberWords(1, 10000));
}

}  // namespace
}  // namespace vb::test
