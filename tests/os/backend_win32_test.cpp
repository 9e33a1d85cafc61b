// What only the Windows backend does: a list that another program holds without delete
// sharing, lists and folders named in Cyrillic (code page 1251), and the rights a list keeps.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <sddl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "expect_failure.h"
#include "scratch.h"
#include "status.h"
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

// The names of the folder's entries as the system's wide calls see them, but for the writers'
// lock file.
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
    if (name != L"." && name != L".." && name != L"Verbarium.lock") names.push_back(name);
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

// The entries of the file's DACL as text, in order: "A" or "D", the rights, the SID.
std::string DaclText(const std::string& path) {
  DWORD needed = 0;
  GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
  std::vector<BYTE> sd(needed ? needed : 1);
  if (!GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, sd.data(), needed, &needed))
    return "unreadable";
  BOOL present = FALSE, defaulted = FALSE;
  PACL dacl = nullptr;
  if (!GetSecurityDescriptorDacl(sd.data(), &present, &dacl, &defaulted)) return "unreadable";
  if (!present || !dacl) return "no DACL";
  std::string text;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace)) return "unreadable";
    auto* entry = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    char* sid = nullptr;
    ConvertSidToStringSidA(&entry->SidStart, &sid);
    char line[160];
    std::snprintf(line, sizeof line, "%s %08lx %s; ",
                  entry->Header.AceType == ACCESS_DENIED_ACE_TYPE ? "D" : "A",
                  static_cast<unsigned long>(entry->Mask), sid ? sid : "?");
    LocalFree(sid);
    text += line;
  }
  return text;
}

// Sets a protected DACL on the file: full rights for the user of this process and `everyone`
// for Everyone (none: no entry).
bool SetDacl(const std::string& path, DWORD everyone) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  alignas(8) BYTE user[256];
  DWORD size = sizeof user;
  const bool got = GetTokenInformation(token, TokenUser, user, size, &size);
  CloseHandle(token);
  if (!got) return false;
  PSID self = reinterpret_cast<TOKEN_USER*>(user)->User.Sid;
  alignas(8) BYTE world[SECURITY_MAX_SID_SIZE];
  DWORD world_size = sizeof world;
  if (!CreateWellKnownSid(WinWorldSid, nullptr, world, &world_size)) return false;
  alignas(8) BYTE acl_bytes[512];
  auto* acl = reinterpret_cast<PACL>(acl_bytes);
  if (!InitializeAcl(acl, sizeof acl_bytes, ACL_REVISION) ||
      !AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, self) ||
      (everyone && !AddAccessAllowedAce(acl, ACL_REVISION, everyone, world)))
    return false;
  SECURITY_DESCRIPTOR sd;
  return InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION) &&
         SetSecurityDescriptorDacl(&sd, TRUE, acl, FALSE) &&
         SetSecurityDescriptorControl(&sd, SE_DACL_PROTECTED, SE_DACL_PROTECTED) &&
         SetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, &sd);
}

// The permission bits ("600") of the host's files behind a folder's files under Wine, read by a
// Unix program; "" where there is no such host (a real Windows).
class HostModes {
 public:
  explicit HostModes(const ScratchDir& dir) {
    const std::string answer = work_.Path("answer.txt");
    if (std::system(
            ("winepath -u \"" + work_.path() + "\" \"" + dir.path() + "\" > \"" + answer + "\"")
                .c_str()) != 0)
      return;
    std::ifstream in(answer);
    for (std::string* folder : {&work_unix_, &dir_unix_}) {
      std::getline(in, *folder);
      if (!folder->empty() && folder->back() != '/') *folder += '/';
    }
  }

  // The bits of the file `name` in the folder.
  std::string Of(const std::string& name) {
    if (work_unix_.empty() || dir_unix_.empty()) return "";
    const std::string script = "mode" + std::to_string(++count_), out = script + ".txt";
    // The answer appears at once and whole, whether or not start waits for a Unix program.
    std::ofstream(work_.Path(script), std::ios::binary)
        << "stat -c %a '" << dir_unix_ << name << "' > '" << work_unix_ << out << ".part' && mv '"
        << work_unix_ << out << ".part' '" << work_unix_ << out << "'\n";
    std::system(("start /wait /unix /bin/sh " + work_unix_ + script).c_str());
    std::string mode;
    for (int wait = 0; wait < 1000 && mode.empty(); ++wait) {
      std::ifstream in(work_.Path(out));
      if (!std::getline(in, mode)) Sleep(10);
    }
    return mode;
  }

 private:
  ScratchDir work_;
  std::string work_unix_, dir_unix_;
  int count_ = 0;
};

// A change keeps the rights given to the list alone, narrower or wider than those of a new
// file in its folder; a list made anew has the folder's. Under Wine a file's DACL is its host
// file's permission bits, so both the entries read back and the host's bits are checked. (Wine
// reads the bits back as entries that do not always give the same bits again: others' reading
// comes back with their execute right. The rights here are those that come back whole.)
TEST(Win32Backend, AChangeKeepsTheRightsOfTheList) {
  ScratchDir dir;
  HostModes host(dir);
  const std::string fresh = dir.Path("fresh.dic"), list = dir.Path("list.dic");
  ASSERT_TRUE(InsertWord("a", fresh));
  const std::string fresh_dacl = DaclText(fresh), fresh_mode = host.Of("fresh.dic");
  ASSERT_TRUE(InsertWord("b", fresh));  // a list with the folder's rights keeps them too
  EXPECT_EQ(DaclText(fresh), fresh_dacl);
  EXPECT_EQ(host.Of("fresh.dic"), fresh_mode);
  const struct {
    const char* rights;
    DWORD everyone;
  } cases[] = {
      {"the user alone", 0},
      {"the user, and everyone for everything", FILE_ALL_ACCESS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rights);
    WriteList(list, {"b"});
    ASSERT_TRUE(SetDacl(list, c.everyone));
    const std::string dacl = DaclText(list), mode = host.Of("list.dic");
    ASSERT_NE(dacl, fresh_dacl) << "the list's own rights are those of a new file";
    if (!mode.empty()) {
      ASSERT_NE(mode, fresh_mode);
    }
    EXPECT_TRUE(InsertWord("a", list));
    EXPECT_TRUE(RemoveWord("b", list, false));
    EXPECT_EQ(ReadList(list), std::vector<std::string>{"a"});
    EXPECT_EQ(DaclText(list), dacl);
    EXPECT_EQ(host.Of("list.dic"), mode);
    ASSERT_TRUE(DeleteFileA(list.c_str()));
  }
  EXPECT_TRUE(InsertWord("b", list));  // made anew
  EXPECT_EQ(DaclText(list), fresh_dacl);
  EXPECT_EQ(host.Of("list.dic"), fresh_mode);
}

}  // namespace
}  // namespace vb::test
