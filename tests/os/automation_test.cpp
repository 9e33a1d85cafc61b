#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "codepage.h"
#include "errorinfo.h"
#include "resource.h"
#include "verbarium_tlb.h"

namespace vb::test {
namespace {

TEST(Bstr, LengthPrefixCharactersAndTerminator) {
  const OLECHAR text[] = {'a', 0, 'b', 'c', 'd'};
  vb::UniqueBstr s(SysAllocStringLen(text, 4));
  ASSERT_TRUE(s);
  EXPECT_EQ(SysStringLen(s.get()), 4u);
  std::uint32_t prefix = 0;
  std::memcpy(&prefix, reinterpret_cast<const char*>(s.get()) - sizeof prefix, sizeof prefix);
  EXPECT_EQ(prefix, 4 * sizeof(OLECHAR));
  EXPECT_EQ(std::memcmp(s.get(), text, 4 * sizeof(OLECHAR)), 0);
  EXPECT_EQ(s.get()[4], 0);

  const OLECHAR zero_terminated[] = {'x', 'y', 0, 'z', 0};
  vb::UniqueBstr copy(SysAllocString(zero_terminated));
  EXPECT_EQ(SysStringLen(copy.get()), 2u);
  EXPECT_EQ(copy.get()[2], 0);

  vb::UniqueBstr blank(SysAllocStringLen(nullptr, 3));
  EXPECT_EQ(SysStringLen(blank.get()), 3u);
  EXPECT_EQ(blank.get()[3], 0);

  vb::UniqueBstr empty(SysAllocStringLen(text, 0));
  ASSERT_TRUE(empty);
  EXPECT_EQ(SysStringLen(empty.get()), 0u);
  EXPECT_EQ(empty.get()[0], 0);

  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

TEST(Guid, ComparesEveryField) {
  GUID other = IID_IOrthavel;
  EXPECT_TRUE(other == IID_IOrthavel);
  other.Data4[7] ^= 1;
  EXPECT_FALSE(other == IID_IOrthavel);
  EXPECT_TRUE(other != IID_IOrthavel);
  EXPECT_FALSE(CLSID_Orthavel == LIBID_Verbarium);
}

TEST(ErrorInformation, SetTakeAndClear) {
  vb::ClearErrorInformation();
  vb::ErrorInformation info;
  EXPECT_FALSE(vb::TakeErrorInformation(&info));

  vb::SetErrorInformation(IID_IOrthavel, vb::AnsiToWide("Source.One"),
                          vb::AnsiToWide("File access denied"));
  vb::SetErrorInformation(IID_IOrthavel, vb::AnsiToWide("Verbarium.Orthavel"),
                          vb::AnsiToWide("Invalid \xC8\xCC\xDF"));
  ASSERT_TRUE(vb::TakeErrorInformation(&info));
  EXPECT_TRUE(info.iid == IID_IOrthavel);
  EXPECT_EQ(info.source, vb::AnsiToWide("Verbarium.Orthavel"));
  EXPECT_EQ(info.description, vb::AnsiToWide("Invalid \xC8\xCC\xDF"));
  EXPECT_EQ(info.helpContext, 0u);
  EXPECT_TRUE(info.helpFile.empty());
  EXPECT_FALSE(vb::TakeErrorInformation(&info)) << "taking clears it";

  vb::SetErrorInformation(CLSID_Orthavel, vb::AnsiToWide("s"), vb::AnsiToWide("d"));
  vb::ClearErrorInformation();
  EXPECT_FALSE(vb::TakeErrorInformation(&info));
}

}  // namespace
}  // namespace vb::test
