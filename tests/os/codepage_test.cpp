// The same cases run against our own code page 1251 natively and against the system's
// conversion under Windows, so the two cannot drift apart.
#include "codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "letter_case.h"
#include "resource.h"

namespace vb::test {
namespace {

// The upper half of code page 1251 as its chart shows it, 0x80 to 0xFF; 0x98 is undefined and
// stands for the control character U+0098.
const char16_t kChart[] =
    u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏ"
    u"ђ‘’“”•–—\u0098™љ›њќћџ"
    u"\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї"
    u"°±Ііґµ¶·ё№є»јЅѕї"
    u"АБВГДЕЖЗИЙКЛМНОП"
    u"РСТУФХЦЧШЩЪЫЬЭЮЯ"
    u"абвгдежзийклмноп"
    u"рстуфхцчшщъыьэюя";
static_assert(sizeof kChart / sizeof kChart[0] == 129, "128 characters and the terminator");

OLECHAR Unicode(int byte) { return static_cast<OLECHAR>(byte < 0x80 ? byte : kChart[byte - 0x80]); }

vb::WideString Wide(std::initializer_list<unsigned> units) {
  vb::WideString text;
  for (unsigned u : units) text.push_back(static_cast<OLECHAR>(u));
  return text;
}

TEST(CodePage, EveryByteMapsToItsCharacterAndBack) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const vb::WideString wide = vb::AnsiToWide(byte);
    ASSERT_EQ(wide.size(), 1u) << "byte " << b;
    EXPECT_EQ(static_cast<unsigned>(wide[0]), static_cast<unsigned>(Unicode(b))) << "byte " << b;
    EXPECT_EQ(vb::WideToAnsi(wide.data(), wide.size()), byte) << "byte " << b;
  }
}

TEST(CodePage, WholeTextsConvertBothWays) {
  std::string all;
  vb::WideString all_wide;
  for (int b = 255; b >= 0; --b) {
    all.push_back(static_cast<char>(b));
    all_wide.push_back(Unicode(b));
  }
  EXPECT_EQ(vb::AnsiToWide(all), all_wide);
  EXPECT_EQ(vb::WideToAnsi(all_wide.data(), all_wide.size()), all);
  EXPECT_EQ(vb::AnsiToWide(""), vb::WideString());
  EXPECT_EQ(vb::WideToAnsi(nullptr, 5), "");
  EXPECT_EQ(vb::WideToAnsi(all_wide.data(), 0), "");
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeTheDefaultCharacter) {
  const struct {
    vb::WideString wide;
    std::string ansi;
  } cases[] = {
      {Wide({0x4E2D}), "?"},              // a CJK ideograph
      {Wide({0x039C, 'x'}), "?x"},        // Greek capital Mu, the upper case of the micro sign
      {Wide({0xFFFD}), "?"},              // the replacement character
      {Wide({0xDE00, 'a'}), "?a"},        // a lone low surrogate
      {Wide({'a', 0xD83D, 'b'}), "a?b"},  // a lone high surrogate
      {Wide({0x0, 'A', 0x0}), std::string("\0A\0", 3)},  // zeros are characters too
      {Wide({0x2116, 0x0401, 0x0451}), "\xB9\xA8\xB8"},  // №Ёё
      // Latin letters with marks have look-alikes in the code page; they are not used.
      {Wide({'a', 0x00E4, 'b'}), "a?b"},          // ä
      {Wide({0x00E9, 0x00C0, 0x00F1}), "???"},    // é À ñ
      {Wide({'Z', ':', '\\', 0x00E4}), "Z:\\?"},  // a path keeps its other characters
      {Wide({0x0131, 0x2212, 0xFF21}), "???"},    // dotless i, minus sign, fullwidth A
  };
  for (const auto& c : cases) EXPECT_EQ(vb::WideToAnsi(c.wide.data(), c.wide.size()), c.ansi);
}

TEST(CodePage, BstrTextsByStoredLength) {
  const vb::WideString text = Wide({'a', 0, 0x0416, 'b'});
  vb::UniqueBstr bstr(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
  EXPECT_EQ(vb::BstrToAnsi(bstr.get()), std::string("a\0\xC6"
                                                    "b",
                                                    4));
  EXPECT_EQ(vb::BstrToAnsi(nullptr), "");
  vb::UniqueBstr empty(SysAllocStringLen(nullptr, 0));
  EXPECT_EQ(vb::BstrToAnsi(empty.get()), "");

  EXPECT_EQ(vb::AnsiToBstr(""), nullptr);
  vb::UniqueBstr back(vb::AnsiToBstr(std::string("\xDF\0z", 3)));
  ASSERT_EQ(SysStringLen(back.get()), 3u);
  EXPECT_EQ(vb::WideString(back.get(), 3), Wide({0x042F, 0, 'z'}));
}

// The letter pairs of code page 1251, capital first; every other byte has no other case.
const std::vector<std::pair<int, int>>& LetterPairs() {
  static const std::vector<std::pair<int, int>> pairs = [] {
    std::vector<std::pair<int, int>> p = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C},
                                          {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2},
                                          {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
                                          {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
    for (int c = 'A'; c <= 'Z'; ++c) p.emplace_back(c, c + 0x20);
    for (int c = 0xC0; c <= 0xDF; ++c) p.emplace_back(c, c + 0x20);
    return p;
  }();
  return pairs;
}

TEST(CodePage, CasingOfEveryByte) {
  int upper[256], lower[256];
  for (int b = 0; b < 256; ++b) upper[b] = lower[b] = b;
  for (const auto& [capital, small] : LetterPairs()) {
    upper[small] = capital;
    lower[capital] = small;
  }
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(vb::SystemUpper(static_cast<unsigned char>(b)), upper[b]) << "byte " << b;
    EXPECT_EQ(vb::SystemLower(static_cast<unsigned char>(b)), lower[b]) << "byte " << b;
  }
}

TEST(CodePage, LetterPairsAreCasePairsInUnicode) {
  // Each pair's characters differ as the Unicode blocks lay their cases out.
  for (const auto& [capital, small] : LetterPairs()) {
    const unsigned u = Unicode(capital), l = Unicode(small);
    const bool latin_or_base = (u >= 'A' && u <= 'Z') || (u >= 0x0410 && u <= 0x042F);
    const unsigned expected = latin_or_base ? u + 0x20 : u < 0x0410 ? u + 0x50 : u + 1;
    EXPECT_EQ(l, expected) << "pair " << capital << ", " << small;
  }
}

}  // namespace
}  // namespace vb::test
