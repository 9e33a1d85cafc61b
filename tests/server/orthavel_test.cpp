// The members of the spelling object on real word lists: the frame (properties, path rule,
// booleans, results, failures) and each member's table of cases.
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "errorinfo.h"
#include "orthavel_fixture.h"
#include "read_only.h"
#include "verbarium_tlb.h"

namespace vb::test {
namespace {

using Words = std::vector<std::string>;

class OrthavelTest : public ::testing::Test {
 protected:
  std::string P(const std::string& name) const { return folder_.Path(name); }
  void List(const std::string& name, const Words& words) { WriteList(P(name), words); }
  // The list's words; none for a missing list.
  Words Read(const std::string& name) const {
    return std::filesystem::exists(P(name)) ? ReadList(P(name)) : Words{};
  }

  ScratchDir folder_;
  LocalOrthavel o_;
  Caller call_{o_};
};

// The thread's error information after a failed call: source and description as texts.
struct Reported {
  bool present = false;
  bool iid_is_orthavel = false;
  std::string source, description;
};
Reported TakeReport() {
  Reported r;
  vb::ErrorInformation info;
  r.present = vb::TakeErrorInformation(&info);
  r.iid_is_orthavel = info.iid == IID_IOrthavel;
  r.source = vb::WideToAnsi(info.source.data(), info.source.size());
  r.description = vb::WideToAnsi(info.description.data(), info.description.size());
  return r;
}

TEST_F(OrthavelTest, PropertiesHoldWhatWasWritten) {
  const struct {
    decltype(&TOrthavel::put_MainDictionary) put;  // the members' calling convention included
    decltype(&TOrthavel::get_MainDictionary) get;
  } properties[] = {{&TOrthavel::put_MainDictionary, &TOrthavel::get_MainDictionary},
                    {&TOrthavel::put_CustomDictionary, &TOrthavel::get_CustomDictionary}};
  for (const auto& p : properties) {
    BSTR fresh = reinterpret_cast<BSTR>(&fresh);  // any non-null value is overwritten
    EXPECT_EQ((o_.*p.get)(&fresh), S_OK);
    EXPECT_EQ(fresh, nullptr) << "a fresh object's path is empty, returned as a null BSTR";
    for (const std::string text : {"main2.dic", "x", "C:\\\xD1\xEB\xEE\xE2\xE0\xF0\xE8\\a b.dic"}) {
      vb::UniqueBstr in = Bstr(text), out;
      EXPECT_EQ((o_.*p.put)(in.get()), S_OK);
      EXPECT_EQ((o_.*p.get)(out.put()), S_OK);
      EXPECT_EQ(Ansi(out.get()), text);
    }
    vb::UniqueBstr empty(SysAllocStringLen(nullptr, 0)), out;
    EXPECT_EQ((o_.*p.put)(empty.get()), S_OK);
    EXPECT_EQ((o_.*p.get)(out.put()), S_OK);
    EXPECT_EQ(out.get(), nullptr) << "an empty text empties the path";
    vb::UniqueBstr again = Bstr("y.dic");
    EXPECT_EQ((o_.*p.put)(again.get()), S_OK);
    EXPECT_EQ((o_.*p.put)(nullptr), S_OK);
    EXPECT_EQ((o_.*p.get)(out.put()), S_OK);
    EXPECT_EQ(out.get(), nullptr) << "a null text empties the path";
  }
}

TEST(Guarded, EveryFailureBecomesUnexpectedWithItsMessage) {
  const struct {
    std::function<void()> body;
    HRESULT result;
    bool reported;
    std::string description;
  } cases[] = {
      {[] {}, S_OK, false, ""},
      {[] { throw vb::Failure(vb::Status(vb::code::kAccessDenied)); }, E_UNEXPECTED, true,
       "File access denied"},
      {[] { throw vb::Failure(vb::Status(32)); }, E_UNEXPECTED, true, "I/O error 32"},
      {[] { throw std::bad_alloc(); }, E_UNEXPECTED, true, "Out of memory"},
      {[] { throw std::runtime_error("\xCE\xF8\xE8\xE1\xEA\xE0"); }, E_UNEXPECTED, true,
       "\xCE\xF8\xE8\xE1\xEA\xE0"},
      {[] { throw 42; }, E_UNEXPECTED, false, ""},
  };
  for (const auto& c : cases) {
    vb::ClearErrorInformation();
    EXPECT_EQ(TOrthavel::Guarded(c.body), c.result) << c.description;
    const Reported r = TakeReport();
    EXPECT_EQ(r.present, c.reported) << c.description;
    if (!c.reported) continue;
    EXPECT_TRUE(r.iid_is_orthavel);
    EXPECT_EQ(r.source, "Verbarium.Orthavel");
    EXPECT_EQ(r.description, c.description);
  }
}

TEST_F(OrthavelTest, NullResultPointerIsAFailureOfTheCall) {
  vb::UniqueBstr word = Bstr("1234"), path = Bstr(P("main.dic"));
  BSTR w = word.get(), p = path.get();
  const std::function<HRESULT()> calls[] = {
      [&] { return o_.GlueDictionaries(p, p, nullptr); },
      [&] { return o_.DeleteWordFromDictionary(w, -1, 0, p, p, nullptr); },
      [&] { return o_.AddWordToCustDictionary(w, p, nullptr); },
      [&] { return o_.GetSpellingSuggestions(w, -1, 0, p, p, p, p, p, p, p, p, p, p, p, nullptr); },
      [&] { return o_.CheckSpelling(w, -1, 0, p, p, p, p, p, p, p, p, p, p, p, nullptr); },
      [&] { return o_.get_MainDictionary(nullptr); },
      [&] { return o_.get_CustomDictionary(nullptr); },
  };
  for (size_t i = 0; i < std::size(calls); ++i) {
    vb::ClearErrorInformation();
    EXPECT_EQ(calls[i](), E_UNEXPECTED) << "member " << i;
    const Reported r = TakeReport();
    EXPECT_TRUE(r.present && r.iid_is_orthavel) << "member " << i;
    EXPECT_EQ(r.source, "Verbarium.Orthavel");
    EXPECT_FALSE(r.description.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(P("main.dic"))) << "nothing was written";
}

TEST_F(OrthavelTest, StoreFailuresComeBackAsUnexpectedWithTheirMessage) {
  const struct {
    std::string custom_dictionary;
    std::string description;
  } cases[] = {
      {P("no such folder/cust.dic"), "Invalid filename"},
      {"", "Invalid filename"},  // an empty path names no file
  };
  for (const auto& c : cases) {
    call_.SetPaths(P("main.dic"), c.custom_dictionary);
    vb::UniqueBstr word = Bstr("8855336622");
    VARIANT_BOOL value = 0;
    vb::ClearErrorInformation();
    EXPECT_EQ(o_.AddWordToCustDictionary(word.get(), nullptr, &value), E_UNEXPECTED);
    const Reported r = TakeReport();
    ASSERT_TRUE(r.present) << c.custom_dictionary;
    EXPECT_TRUE(r.iid_is_orthavel);
    EXPECT_EQ(r.source, "Verbarium.Orthavel");
    EXPECT_EQ(r.description, c.description) << c.custom_dictionary;
  }
}

// A list the user may read but not write (installed for all users, on a read-only share) is read
// as any other; only the changes are refused, and it keeps its words.
TEST_F(OrthavelTest, ReadOnlyListsAnswerButRefuseChanges) {
  List("main.dic", {"1034"});
  List("cust.dic", {"1134"});
  call_.SetPaths(P("main.dic"), P("cust.dic"));
  vb::test::ReadOnly read_only(P("main.dic"));
  if (!read_only.ok()) GTEST_SKIP() << "this user can write a read-only file here";
  EXPECT_EQ(call_.Suggest("1234"), "1034, 1134") << "both lists contribute";
  EXPECT_EQ(call_.Suggest("1234", 0), "1034");
  EXPECT_TRUE(call_.Check("1034", 0));
  EXPECT_TRUE(call_.Check("1034", VARIANT_TRUE, VARIANT_TRUE));
  EXPECT_FALSE(call_.Check("1234"));
  EXPECT_FALSE(call_.Delete("1034", 0));
  EXPECT_TRUE(call_.Check("1034", 0)) << "a refused removal leaves the word";

  vb::UniqueBstr word = Bstr("1234"), path = Bstr(P("main.dic"));
  VARIANT_BOOL value = 0;
  vb::ClearErrorInformation();
  EXPECT_EQ(o_.AddWordToCustDictionary(word.get(), path.get(), &value), E_UNEXPECTED);
  EXPECT_EQ(TakeReport().description, "File access denied");
  EXPECT_EQ(Read("main.dic"), Words{"1034"});
}

TEST_F(OrthavelTest, TextResultIsPresetAndTooShortAWordHasNoSuggestions) {
  List("main.dic", {"12", "123", "1"});
  call_.SetPaths(P("main.dic"), P("main.dic"));
  for (const vb::UniqueBstr& word : {Bstr(""), Bstr("1"), Bstr({0x4E2D})}) {
    BSTR value = reinterpret_cast<BSTR>(&value);
    EXPECT_EQ(
        o_.GetSpellingSuggestions(word.get(), -1, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &value),
        S_OK);
    EXPECT_EQ(value, nullptr);
  }
}

TEST_F(OrthavelTest, CheckSpelling) {
  List("main.dic", {"8855336688", "AaaAb", "aaaAA"});
  List("cust.dic", {"custword"});
  List("two.dic", {"second"});
  List("three.dic", {"third"});
  List("empty.dic", {""});
  List("other.dic", {"a?b", "abcdefghijklmnopqrstuvwx"});
  const std::string main = P("main.dic"), cust = P("cust.dic"), two = P("two.dic"),
                    three = P("three.dic"), missing = P("missing.dic");
  call_.SetPaths(main, cust);
  const struct {
    const char* word;
    VARIANT_BOOL use_custom, ignore;
    std::string main;
    Words custom;
    bool expected;
  } cases[] = {
      {"8855336688", 0, 0, "", {}, true},
      {"8855336687", 0, 0, "", {}, false},
      {"AaaAA", 0, 0, "", {}, true},  // through its lowered form
      {"aaaAA", 0, 0, "", {}, true},
      {"caaAA", 0, 0, "", {}, false},
      {"aaaAa", 0, 0, "", {}, false},
      {"aaaAa", 0, -1, "", {}, true},
      {"aaaAa", 0, 1, "", {}, true},      // a VARIANT_BOOL of 1 is true
      {"AaaAb", 0, 0, "", {}, true},      // the capitalised form alone, second look-up
      {"Custword", -1, 0, "", {}, true},  // slot 1 is the CustomDictionary property
      {"custword", 0, 0, "", {}, false},
      {"custword", 1, 0, "", {}, true},      // a VARIANT_BOOL of 1 is true
      {"custword", -1, 0, "x", {}, true},    // a one-character path is absent
      {"custword", -1, 0, main, {}, false},  // a named main list turns the property off
      {"custword", -1, 0, main, {"x"}, false},
      {"custword", -1, 0, "", {"", two}, true},  // property in slot 1, walk on to slot 2
      {"second", -1, 0, "", {"", two}, true},
      {"second", -1, 0, main, {missing, two}, true},    // a missing list does not end the walk
      {"third", -1, 0, main, {two, "", three}, false},  // an absent slot ends it
      {"third", -1, 0, main, {two, "y", three}, false},
      {"third", -1, 0, main, {two, three}, true},
      {"third",
       -1,
       0,
       "",
       {missing, two, missing, missing, missing, missing, missing, missing, missing, three},
       true},
      {"", 0, 0, "", {}, false},
      {"", 0, 0, P("empty.dic"), {}, true},  // the empty word matches an empty record
      {"abcdefghijklmnopqrstuvwx", 0, 0, P("other.dic"), {}, true},
      {"abcdefghijklmnopqrstuvwxy", 0, 0, P("other.dic"), {}, false},  // 25 characters
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call_.Check(c.word, c.use_custom, c.ignore, c.main, c.custom), c.expected)
        << "word \"" << c.word << "\" main \"" << c.main << "\" slots " << c.custom.size();
  }

  // Characters outside the code page are looked up as its default character.
  vb::UniqueBstr word = Bstr({'a', 0x4E2D, 'b'}), path = Bstr(P("other.dic"));
  VARIANT_BOOL value = 0;
  EXPECT_EQ(o_.CheckSpelling(word.get(), 0, 0, path.get(), nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &value),
            S_OK);
  EXPECT_EQ(value, VARIANT_TRUE);

  LocalOrthavel fresh;  // no MainDictionary: the look-up answers false, no failure
  EXPECT_FALSE(Caller(fresh).Check("1234"));
}

TEST_F(OrthavelTest, GetSpellingSuggestions) {
  List("numbers.dic", NumberWords(1, 10000));
  List("aaa.dic", {"8855336688", "CaaAb", "aaaAA", "aaaAb"});
  List("upper.dic", {"AaaAA"});
  List("lower.dic", {"aaaAA"});
  List("digits.dic", {"1234", "12345", "abcdefghxy", "abcdefgxyz"});
  List("unsorted.dic", {"1334", "1034", "1034", "1234"});
  List("cases.dic", {"1034", "x234", "X234"});
  List("slot1.dic", {"1134"});
  List("slot3.dic", {"1934", "1134"});
  const std::string numbers = P("numbers.dic"), unsorted = P("unsorted.dic"), cust = P("cust.dic"),
                    missing = P("missing.dic");
  List("cust.dic", {"0234"});
  call_.SetPaths(unsorted, cust);
  const std::string k1234 =
      "1034, 1134, 1204, 1214, 1224, 123, 1230, 1231, 1232, 1233, 1235, 1236, 1237, 1238, 1239, "
      "1244, 1254, 1264, 1274, 1284, 1294, 1334, 1434, 1534, 1634, 1734, 1834, 1934, 2234, 3234, "
      "4234, 5234, 6234, 7234, 8234, 9234";
  const struct {
    const char* word;
    VARIANT_BOOL use_custom, ignore;
    std::string main;
    Words custom;
    std::string expected;
  } cases[] = {
      {"1234", -1, 0, numbers, {}, k1234},
      {"1234", 0, 0, numbers, {}, k1234},
      {"1234", 0, -1, numbers, {}, k1234},  // the ignore-case flag changes nothing
      {"AaaAA", 0, 0, P("aaa.dic"), {}, "AaaAb"},
      {"aaaAA", 0, 0, P("upper.dic"), {}, "AaaAA"},
      {"AaaAA", 0, 0, P("lower.dic"), {}, ""},  // capitalised, the record is the query itself
      {"123", 0, 0, P("digits.dic"), {}, "1234"},
      {"abcdefghij", 0, 0, P("digits.dic"), {}, "abcdefghxy"},  // 7 of 10 is exactly 70
      {"1234", 0, 0, "", {}, "1334, 1034, 1034"},               // file order, repeats kept
      {"1234", -1, 0, "", {}, "0234, 1034, 1334"},     // the property's custom list, then sorted
      {"1234", -1, 0, "", {" "}, "0234, 1034, 1334"},  // " " in an unused argument
      {"1234", -1, 0, unsorted, {}, "1034, 1334"},     // a named main list: no property
      {"1234", -1, 0, unsorted, {" ", P("slot1.dic")}, "1034, 1334"},
      {"1234", -1, 0, unsorted, {P("slot1.dic"), " ", P("slot3.dic")}, "1034, 1134, 1334"},
      {"1234",
       -1,
       0,
       unsorted,
       {P("slot1.dic"), missing, P("slot3.dic")},
       "1034, 1134, 1334, 1934"},
      {"1234", -1, 0, unsorted, {P("slot1.dic"), "", P("slot3.dic")}, "1034, 1134, 1334, 1934"},
      {"1234", -1, 0, unsorted, {"", "x", P("slot3.dic")}, "1034, 1134, 1334, 1934"},
      {"1234", -1, 0, missing, {missing, P("slot3.dic")}, "1134, 1934"},
      {"1234", 1, 0, P("cases.dic"), {P("cases.dic")}, "1034, X234, x234"},
      {"1234", -1, 0, missing, {missing}, ""},
      {"12", 0, 0, numbers, {}, ""},  // a two-character query never has suggestions
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call_.Suggest(c.word, c.use_custom, c.ignore, c.main, c.custom), c.expected)
        << "word \"" << c.word << "\" main \"" << c.main << "\" slots " << c.custom.size();
  }
}

TEST_F(OrthavelTest, AddWordToCustDictionary) {
  const std::string cust = P("cust.dic"), other = P("other.dic");
  call_.SetPaths(P("main.dic"), cust);
  EXPECT_TRUE(call_.Add("8855336622"));
  EXPECT_EQ(Read("cust.dic"), Words{"8855336622"});
  EXPECT_FALSE(call_.Add("8855336622"));
  EXPECT_TRUE(call_.Add("8855336688", other));
  EXPECT_EQ(Read("other.dic"), Words{"8855336688"});
  EXPECT_TRUE(call_.Add("1", "x"));  // a one-character path: the CustomDictionary list
  EXPECT_EQ(Read("cust.dic"), (Words{"1", "8855336622"}));
  EXPECT_TRUE(call_.Add("AaaAA", other));  // exact comparison: another case is another word
  EXPECT_TRUE(call_.Add("aaaAA", other));
  EXPECT_EQ(Read("other.dic"), (Words{"8855336688", "AaaAA", "aaaAA"}));
  EXPECT_FALSE(std::filesystem::exists(P("main.dic")));
}

TEST_F(OrthavelTest, DeleteWordFromDictionary) {
  const struct {
    const char* word;
    VARIANT_BOOL from_custom, ignore;
    bool name_main, name_custom;
    bool expected;
    Words main_after, custom_after;  // empty: the file is gone
  } cases[] = {
      {"8855336622", -1, 0, false, false, true, {"1", "aaaAA"}, {"vvvVV"}},
      {"8855336622", 0, 0, false, false, false, {"1", "aaaAA"}, {"8855336622", "vvvVV"}},
      {"vvvVv", -1, 0, false, false, false, {"1", "aaaAA"}, {"8855336622", "vvvVV"}},
      {"vvvVv", -1, -1, false, false, true, {"1", "aaaAA"}, {"8855336622"}},
      {"vvvVv", 1, 1, false, false, true, {"1", "aaaAA"}, {"8855336622"}},
      {"aaaAa", -1, -1, true, false, true, {"1"}, {"8855336622", "vvvVV"}},
      {"1", -1, 0, false, false, true, {"aaaAA"}, {"8855336622", "vvvVV"}},
      {"vvvVV", -1, 0, true, true, true, {"1", "aaaAA"}, {"8855336622"}},
      {"nothing", -1, -1, true, true, false, {"1", "aaaAA"}, {"8855336622", "vvvVV"}},
  };
  for (const auto& c : cases) {
    // The properties name lists a and b; the arguments name lists m and c.
    List("a.dic", {"1", "aaaAA"});
    List("b.dic", {"8855336622", "vvvVV"});
    List("m.dic", {"1", "aaaAA"});
    List("c.dic", {"8855336622", "vvvVV"});
    call_.SetPaths(P("a.dic"), P("b.dic"));
    const std::string main_list = c.name_main ? "m.dic" : "a.dic";
    const std::string custom_list = c.name_custom ? "c.dic" : "b.dic";
    EXPECT_EQ(call_.Delete(c.word, c.from_custom, c.ignore, c.name_main ? P("m.dic") : "x",
                           c.name_custom ? P("c.dic") : ""),
              c.expected)
        << c.word;
    EXPECT_EQ(Read(main_list), c.main_after) << c.word;
    EXPECT_EQ(Read(custom_list), c.custom_after) << c.word;
  }
  // The last word of a list deletes the list; a second removal answers false.
  List("one.dic", {"vvvVV"});
  EXPECT_TRUE(call_.Delete("vvvVv", -1, -1, P("missing.dic"), P("one.dic")));
  EXPECT_FALSE(std::filesystem::exists(P("one.dic")));
  EXPECT_FALSE(call_.Delete("vvvVV", -1, -1, P("missing.dic"), P("one.dic")));
}

TEST_F(OrthavelTest, GlueDictionaries) {
  const struct {
    bool name_custom, name_main;
    const char* source;
    const char* target;
  } cases[] = {
      {false, false, "b.dic", "a.dic"},
      {true, true, "c.dic", "m.dic"},
      {true, false, "c.dic", "a.dic"},
      {false, true, "b.dic", "m.dic"},
  };
  for (const auto& c : cases) {
    for (const char* name : {"a.dic", "m.dic"}) List(name, {"1", "2"});
    for (const char* name : {"b.dic", "c.dic"}) List(name, {"15", "aaaAA"});
    call_.SetPaths(P("a.dic"), P("b.dic"));
    EXPECT_TRUE(call_.Glue(c.name_custom ? P("c.dic") : "y", c.name_main ? P("m.dic") : ""))
        << c.source << " into " << c.target;
    EXPECT_EQ(Read(c.target), (Words{"1", "15", "2", "aaaAA"})) << c.target;
    EXPECT_FALSE(std::filesystem::exists(P(c.source))) << c.source;
    EXPECT_FALSE(call_.Glue(c.name_custom ? P("c.dic") : "", c.name_main ? P("m.dic") : ""))
        << "the source is gone";
  }
  // A missing target is created by the merge.
  List("src.dic", {"aaaAA"});
  EXPECT_TRUE(call_.Glue(P("src.dic"), P("new.dic")));
  EXPECT_EQ(Read("new.dic"), Words{"aaaAA"});
}

}  // namespace
}  // namespace vb::test
