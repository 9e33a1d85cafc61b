// The self-check script, replayed call by call against one object on real word lists: a main
// list of the numbers 1 to 10000, a custom list and a temporary list in one folder.
#include <string>
#include <vector>

#include "orthavel_fixture.h"

namespace vb::test {
namespace {

enum class Member { kCheck, kAdd, kDelete, kGlue, kSuggest };
enum class Expect { kTrue, kFalse, kEquals };
constexpr int kOmitted = -2;

// One check. Positional arguments as the script passes them: Check / Suggest (word, use custom,
// ignore case, main path), Add (word, path), Delete (word, from custom, ignore case, main path),
// Glue (custom path, main path). Paths name a list of the folder: 'M' main, 'C' custom,
// 'T' temporary, '-' omitted.
struct Step {
  int check;
  Member member;
  const char* word;
  int flag1, flag2;
  char path1, path2;
  Expect expect;
  const char* text;
};

constexpr Member C = Member::kCheck, A = Member::kAdd, D = Member::kDelete, G = Member::kGlue,
                 S = Member::kSuggest;
constexpr Expect T = Expect::kTrue, F = Expect::kFalse, E = Expect::kEquals;
constexpr int O = kOmitted;

const char kL[] =
    "1034, 1134, 1204, 1214, 1224, 123, 1230, 1231, 1232, 1233, 1235, 1236, 1237, 1238, 1239, "
    "1244, 1254, 1264, 1274, 1284, 1294, 1334, 1434, 1534, 1634, 1734, 1834, 1934, 2234, 3234, "
    "4234, 5234, 6234, 7234, 8234, 9234";

const Step kScript[] = {
    // Without the custom list.
    {1, C, "1234", O, O, '-', '-', T, ""},
    {2, C, "8855223366", O, O, '-', '-', F, ""},
    {3, C, "1234", 1, O, '-', '-', T, ""},
    {4, C, "1234", 0, O, '-', '-', T, ""},
    {5, C, "8855336622", 1, O, '-', '-', F, ""},
    {6, C, "8855336622", 0, O, '-', '-', F, ""},
    // Adding, deleting and checking.
    {7, A, "8855336622", O, O, '-', '-', T, ""},
    {8, C, "8855336622", O, O, '-', '-', T, ""},
    {9, C, "8855336622", 1, O, '-', '-', T, ""},
    {10, C, "8855336622", 0, O, '-', '-', F, ""},
    {11, A, "8855336622", O, O, '-', '-', F, ""},
    {12, A, "8855336688", O, O, 'T', '-', T, ""},
    {13, C, "8855336688", 0, 0, 'T', '-', T, ""},
    {14, C, "8855336687", 0, 0, 'T', '-', F, ""},
    {15, A, "aaaAA", O, O, 'T', '-', T, ""},
    {16, C, "AaaAA", 0, 0, 'T', '-', T, ""},
    {17, A, "aaaAb", O, O, 'T', '-', T, ""},
    {18, C, "caaAA", 0, 0, 'T', '-', F, ""},
    {19, A, "CaaAb", O, O, 'T', '-', T, ""},
    {20, S, "AaaAA", 0, 0, 'T', '-', E, "AaaAb"},
    {21, D, "aaaAb", 0, 0, 'T', '-', T, ""},
    {22, D, "CaaAb", 0, 0, 'T', '-', T, ""},
    {23, C, "aaaAA", 0, 0, 'T', '-', T, ""},
    {24, C, "aaaAa", 0, 0, 'T', '-', F, ""},
    {25, C, "aaaAa", 0, 1, 'T', '-', T, ""},
    {26, D, "8855336622", O, O, '-', '-', T, ""},
    {27, A, "vvvVV", O, O, '-', '-', T, ""},
    {28, D, "vvvVv", O, O, '-', '-', F, ""},
    {29, D, "vvvVv", 1, 1, '-', '-', T, ""},
    {30, D, "8855336688", 0, 0, 'T', '-', T, ""},
    {31, D, "aaaAa", 0, 0, 'T', '-', F, ""},
    {32, D, "aaaAa", 1, 1, 'T', '-', T, ""},
    {33, A, "vvvVV", O, O, '-', '-', T, ""},
    {34, A, "aaaAA", O, O, '-', '-', T, ""},
    {35, D, "vvvVV", O, O, '-', '-', T, ""},
    {36, D, "aaaAa", O, O, '-', '-', F, ""},
    {37, D, "aaaAA", O, O, '-', '-', T, ""},
    // Merging.
    {38, A, "aaaAA", O, O, '-', '-', T, ""},
    {39, G, "", O, O, '-', '-', T, ""},
    {40, C, "aaaAA", 0, 0, 'M', '-', T, ""},
    {41, D, "aaaAA", O, O, '-', '-', T, ""},
    {42, C, "aaaAA", 0, 0, 'M', '-', F, ""},
    {43, A, "aaaAA", O, O, 'T', '-', T, ""},
    {44, G, "", O, O, 'T', '-', T, ""},
    {45, C, "aaaAA", 0, 0, 'M', '-', T, ""},
    {46, D, "aaaAA", O, O, '-', '-', T, ""},
    {47, C, "aaaAA", 0, 0, 'M', '-', F, ""},
    {48, A, "aaaAA", O, O, 'T', '-', T, ""},
    {49, G, "", O, O, 'T', 'C', T, ""},
    {50, C, "aaaAA", 0, 0, 'M', '-', F, ""},
    {51, C, "aaaAA", 0, 0, 'C', '-', T, ""},
    {52, D, "aaaAA", O, O, '-', '-', T, ""},
    {53, C, "aaaAA", 0, 0, 'M', '-', F, ""},
    {54, C, "aaaAA", 0, 0, 'C', '-', F, ""},
    // Suggestions.
    {55, S, "", O, O, '-', '-', E, ""},
    {56, S, "1234", O, O, '-', '-', E, kL},
};

TEST(SelfCheckScript, EveryCheckMetAndTheListsLeftAsTheScriptLeavesThem) {
  ScratchDir folder;
  const std::string main = folder.Path("main.dic"), cust = folder.Path("cust.dic"),
                    temp = folder.Path("custtemp.dic");
  WriteList(main, NumberWords(1, 10000));
  const auto path = [&](char which) -> std::string {
    switch (which) {
      case 'M':
        return main;
      case 'C':
        return cust;
      case 'T':
        return temp;
      default:
        return "";
    }
  };
  const auto flag = [](int value, VARIANT_BOOL omitted) {
    return value == kOmitted ? omitted : static_cast<VARIANT_BOOL>(value ? VARIANT_TRUE : 0);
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

  for (const Step& step : kScript) {
    SCOPED_TRACE("check " + std::to_string(step.check));
    const std::string p1 = path(step.path1), p2 = path(step.path2);
    bool answer = false;
    std::string text;
    switch (step.member) {
      case Member::kCheck:
        answer = call.Check(step.word, flag(step.flag1, VARIANT_TRUE),
                            flag(step.flag2, VARIANT_FALSE), p1);
        break;
      case Member::kSuggest:
        text = call.Suggest(step.word, flag(step.flag1, VARIANT_TRUE),
                            flag(step.flag2, VARIANT_FALSE), p1);
        break;
      case Member::kAdd:
        answer = call.Add(step.word, p1);
        break;
      case Member::kDelete:
        answer = call.Delete(step.word, flag(step.flag1, VARIANT_TRUE),
                             flag(step.flag2, VARIANT_FALSE), p1);
        break;
      case Member::kGlue:
        answer = call.Glue(p1, p2);
        break;
    }
    switch (step.expect) {
      case Expect::kTrue:
        EXPECT_TRUE(answer);
        break;
      case Expect::kFalse:
        EXPECT_FALSE(answer);
        break;
      case Expect::kEquals:
        EXPECT_EQ(text, step.text);
        break;
    }
  }

  // The script ends where it began: the main list alone, holding the numbers again.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"main.dic"});
  EXPECT_EQ(ReadList(main), NumberWords(1, 10000));
}

}  // namespace
}  // namespace vb::test
