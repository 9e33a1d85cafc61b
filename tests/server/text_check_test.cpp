// A whole text checked in one call: the rules' table of cases on a small fixture, the rules held
// against CheckSpelling's look-up (ListsHold) on random texts, and the file calls they make.
#include "text_check.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "fault_env.h"
#include "record.h"
#include "scratch.h"
#include "spelling_rules.h"
#include "utf16_text.h"

namespace vb::test {
namespace {

WideString Wide(std::u16string_view text) { return WideString(text.begin(), text.end()); }
// Text of the lists' code page.
std::string Ansi(std::u16string_view text) {
  const WideString wide = Wide(text);
  return WideToAnsi(wide.data(), wide.size());
}

std::vector<std::string> AnsiWords(const std::vector<std::u16string>& words) {
  std::vector<std::string> out;
  for (const std::u16string& word : words) out.push_back(Ansi(word));
  SortUnique(&out);
  return out;
}

// "word@start " for each word reported, the word checked against Mid of the text.
std::u16string Describe(const WideString& text, const std::vector<TextMiss>& misses) {
  std::u16string out;
  for (const TextMiss& miss : misses) {
    EXPECT_EQ(text.substr(miss.start - 1, miss.length), miss.word);
    out += std::u16string(miss.word.begin(), miss.word.end()) + u"@";
    for (const char c : std::to_string(miss.start)) out += static_cast<char16_t>(c);
    out += u" ";
  }
  return out;
}

class TextCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteList(main_, AnsiWords({u"кот",
                                u"кошка",
                                u"что",
                                u"то",
                                u"из",
                                u"за",
                                u"по",
                                u"другому",
                                u"кто-то",
                                u"ёж",
                                u"Париж",
                                u"word",
                                u"NASA",
                                u"don't",
                                u"й",
                                u"caf?",
                                u"северо",
                                u"восточный",
                                u"абвгдеёжзийклмнопрстуфх",
                                u"молоко",
                                u"мок",
                                u"йод",
                                u"it’s"}));
    WriteList(one_, AnsiWords({u"Verbarium"}));
    WriteList(two_, AnsiWords({u"Orthavel"}));
  }

  std::string Check(std::u16string_view text, const std::vector<std::string>& customs = {},
                    bool ignore_case = false) {
    const WideString wide = Wide(text);
    return Utf8(Describe(wide, CheckText(wide, main_, customs, ignore_case, Env::Default())));
  }

  ScratchDir dir_;
  const std::string main_ = dir_.Path("main.dic"), one_ = dir_.Path("one.dic"),
                    two_ = dir_.Path("two.dic"), missing_ = dir_.Path("missing.dic");
};

TEST_F(TextCheck, ReportsTheWordsNoListHolds) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string misses;
  };
  const std::vector<Case> cases = {
      {"empty text", u"", ""},
      {"every word found but one", u"кот, кошка и кот.", "и@12 "},
      {"every occurrence reported", u"пёс кот пёс", "пёс@1 пёс@9 "},
      {"the capital rule", u"Кот Кошка КоТ кОт", "КоТ@11 кОт@15 "},
      {"all capitals: small letters", u"КОТ ЧТО ДРУГОМУ", ""},
      {"all capitals: the first letter alone capital", u"ПАРИЖ Париж париж", "париж@13 "},
      {"all capitals: as written", u"NASA Nasa nasa", "Nasa@6 nasa@11 "},
      {"a single capital", u"Й й", ""},
      {"hyphen: the whole", u"кто-то Кто-то КТО-ТО", ""},
      {"hyphen: every part", u"что-то из-за по-другому ИЗ-ЗА Из-за", ""},
      {"hyphen: a part missing", u"кот-пёс пёс-кот по-кошачьи",
       "кот-пёс@1 пёс-кот@9 по-кошачьи@17 "},
      {"hyphen: digits as a part", u"1990-й 2-3 10-ка", "10-ка@12 "},
      {"digits never", u"2026 007 12abc", "12abc@10 "},
      // An apostrophe is looked up as ', and also as written when the code page holds it.
      {"apostrophes stay in the word", u"don't don’t donʼt don it’s it's", "don@19 it's@28 "},
      {"Ё", u"ёж ЁЖ Ёж", "Ёж@7 "},
      {"Latin case without ignoring it", u"Word WORD WoRd", "WoRd@11 "},
      // The list holds "caf?": no '?' stands in for a character the code page lacks.
      {"outside the code page", u"café caf? naïve", "café@1 caf@6 naïve@11 "},
      {"surrogate pairs around words", u"кот😀кот x😀y", "x@10 y@13 "},
      {"25 letters: longer than a record", u"абвгдеёжзийклмнопрстуфхц абвгдеёжзийклмнопрстуфх",
       "абвгдеёжзийклмнопрстуфхц@1 "},
      {"a long hyphenated word through its parts",
       u"северо-восточный-северо-восточный северо-западный", "северо-западный@35 "},
      // The marks of real texts: each word is looked up without them and reported as
      // written, so a misspelling around a mark is never hidden by a split.
      {"stress marks", u"моло\u0301ко вода\u0301 за\u0301мок МОЛО\u0300КО",
       "вода\xCC\x81@9 за\xCC\x81мок@15 "},
      {"soft hyphens", u"ко\u00ADшка мо\u00AD\u00ADлоко ко\u00ADт\u00AD ко\u00ADшко",
       "ко\xC2\xADшко@23 "},
      {"decomposed ё and й", u"е\u0308ж и\u0306од Е\u0308Ж", ""},
      {"hyphens", u"кто\u2011то из\u2010за кот\u2011пёс", "кот\xE2\x80\x91пёс@14 "},
      {"zero-width joiners inside", u"ко\u200Cшка ко\u200Dшка ко\u2060шка ко\uFEFFшка", ""},
      {"a zero-width space separates", u"ко\u200Bшка", "ко@1 шка@4 "},
      {"a mark at a word's edge", u"\uFEFFкот\u00AD \u0301кот", ""},
      {"a Latin letter's accent stays", u"cafe\u0301 word\u0301", "cafe\xCC\x81@1 word\xCC\x81@7 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Check(c.text), c.misses) << c.name;
}

TEST_F(TextCheck, WalksTheCustomListsAsCheckSpellingDoes) {
  const std::u16string text = u"Verbarium Orthavel VERBARIUM";
  EXPECT_EQ(Check(text), "Verbarium@1 Orthavel@11 VERBARIUM@20 ");
  EXPECT_EQ(Check(text, {one_, two_}), "");
  EXPECT_EQ(Check(text, {missing_, two_, one_}), "");         // a missing list is passed over
  EXPECT_EQ(Check(text, {one_, "x", two_}), "Orthavel@11 ");  // a short slot ends the walk
  EXPECT_EQ(Check(u"WoRd", {}, true), "");
  EXPECT_EQ(Check(u"woRD-кот", {}, true), "");
  // Digits and words out of the code page open no list at all.
  FaultEnv env(Env::Default());
  EXPECT_TRUE(CheckText(Wide(u"2026 007"), main_, {one_}, false, env).empty());
  EXPECT_EQ(CheckText(Wide(u"café"), main_, {one_}, false, env).size(), 1u);
  EXPECT_TRUE(env.calls().empty());
}

// Each list is opened once for the whole text, and a list after the one that held every word is
// not opened.
TEST_F(TextCheck, OpensEachListOnceForTheText) {
  FaultEnv env(Env::Default());
  const WideString text = Wide(u"кот Кот КОТ кот-кошка Verbarium Orthavel пёс пёс-кот");
  EXPECT_EQ(CheckText(text, main_, {one_, two_}, false, env).size(), 2u);
  std::map<std::string, int> opens;
  for (const FaultEnv::Call& call : env.calls())
    if (call.op == "OpenExisting") ++opens[call.path];
  EXPECT_EQ(opens, (std::map<std::string, int>{{main_, 1}, {one_, 1}, {two_, 1}}));
  env.Reset();
  EXPECT_TRUE(CheckText(Wide(u"кот Кот"), main_, {one_, two_}, false, env).empty());
  EXPECT_EQ(env.Count("OpenExisting"), 1);
}

// The rules written out with CheckSpelling's own look-up, one word and one form at a time.
bool FoundOneByOne(const std::string& word, const std::string& main,
                   const std::vector<std::string>& customs, bool ignore_case) {
  const auto holds = [&](const std::string& form) {
    return ListsHold(form, main, customs, ignore_case, Env::Default());
  };
  const auto single = [&](const std::string& w) {
    if (!w.empty() && w.find_first_not_of("0123456789") == std::string::npos) return true;
    if (holds(w)) return true;
    const bool has_capital =
        w.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC0\xC1\xC2\xD0\xA8") != std::string::npos;
    const bool has_small =
        w.find_first_of("abcdefghijklmnopqrstuvwxyz\xE0\xE1\xE2\xF0\xB8") != std::string::npos;
    if (!has_capital || has_small) return false;
    std::string small;
    for (const char c : w) small += static_cast<char>(SystemLower(static_cast<unsigned char>(c)));
    std::string first = small;
    const size_t at = w.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC0\xC1\xC2\xD0\xA8");
    first[at] = w[at];
    return holds(small) || holds(first);
  };
  if (single(word)) return true;
  if (word.find('-') == std::string::npos) return false;
  for (size_t start = 0;;) {
    const size_t end = word.find('-', start);
    if (!single(word.substr(start, end - start))) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

TEST_F(TextCheck, AnswersAsCheckSpellingWordByWord) {
  // Words over a few letters of both cases in both alphabets, Ё among them, digits and hyphens.
  const std::u16string letters = u"aAbBабвАБВрРёЁ19";
  std::mt19937 random(2026);
  const auto random_word = [&] {
    std::u16string word;
    const size_t length = 1 + random() % 4;
    for (size_t i = 0; i < length; ++i) {
      if (i > 0 && i + 1 < length && random() % 5 == 0) word += u'-';
      word += letters[random() % letters.size()];
    }
    return word;
  };
  for (int round = 0; round < 6; ++round) {
    std::vector<std::u16string> list, custom;
    for (int i = 0; i < 150; ++i) list.push_back(random_word());
    for (int i = 0; i < 40; ++i) custom.push_back(random_word());
    WriteList(main_, AnsiWords(list));
    WriteList(one_, AnsiWords(custom));
    std::u16string text;
    for (int i = 0; i < 400; ++i) text += random_word() + (random() % 7 == 0 ? u",\n" : u" ");
    const WideString wide = Wide(text);
    for (const bool ignore_case : {false, true}) {
      SCOPED_TRACE("round " + std::to_string(round) + (ignore_case ? ", ignoring case" : ""));
      const std::vector<TextMiss> misses =
          CheckText(wide, main_, {one_}, ignore_case, Env::Default());
      size_t next = 0, reported = 0;
      for (const TextSpan& span : SplitTextWords(wide)) {
        const WideString word = wide.substr(span.start - 1, span.length);
        const std::string ansi = WideToAnsi(word.data(), word.size());
        const bool miss = next < misses.size() && misses[next].start == span.start;
        if (miss) ++next, ++reported;
        EXPECT_EQ(!miss, FoundOneByOne(ansi, main_, {one_}, ignore_case))
            << Utf8(std::u16string(word.begin(), word.end()));
        // Whatever CheckSpelling finds is never reported.
        if (ListsHold(ansi, main_, {one_}, ignore_case, Env::Default())) {
          EXPECT_FALSE(miss);
        }
      }
      EXPECT_EQ(next, misses.size()) << "a miss that is no word of the text";
      EXPECT_GT(reported, 0u);
      EXPECT_LT(reported, 400u);
    }
  }
}

// A failed file step makes a list hold nothing, or a word absent; it never throws and never
// finds a word that the lists do not hold.
TEST_F(TextCheck, AFailedStepOnlyReportsMoreWords) {
  const WideString text = Wide(u"кот Кошка КТО-ТО из-за Verbarium Orthavel пёс Париж");
  const std::vector<std::string> customs = {one_, two_};
  const size_t truth = CheckText(text, main_, customs, false, Env::Default()).size();
  ASSERT_EQ(truth, 1u);
  FaultEnv counting(Env::Default());
  CheckText(text, main_, customs, false, counting);
  const long calls = static_cast<long>(counting.calls().size());
  ASSERT_GT(calls, 6);
  for (long n = 1; n <= calls; ++n) {
    for (const int code : {code::kInvalidHandle, code::kReadBeyondEnd}) {
      FaultEnv env(Env::Default());
      env.FailAt(n, code);
      std::vector<TextMiss> misses;
      EXPECT_NO_THROW(misses = CheckText(text, main_, customs, false, env)) << "call " << n;
      const std::string op = env.calls()[static_cast<size_t>(n - 1)].op;
      if (op == "Close") {
        EXPECT_EQ(misses.size(), truth) << "a failed close changes no answer";
      } else {
        EXPECT_GE(misses.size(), truth) << op << ", call " << n;
      }
    }
  }
}

}  // namespace
}  // namespace vb::test
