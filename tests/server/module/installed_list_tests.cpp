// The installed main list: the second class starts with MainDictionary naming the list the
// installer recorded in the registry, and checks its words with no path set; the first class
// starts empty whatever is recorded. The objects come from the built library's class factories.
// The tests write the machine's registry value, so they run alone (RUN_SERIAL).
#include <string>

#include "com_test.h"
#include "handles.h"
#include "installed_lists.h"
#include "lexivox_library.h"
#include "verbarium_tlb.h"

namespace vb {
namespace {

// The recorded value for the life of the object, of `type` with `data` (no value at all when
// `data` is null); the value and the key are gone again afterwards.
class RecordedValue {
 public:
  RecordedValue(DWORD type, const void* data, DWORD size) {
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kInstalledListsKey, 0, nullptr, 0,
                              KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, key_.put(), nullptr),
              ERROR_SUCCESS);
    if (data != nullptr) {
      EXPECT_EQ(RegSetValueExW(key_.get(), kInstalledMainListValue, 0, type,
                               static_cast<const BYTE*>(data), size),
                ERROR_SUCCESS);
    }
  }
  explicit RecordedValue(const std::wstring& text, DWORD type = REG_SZ)
      : RecordedValue(type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) {
  }
  ~RecordedValue() {
    key_.reset();
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kInstalledListsKey, KEY_WOW64_64KEY, 0);
  }

 private:
  UniqueHkey key_;
};

class InstalledListTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    ASSERT_TRUE(library_.loaded());
  }
  // A new object of `clsid` through the library's class factory.
  ComPtr<IOrthavel> Make(REFCLSID clsid) {
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(library_.get_class_object(clsid, IID_IClassFactory, factory.put_void()), S_OK);
    ComPtr<IOrthavel> object;
    if (factory) {
      EXPECT_EQ(factory->CreateInstance(nullptr, IID_IOrthavel, object.put_void()), S_OK);
    }
    return object;
  }
  std::wstring MainOf(REFCLSID clsid) {
    ComPtr<IOrthavel> object = Make(clsid);
    if (!object) return L"?";
    UniqueBstr main;
    EXPECT_EQ(object->get_MainDictionary(main.put()), S_OK);
    return Text(main.get());
  }

  LexivoxLibrary library_;
};

TEST_F(InstalledListTest, SecondClassStartsWithTheRecordedListAndFirstClassEmpty) {
  wchar_t drive[8];
  ASSERT_GT(GetEnvironmentVariableW(L"SystemDrive", drive, 8), 0u);
  const DWORD number = 7;
  struct Case {
    const char* what;
    DWORD type;
    std::wstring text;  // for the text types
    std::wstring second;
  } const cases[] = {
      {"a path", REG_SZ, L"C:\\ProgramData\\Verbarium\\Dictionaries\\ru_RU.dic",
       L"C:\\ProgramData\\Verbarium\\Dictionaries\\ru_RU.dic"},
      {"a Cyrillic path", REG_SZ, L"C:\\Словари\\ru.dic", L"C:\\Словари\\ru.dic"},
      {"environment strings expanded", REG_EXPAND_SZ, L"%SystemDrive%\\lists\\ru.dic",
       std::wstring(drive) + L"\\lists\\ru.dic"},
      // ANSI would turn the character into another one, naming a list that is not there.
      {"a character outside the code page", REG_SZ, L"C:\\\u65e5\u672c\\ru.dic", L""},
      {"an empty text", REG_SZ, L"", L""},
      {"a number, not a text", REG_DWORD, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedValue value = c.type == REG_DWORD ? RecordedValue(REG_DWORD, &number, sizeof number)
                                              : RecordedValue(c.text, c.type);
    EXPECT_EQ(MainOf(CLSID_Orthavel2), c.second);
    EXPECT_EQ(MainOf(CLSID_Orthavel), L"");
  }
  {
    SCOPED_TRACE("a key without the value");
    RecordedValue key(REG_SZ, nullptr, 0);
    EXPECT_EQ(MainOf(CLSID_Orthavel2), L"");
  }
  SCOPED_TRACE("nothing recorded");
  EXPECT_EQ(MainOf(CLSID_Orthavel2), L"");
  EXPECT_EQ(MainOf(CLSID_Orthavel), L"");
}

TEST_F(InstalledListTest, SecondClassChecksTheRecordedListWithNoPathSet) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring list =
      std::wstring(temp) + L"vbinstalled_" + std::to_wstring(GetCurrentProcessId()) + L".dic";
  UniqueBstr path = Bstr(list.c_str()), word = Bstr(L"молоко"), other = Bstr(L"малако");
  {
    // The list made through an object of the first class, which names it.
    ComPtr<IOrthavel> maker = Make(CLSID_Orthavel);
    ASSERT_TRUE(maker);
    VARIANT_BOOL added = VARIANT_FALSE;
    ASSERT_EQ(maker->AddWordToCustDictionary(word.get(), path.get(), &added), S_OK);
    ASSERT_EQ(added, VARIANT_TRUE);
  }
  RecordedValue value(list);
  for (const CLSID* clsid : {&CLSID_Orthavel2, &CLSID_Orthavel}) {
    ComPtr<IOrthavel> object = Make(*clsid);
    ASSERT_TRUE(object);
    const bool second = IsEqualCLSID(*clsid, CLSID_Orthavel2);
    VARIANT_BOOL found = VARIANT_FALSE, missing = VARIANT_TRUE;
    EXPECT_EQ(object->CheckSpelling(word.get(), VARIANT_FALSE, VARIANT_FALSE, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, &found),
              S_OK);
    EXPECT_EQ(object->CheckSpelling(other.get(), VARIANT_FALSE, VARIANT_FALSE, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, &missing),
              S_OK);
    EXPECT_EQ(found, second ? VARIANT_TRUE : VARIANT_FALSE) << (second ? "second" : "first");
    EXPECT_EQ(missing, VARIANT_FALSE);
  }
  DeleteFileW(list.c_str());
}

}  // namespace
}  // namespace vb
