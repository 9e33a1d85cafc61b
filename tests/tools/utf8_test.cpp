// UTF-8 to UTF-16 and back, as the word-list tool converts its input and output.
#include "utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace vb::test {
namespace {

WideString Wide(std::initializer_list<unsigned> units) {
  WideString s;
  for (unsigned u : units) s.push_back(static_cast<OLECHAR>(u));
  return s;
}

TEST(Utf8, DecodesWellFormedText) {
  struct Case {
    std::string utf8;
    WideString wide;
  };
  const std::vector<Case> cases = {
      {"", Wide({})},
      {"1234", Wide({'1', '2', '3', '4'})},
      {std::string("a\0b", 3), Wide({'a', 0, 'b'})},
      {"\xD0\x81\xD0\xB6", Wide({0x0401, 0x0436})},  // Ёж
      {"\xE2\x82\xAC", Wide({0x20AC})},              // euro sign
      {"\xEF\xBF\xBF", Wide({0xFFFF})},              // last of the basic plane
      {"\xF0\x9F\x98\x80", Wide({0xD83D, 0xDE00})},  // a surrogate pair
      {"\xF4\x8F\xBF\xBF", Wide({0xDBFF, 0xDFFF})},  // U+10FFFF
  };
  for (const Case& c : cases) {
    WideString got;
    ASSERT_TRUE(Utf8ToWide(c.utf8, &got)) << c.utf8;
    EXPECT_EQ(got, c.wide) << c.utf8;
    EXPECT_EQ(WideToUtf8(got), c.utf8);
  }
}

TEST(Utf8, RefusesMalformedText) {
  const std::vector<std::string> cases = {
      "\x80",      // continuation without a lead
      "a\xBF",     // the same after a letter
      "\xD0",      // lead at the end
      "\xE2\x82",  // three-byte form cut short
      "\xD0"
      "a",                 // lead followed by no continuation
      "\xC0\xAF",          // overlong '/'
      "\xE0\x80\xAF",      // overlong in three bytes
      "\xF0\x82\x82\xAC",  // overlong euro sign
      "\xED\xA0\x80",      // encoded high surrogate
      "\xED\xBF\xBF",      // encoded low surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF8\x88\x80\x80\x80",
      "\xFF",
  };
  for (const std::string& c : cases) {
    WideString got;
    EXPECT_FALSE(Utf8ToWide(c, &got)) << testing::PrintToString(c);
  }
}

TEST(Utf8, EncodesUnpairedSurrogatesAsReplacement) {
  EXPECT_EQ(WideToUtf8(Wide({0xD800})), "\xEF\xBF\xBD");
  EXPECT_EQ(WideToUtf8(Wide({'a', 0xDC00, 'b'})),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(WideToUtf8(Wide({0xDE00, 0xD83D})), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vb::test
