// What only the Windows backend does: a list that another program holds without delete
// sharing, and lists and folders named in Cyrillic (code page 1251).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scratch.h"
#include "status.h"
#include "store_test_util.h"
#include "wordlist.h"

namespace vb::test {
namespace {

TEST(Win32Backend, AListHeldWithoutDeleteSharingWaitsThenFails) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  WriteList(list, {"b"});
  HANDLE held = CreateFileA(list.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ExpectFailure([&] { InsertWord("a", list); }, code::kSharingViolation, "I/O error 32");
  EXPECT_EQ(ReadList(list), std::vector<std::string>{"b"});
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"list.dic"});
  // Readers are not held up meanwhile.
  EXPECT_TRUE(FindWord("b", list, false));
  CloseHandle(held);
  EXPECT_TRUE(InsertWord("a", list));
  EXPECT_EQ(ReadList(list), (std::vector<std::string>{"a", "b"}));
}

// The names of the folder's entries as the system's wide calls see them.
std::vector<std::wstring> WideEntries(const std::string& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  std::wstring pattern(folder.size(), L'\0');
  pattern.resize(MultiByteToWideChar(CP_ACP, 0, folder.data(), static_cast<int>(folder.size()),
                                     &pattern[0], static_cast<int>(pattern.size())));
  HANDLE search = FindFirstFileW((pattern + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Win32Backend, CyrillicListsInACyrillicFolder) {
  ASSERT_EQ(GetACP(), 1251u) << "the tests run with code page 1251";
  ScratchDir dir;
  const std::string folder = dir.path() + "\\\xD1\xEB\xEE\xE2\xE0\xF0\xE8";  // Словари
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  const std::string list = folder + "\\\xEC\xEE\xE9.dic";               // мой.dic
  const std::string other = folder + "\\\xE4\xF0\xF3\xE3\xEE\xE9.dic";  // другой.dic
  const std::string word = "\xF1\xEB\xEE\xE2\xEE";                      // слово
  EXPECT_TRUE(InsertWord(word, list));
  EXPECT_TRUE(InsertWord("b", list));
  EXPECT_TRUE(FindWord(word, list, false));
  EXPECT_TRUE(FindWord("B", list, true));
  EXPECT_TRUE(InsertWord("c", other));
  EXPECT_TRUE(MergeWordList(list, other));
  EXPECT_TRUE(RemoveWord("b", list, false));
  EXPECT_EQ(ReadList(list), (std::vector<std::string>{"c", word}));
  EXPECT_EQ(WideEntries(dir.path()), std::vector<std::wstring>{L"Словари"});
  EXPECT_EQ(WideEntries(folder), std::vector<std::wstring>{L"мой.dic"});
}

}  // namespace
}  // namespace vb::test
