// The one splitter of running text into words, on UTF-16 as the object receives it: each word's
// place is checked as a script's Mid takes it.
#include "text_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utf16_text.h"

namespace vb::test {
namespace {

WideString Wide(std::u16string_view text) { return WideString(text.begin(), text.end()); }

// Mid(text, start, length) of a script: code units counted from 1.
WideString Mid(const WideString& text, size_t start, size_t length) {
  return text.substr(start - 1, length);
}

// "word@start " for each word, the word taken by Mid, readable in a failure message.
std::u16string Describe(const WideString& text) {
  std::u16string out;
  for (const TextSpan& span : SplitTextWords(text)) {
    const WideString word = Mid(text, span.start, span.length);
    EXPECT_EQ(word.size(), span.length) << "a word runs past the end of the text";
    out += std::u16string(word.begin(), word.end()) + u"@";
    for (const char c : std::to_string(span.start)) out += static_cast<char16_t>(c);
    out += u" ";
  }
  return out;
}

TEST(SplitTextWords, FindsEachWordWhereMidTakesIt) {
  struct Case {
    std::u16string text, words;
  };
  const std::vector<Case> cases = {
      {u"", u""},
      {u"Кот и пёс.", u"Кот@1 и@5 пёс@7 "},
      {u"Ёлка, ёж\n  ЁЖ", u"Ёлка@1 ёж@7 ЁЖ@12 "},
      // A joiner belongs to a word only between two word characters.
      {u"кто-то -нибудь- a--b x- -y", u"кто-то@1 нибудь@9 a@17 b@20 x@22 y@26 "},
      {u"don't l'eau don’t 'quoted' a'-b", u"don't@1 l'eau@7 don’t@13 quoted@20 a@28 b@31 "},
      {u"по-другому из-за ЧТО-ТО 1990-х", u"по-другому@1 из-за@12 ЧТО-ТО@18 1990-х@25 "},
      {u"abc123 2026 café naïve ÀÿĀɏ", u"abc123@1 2026@8 café@13 naïve@18 ÀÿĀɏ@24 "},
      {u"a×b a÷b a_b a.b a—b", u"a@1 b@3 a@5 b@7 a@9 b@11 a@13 b@15 a@17 b@19 "},
      {u"слово\r\nдругое\n\nтретье", u"слово@1 другое@8 третье@16 "},
      {u"ґанок Їжак і ў ђ Ѐ ӿ ԁ", u"ґанок@1 Їжак@7 і@12 ў@14 ђ@16 Ѐ@18 ӿ@20 "},
      // A character above U+FFFF takes two code units and is no letter, even a letter-like one.
      {u"中文 word😀word", u"word@4 word@10 "},
      {u"x𝐀y 😀-z a-😀", u"x@1 y@4 z@9 a@11 "},
      {u"ab\xD800"
       u"cd \xDC00"
       u"ef gh\xDBFF",
       u"ab@1 cd@4 ef@8 gh@11 "},
  };
  for (const Case& c : cases) {
    const WideString text = Wide(c.text);
    EXPECT_EQ(Utf8(Describe(text)), Utf8(c.words)) << Utf8(c.text);
  }
}

// The marks of real texts: a word keeps them as written (Mid takes them with it), the look-up
// form drops or replaces them.
TEST(SplitTextWords, KeepsTheMarksOfAWordAndLooksItUpWithoutThem) {
  const struct {
    std::u16string text, words, forms;
  } cases[] = {
      // A combining mark follows a character of the word, at its end too; alone it is nothing.
      {u"моло\u0301ко вода\u0301 \u0301x", u"моло\u0301ко@1 вода\u0301@9 x@16 ", u"молоко вода x "},
      {u"Е\u0308лка и\u0306од Ї\u0308 Г\u0301 е\u0301\u0308",
       u"Е\u0308лка@1 и\u0306од@7 Ї\u0308@12 Г\u0301@15 е\u0301\u0308@18 ",
       u"Ёлка йод Ї\u0308 Ѓ ё "},
      {u"cafe\u0301 a\u0300", u"cafe\u0301@1 a\u0300@7 ", u"cafe\u0301 a\u0300 "},
      // Soft hyphens and zero-width joiners inside a word, any number; at its edges they
      // separate, and the zero-width space always does.
      {u"ко\u00ADшка а\u00AD\u200C\u200D\u2060\uFEFFб \u00ADx\u00AD y\u200Bz",
       u"ко\u00ADшка@1 а\u00AD\u200C\u200D\u2060\uFEFFб@8 x@17 y@20 z@22 ", u"кошка аб x y z "},
      // Hyphens and apostrophes: one between two characters, soft hyphens around it.
      {u"кто\u2011то из\u2010за м\u2019ясо м\u02BCясо a\u00AD-\u00ADb a-\u2011b",
       u"кто\u2011то@1 из\u2010за@8 м\u2019ясо@14 м\u02BCясо@20 a\u00AD-\u00ADb@26 a@32 b@35 ",
       u"кто-то из-за м'ясо м'ясо a-b a b "},
  };
  for (const auto& c : cases) {
    const WideString text = Wide(c.text);
    EXPECT_EQ(Utf8(Describe(text)), Utf8(c.words)) << Utf8(c.text);
    std::u16string forms;
    for (const TextSpan& span : SplitTextWords(text)) {
      const WideString form = LookupForm(text.data() + span.start - 1, span.length);
      forms += std::u16string(form.begin(), form.end()) + u" ";
    }
    EXPECT_EQ(Utf8(forms), Utf8(c.forms)) << Utf8(c.text);
  }
}

TEST(SplitTextWords, TakesTheWholeLengthWithEmbeddedZeros) {
  const WideString text = Wide(std::u16string(u"ab\0cd\0-e", 8));
  EXPECT_EQ(Utf8(Describe(text)), "ab@1 cd@4 e@8 ");
  // Only the given length counts.
  const std::vector<TextSpan> cut = SplitTextWords(text.data(), 4);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[1].start, 4u);
  EXPECT_EQ(cut[1].length, 1u);
  EXPECT_TRUE(SplitTextWords(nullptr, 0).empty());
}

}  // namespace
}  // namespace vb::test
