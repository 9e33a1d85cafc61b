// The registered server as a client meets it: created through the runtime by class and by
// ProgID, called early-bound through the IOrthavel function table and late-bound by name, with
// the same answers both ways; the cases every object answers alike (dispatch_cases.h) run on
// the objects of both classes.
#include <algorithm>
#include <string>
#include <vector>

#include "com_test.h"
#include "dispatch_cases.h"
#include "verbarium_tlb.h"

namespace vb {
namespace {

// A fresh folder under the temporary folder for this test's word lists.
class Folder {
 public:
  Folder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"vbcom" + std::to_wstring(GetCurrentProcessId()) + L"_" +
            std::to_wstring(GetTickCount());
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~Folder() {
    for (const wchar_t* name : {L"main.dic", L"cust.dic", L"late.dic"})
      DeleteFileW((path_ + L"\\" + name).c_str());
    RemoveDirectoryW(path_.c_str());
  }
  std::wstring File(const wchar_t* name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

// The registered server, created through the runtime.
struct RuntimeLayer : SpellingObjectFailure {
  void SetUp() {}
  void TearDown() {}
  ComPtr<IDispatch> Create() {
    ComPtr<IDispatch> object;
    EXPECT_EQ(CoCreateInstance(CLSID_Orthavel, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               object.put_void()),
              S_OK);
    return object;
  }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Registered, DispatchCases, RuntimeLayer);

// The registered server's second class, created through the runtime.
struct SecondClassLayer : SpellingObjectFailure {
  using Class = SecondClass;
  void SetUp() {}
  void TearDown() {}
  ComPtr<IDispatch> Create() {
    ComPtr<IDispatch> object;
    EXPECT_EQ(CoCreateInstance(CLSID_Orthavel2, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               object.put_void()),
              S_OK);
    return object;
  }
};
INSTANTIATE_TYPED_TEST_SUITE_P(RegisteredSecond, DispatchCases, SecondClassLayer);

class ClientTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    ASSERT_EQ(CoCreateInstance(CLSID_Orthavel, nullptr, CLSCTX_INPROC_SERVER, IID_IOrthavel,
                               early_.put_void()),
              S_OK);
    late_ = early_.try_query<IDispatch>();
    ASSERT_TRUE(late_);
  }
  void TearDown() override {
    late_.reset();
    early_.reset();
    ComTest::TearDown();
  }
  bool CheckEarly(const wchar_t* word) {
    UniqueBstr w = Bstr(word);
    VARIANT_BOOL value = 0;
    EXPECT_EQ(early_->CheckSpelling(w.get(), VARIANT_TRUE, VARIANT_FALSE, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, &value),
              S_OK);
    return value == VARIANT_TRUE;
  }
  bool CheckLate(const wchar_t* word) {
    Call call = InvokeByName(late_.get(), L"CheckSpelling", {TextArg(word)});
    EXPECT_EQ(call.hr, S_OK);
    EXPECT_EQ(call.result.get().vt, VT_BOOL);
    return call.result.get().boolVal == VARIANT_TRUE;
  }

  ComPtr<IOrthavel> early_;
  ComPtr<IDispatch> late_;
  Folder folder_;
};

TEST_F(ClientTest, ProgIdLeadsToTheClassAndTheObjectOffersNoFactory) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(L"Verbarium.Orthavel", &clsid), S_OK);
  EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_Orthavel));
  ComPtr<IDispatch> by_prog_id;
  EXPECT_EQ(
      CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, by_prog_id.put_void()),
      S_OK);
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory, &none),
            E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
}

TEST_F(ClientTest, EarlyAndLateBindingGiveTheSameAnswers) {
  // Paths written early-bound are read late-bound, and the other way round.
  UniqueBstr main = Bstr(folder_.File(L"main.dic").c_str());
  ASSERT_EQ(early_->put_MainDictionary(main.get()), S_OK);
  Call read = InvokeByName(late_.get(), L"MainDictionary", {}, DISPATCH_PROPERTYGET);
  ASSERT_EQ(read.hr, S_OK);
  EXPECT_EQ(Text(read.result.get().bstrVal), folder_.File(L"main.dic"));
  const std::wstring cust = folder_.File(L"cust.dic");
  ASSERT_EQ(
      InvokeByName(late_.get(), L"CustomDictionary", {TextArg(cust.c_str())}, DISPATCH_PROPERTYPUT)
          .hr,
      S_OK);
  UniqueBstr cust_read;
  ASSERT_EQ(early_->get_CustomDictionary(cust_read.put()), S_OK);
  EXPECT_EQ(Text(cust_read.get()), cust);

  // Words added one way are found both ways.
  UniqueBstr apple = Bstr(L"apple");
  VARIANT_BOOL added = 0;
  ASSERT_EQ(early_->AddWordToCustDictionary(apple.get(), main.get(), &added), S_OK);
  EXPECT_EQ(added, VARIANT_TRUE);
  Call add = InvokeByName(late_.get(), L"AddWordToCustDictionary", {TextArg(L"applf")});
  ASSERT_EQ(add.hr, S_OK);
  EXPECT_EQ(add.result.get().boolVal, VARIANT_TRUE);

  for (const wchar_t* word : {L"apple", L"Apple", L"applf", L"apply", L""}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(CheckEarly(word), CheckLate(word));
  }
  EXPECT_TRUE(CheckEarly(L"Apple"));
  EXPECT_FALSE(CheckLate(L"apply"));

  UniqueBstr query = Bstr(L"applx");
  UniqueBstr early_text;
  ASSERT_EQ(early_->GetSpellingSuggestions(query.get(), VARIANT_TRUE, VARIANT_FALSE, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, early_text.put()),
            S_OK);
  Call late_text = InvokeByName(late_.get(), L"GetSpellingSuggestions", {TextArg(L"applx")});
  ASSERT_EQ(late_text.hr, S_OK);
  EXPECT_EQ(Text(late_text.result.get().bstrVal), Text(early_text.get()));
  EXPECT_EQ(Text(early_text.get()), L"apple, applf");
}

TEST_F(ClientTest, TheServerScansALargeListInPartsWithTheTextOfOneReader) {
  // The numbers 0 to 199999 in byte order: enough records for the server to read and score the
  // list on several threads at once.
  std::vector<std::string> words;
  for (int i = 0; i < 200000; ++i) words.push_back(std::to_string(i));
  std::sort(words.begin(), words.end());
  std::string bytes;
  for (const std::string& word : words) {
    char record[25] = {static_cast<char>(word.size())};
    word.copy(record + 1, word.size());
    bytes.append(record, sizeof record);
  }
  const std::wstring path = folder_.File(L"main.dic");
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  CloseHandle(file);

  // Without custom lists the text is the list's qualifying words in file order: 12345 and the
  // six-digit numbers that differ from the query in one place.
  const std::string query = "123456";
  std::wstring expected;
  for (const std::string& word : words) {
    size_t matches = 0;
    for (size_t i = 0; i < word.size() && i < query.size(); ++i) matches += word[i] == query[i];
    if (word == query || matches * 100 / std::max(word.size(), query.size()) <= 70) continue;
    if (!expected.empty()) expected += L", ";
    expected += std::wstring(word.begin(), word.end());
  }
  UniqueBstr q = Bstr(L"123456"), main = Bstr(path.c_str()), text;
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(early_->GetSpellingSuggestions(q.get(), VARIANT_FALSE, VARIANT_FALSE, main.get(),
                                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, text.put()),
              S_OK);
    EXPECT_EQ(Text(text.get()), expected);
  }
}

}  // namespace
}  // namespace vb
