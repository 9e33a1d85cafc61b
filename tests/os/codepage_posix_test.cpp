// Where the system's conversion would offer a best-fit character or split a surrogate pair,
// our own code page gives one default character per character.
#include <gtest/gtest.h>

#include "codepage.h"

namespace vb::test {
namespace {

TEST(OwnCodePage, OneDefaultCharacterPerCharacterOutside) {
  const struct {
    std::u16string wide;
    std::string ansi;
  } cases[] = {
      {u"\U0001F600", "?"},  // one character outside the basic plane
      {u"a\U00010348b", "a?b"},
      {u"\u00E9\u00C0\u0100", "???"},  // Latin letters with marks have no stand-in
      {std::u16string{0xDBFF, 0xDFFF}, "?"},
      {std::u16string{0xDC00, 0xD800}, "??"},  // a low before a high surrogate is no pair
  };
  for (const auto& c : cases) EXPECT_EQ(vb::WideToAnsi(c.wide.data(), c.wide.size()), c.ansi);
}

}  // namespace
}  // namespace vb::test
