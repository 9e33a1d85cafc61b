// Self-registration through the library's exports: the seven keys of each class and their
// values, the type
// library under its own and the neutral locale, repeated registration and unregistration, a
// foreign subkey, and a library path with a space. Every test leaves the build's library
// registered again, as the suite found it.
#include <string>
#include <vector>

#include "com_test.h"
#include "lexivox_library.h"
#include "verbarium_tlb.h"

namespace vb {
namespace {

const wchar_t kClassKey[] = L"CLSID\\{48D6C1CA-6549-473E-A7CA-0D5EEDCC8D57}";
const wchar_t kLibidText[] = L"{F921A5B7-DB1D-4CA5-99FC-D90B2F3E01C6}";

// The two classes as the registry knows them.
struct RegisteredClass {
  const wchar_t* clsid;
  const wchar_t* prog_id;
  const wchar_t* description;
  const CLSID* id;
};
const RegisteredClass kClasses[] = {
    {L"{48D6C1CA-6549-473E-A7CA-0D5EEDCC8D57}", L"Verbarium.Orthavel", L"Orthavel Object",
     &CLSID_Orthavel},
    {L"{7E6D0491-210F-4B2C-BABF-581DCDCE74F9}", L"Verbarium.Orthavel.2", L"Orthavel2 Object",
     &CLSID_Orthavel2},
};
std::wstring ClassKey(const RegisteredClass& c) { return std::wstring(L"CLSID\\") + c.clsid; }

bool KeyExists(const std::wstring& key) {
  UniqueHkey handle;
  return RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, handle.put()) == ERROR_SUCCESS;
}

// The default value of HKEY_CLASSES_ROOT\<key>, or "<missing>".
std::wstring DefaultValue(const std::wstring& key) {
  UniqueHkey handle;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, handle.put()) != ERROR_SUCCESS)
    return L"<missing>";
  wchar_t value[512] = {};
  DWORD bytes = sizeof(value) - sizeof(wchar_t);
  DWORD type = 0;
  if (RegQueryValueExW(handle.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value),
                       &bytes) != ERROR_SUCCESS)
    return L"<missing>";
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << key.c_str();
  return value;
}

// The number of values (default included) and of subkeys of a key.
void CountEntries(const std::wstring& key, DWORD* values, DWORD* subkeys) {
  UniqueHkey handle;
  *values = *subkeys = 0;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, handle.put()),
            ERROR_SUCCESS);
  ASSERT_EQ(RegQueryInfoKeyW(handle.get(), nullptr, nullptr, nullptr, subkeys, nullptr, nullptr,
                             values, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
}

// The seven entries of each class as registration writes them for a library at `server_path`.
std::vector<std::pair<std::wstring, std::wstring>> Entries(const std::wstring& server_path) {
  std::vector<std::pair<std::wstring, std::wstring>> entries;
  for (const RegisteredClass& r : kClasses) {
    const std::wstring c = ClassKey(r), p = r.prog_id;
    const std::vector<std::pair<std::wstring, std::wstring>> seven = {
        {c, r.description},
        {c + L"\\InprocServer32", server_path},
        {p, r.description},
        {p + L"\\Clsid", r.clsid},
        {c + L"\\ProgID", p},
        {c + L"\\Version", L"1.0"},
        {c + L"\\TypeLib", kLibidText}};
    entries.insert(entries.end(), seven.begin(), seven.end());
  }
  return entries;
}

class RegistryTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    ASSERT_TRUE(library_.loaded());
  }
  void TearDown() override {
    EXPECT_EQ(library_.register_server(), S_OK);
    ComTest::TearDown();
  }
  void ExpectRegisteredAt(const std::wstring& server_path) {
    for (const auto& entry : Entries(server_path))
      EXPECT_EQ(DefaultValue(entry.first), entry.second) << entry.first.c_str();
    for (const RegisteredClass& r : kClasses) {
      SCOPED_TRACE(r.prog_id);
      DWORD values = 0, subkeys = 0;
      CountEntries(ClassKey(r) + L"\\InprocServer32", &values, &subkeys);
      EXPECT_EQ(values, 1u);  // the path alone: no ThreadingModel
      CountEntries(ClassKey(r), &values, &subkeys);
      EXPECT_EQ(values, 1u);
      EXPECT_EQ(subkeys, 4u);
    }
    // The type library under its own locale and under the neutral one, with one path.
    const std::wstring version = std::wstring(L"TypeLib\\") + kLibidText + L"\\1.0\\";
    const wchar_t* platform = sizeof(void*) == 8 ? L"\\win64" : L"\\win32";
    const std::wstring own = DefaultValue(version + L"409" + platform);
    EXPECT_NE(own, L"<missing>");
    EXPECT_EQ(DefaultValue(version + L"0" + platform), own);
  }
  void ExpectNothingRegistered() {
    for (const auto& entry : Entries(L""))
      EXPECT_FALSE(KeyExists(entry.first)) << entry.first.c_str();
  }
  LexivoxLibrary library_;
};

TEST_F(RegistryTest, RegisteringWritesTheSevenEntriesOfEachClassAndRepeatsHarmlessly) {
  // From a registry without them, so that each entry is one this registration wrote: they are
  // deleted here by name, leaves first, not by the library.
  const auto entries = Entries(L"");
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    RegDeleteKeyW(HKEY_CLASSES_ROOT, entry->first.c_str());
  ExpectNothingRegistered();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(library_.register_server(), S_OK);
    ExpectRegisteredAt(library_.FileName());
  }
  for (const RegisteredClass& r : kClasses) {
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(r.prog_id, &clsid), S_OK) << r.prog_id;
    EXPECT_TRUE(IsEqualCLSID(clsid, *r.id)) << r.prog_id;
  }
}

TEST_F(RegistryTest, UnregisteringRemovesTheEntriesAndRepeatsHarmlessly) {
  ASSERT_EQ(library_.register_server(), S_OK);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(library_.unregister_server(), S_OK);
    ExpectNothingRegistered();
    EXPECT_FALSE(KeyExists(std::wstring(L"TypeLib\\") + kLibidText));
  }
  for (const RegisteredClass& r : kClasses) {
    CLSID clsid{};
    EXPECT_NE(CLSIDFromProgID(r.prog_id, &clsid), S_OK) << r.prog_id;
  }
}

TEST_F(RegistryTest, ClassKeyStaysWhileAnotherPartyHasASubkeyThere) {
  ASSERT_EQ(library_.register_server(), S_OK);
  const std::wstring foreign = std::wstring(kClassKey) + L"\\Implemented Categories";
  UniqueHkey handle;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, foreign.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            handle.put(), nullptr),
            ERROR_SUCCESS);
  handle.reset();

  EXPECT_EQ(library_.unregister_server(), S_OK);
  EXPECT_TRUE(KeyExists(kClassKey));
  EXPECT_TRUE(KeyExists(foreign));
  for (const auto& entry : Entries(L"")) {
    if (entry.first == kClassKey) continue;
    EXPECT_FALSE(KeyExists(entry.first)) << entry.first.c_str();
  }

  ASSERT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, foreign.c_str()), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, kClassKey), ERROR_SUCCESS);
}

TEST_F(RegistryTest, APathWithASpaceIsStoredInItsShortForm) {
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring folder = std::wstring(temp) + L"Lexivox copy with space";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring copy = folder + L"\\Lexivox.dll";
  ASSERT_TRUE(CopyFileW(library_.FileName().c_str(), copy.c_str(), FALSE));
  {
    LexivoxLibrary copied(copy);
    ASSERT_TRUE(copied.loaded());
    ASSERT_EQ(copied.register_server(), S_OK);
    wchar_t short_path[MAX_PATH];
    DWORD length = GetShortPathNameW(copied.FileName().c_str(), short_path, MAX_PATH);
    ASSERT_GT(length, 0u);
    for (const RegisteredClass& r : kClasses) {
      const std::wstring stored = DefaultValue(ClassKey(r) + L"\\InprocServer32");
      EXPECT_EQ(stored, std::wstring(short_path, length)) << r.prog_id;
      EXPECT_EQ(stored.find(L' '), std::wstring::npos) << stored.c_str();
    }
    EXPECT_EQ(copied.unregister_server(), S_OK);
  }
  DeleteFileW(copy.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace vb
