#include "letter_case.h"

#include <gtest/gtest.h>

#include <string>

namespace vb::test {
namespace {

std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(StartsWithCapital, FixedByteRanges) {
  const struct {
    std::string text;
    bool capital;
  } cases[] = {
      {"", false},
      {"1234", false},
      {"A", true},
      {"Z", true},
      {"AaaAA", true},
      {"aaaAA", false},
      {Bytes({64}), false},
      {Bytes({91}), false},
      {Bytes({191}), false},
      {Bytes({192}), true},
      {Bytes({223, 'a'}), true},
      {Bytes({224}), false},
      {Bytes({168}), false},  // Ё
      {Bytes({170}), false},  // Є
      {Bytes({178}), false},  // І
      {Bytes({175}), false},  // Ї
      {Bytes({161}), false},  // Ў
      {Bytes({0}), false},
      {" A", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vb::StartsWithCapital(c.text), c.capital) << "text \"" << c.text << "\"";
}

TEST(FirstLetterCase, ChangesOnlyTheFirstCharacter) {
  const struct {
    std::string text, capitalized, lowered;
  } cases[] = {
      {"", "", ""},
      {"aaaAb", "AaaAb", "aaaAb"},
      {"AaaAA", "AaaAA", "aaaAA"},
      {"CaaAA", "CaaAA", "caaAA"},
      {"8855336688", "8855336688", "8855336688"},
      {"z", "Z", "z"},
      {Bytes({0xDF, 0xDF}), Bytes({0xDF, 0xDF}), Bytes({0xFF, 0xDF})},  // Я
      {Bytes({0xB8, 0xB8}), Bytes({0xA8, 0xB8}), Bytes({0xB8, 0xB8})},  // ё
      {Bytes({0xE0, 'b'}), Bytes({0xC0, 'b'}), Bytes({0xE0, 'b'})},     // а
      {Bytes({0xA8, 'B'}), Bytes({0xA8, 'B'}), Bytes({0xB8, 'B'})},     // Ё
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::CapitalizeFirst(c.text), c.capitalized) << "text \"" << c.text << "\"";
    EXPECT_EQ(vb::LowercaseFirst(c.text), c.lowered) << "text \"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace vb::test
