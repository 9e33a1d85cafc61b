// The registered server's second class as a client meets it: created by its ProgID, the first
// class's members through the derived interface, ranked suggestions on a small Russian list
// with a typo of each kind, and the check of texts whose positions are checked against the
// text, early-bound through the function tables and late-bound by name with the same answers.
#include <fstream>
#include <string>
#include <vector>

#include "com_test.h"
#include "verbarium_tlb.h"

namespace vb {
namespace {

// A fresh folder under the temporary folder for this test's word lists.
class Lists {
 public:
  Lists() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"vbcom2_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
            std::to_wstring(GetTickCount());
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~Lists() {
    for (const wchar_t* name : {L"main.dic", L"cust.dic", L"more.dic", L"notes.txt"})
      DeleteFileW(File(name).c_str());
    RemoveDirectoryW(path_.c_str());
  }
  std::wstring File(const wchar_t* name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

// The main list: a few everyday words, two of them one edit apart (код, кот).
const wchar_t* const kMainWords[] = {
    L"корова", L"молоко", L"серебряный", L"здравствуйте", L"пожалуйста",    L"очень", L"агентство",
    L"ёлка",   L"кот",    L"код",        L"город",        L"что",           L"то",    L"из",
    L"за",     L"Москва", L"apple",      L"don't",        L"mother-in-law", L"и"};

class SecondClassTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(L"Verbarium.Orthavel.2", &clsid), S_OK);
    ASSERT_TRUE(IsEqualCLSID(clsid, CLSID_Orthavel2));
    ASSERT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOrthavel2, early_.put_void()),
        S_OK);
    late_ = early_.query<IDispatch>();
    main_ = Bstr(lists_.File(L"main.dic").c_str());
    UniqueBstr cust = Bstr(lists_.File(L"cust.dic").c_str());
    ASSERT_EQ(early_->put_MainDictionary(main_.get()), S_OK);
    ASSERT_EQ(early_->put_CustomDictionary(cust.get()), S_OK);
    for (const wchar_t* word : kMainWords) Add(word, main_.get());
    Add(L"киви", nullptr);  // the custom list
  }
  void TearDown() override {
    late_.reset();
    early_.reset();
    ComTest::TearDown();
  }
  void Add(const wchar_t* word, BSTR list) {
    UniqueBstr w = Bstr(word);
    VARIANT_BOOL added = 0;
    ASSERT_EQ(early_->AddWordToCustDictionary(w.get(), list, &added), S_OK) << word;
  }

  // The suggestions early-bound, the array's bounds checked; the same late-bound.
  std::vector<std::wstring> SuggestEarly(const wchar_t* word, LONG max = 10, bool custom = true,
                                         BSTR main = nullptr) {
    UniqueBstr w = Bstr(word);
    UniqueVariant result;
    EXPECT_EQ(early_->Suggest(w.get(), max, custom ? VARIANT_TRUE : VARIANT_FALSE, main, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, result.put()),
              S_OK);
    return Words(result.get());
  }
  std::vector<std::wstring> SuggestLate(const wchar_t* word, LONG max = 10, bool custom = true) {
    OwnedVariant count;
    count.vt = VT_I4;
    count.lVal = max;
    Call call = InvokeByName(late_.get(), L"Suggest", {TextArg(word), count, BoolArg(custom)});
    EXPECT_EQ(call.hr, S_OK);
    return Words(call.result.get());
  }
  static std::vector<std::wstring> Words(const VARIANT& result) {
    std::vector<std::wstring> words;
    EXPECT_EQ(result.vt, VT_ARRAY | VT_VARIANT);
    if (result.vt != (VT_ARRAY | VT_VARIANT)) return words;
    SAFEARRAY* array = result.parray;
    EXPECT_EQ(SafeArrayGetDim(array), 1u);
    LONG lower = 1, upper = 0;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    EXPECT_EQ(lower, 0);
    for (LONG i = lower; i <= upper; ++i) {
      VARIANT item;
      VariantInit(&item);
      EXPECT_EQ(SafeArrayGetElement(array, &i, &item), S_OK);
      EXPECT_EQ(item.vt, VT_BSTR);
      words.push_back(item.vt == VT_BSTR ? Text(item.bstrVal) : L"?");
      VariantClear(&item);
    }
    return words;
  }

  // A text's misses as "word@start+length", each checked against the text as Mid takes it.
  std::vector<std::wstring> Misses(ITextMisses* misses, const std::wstring& text) {
    std::vector<std::wstring> found;
    LONG count = -1;
    EXPECT_EQ(misses->get_Count(&count), S_OK);
    for (LONG i = 1; i <= count; ++i) {
      ComPtr<ITextMiss> miss;
      EXPECT_EQ(misses->get_Item(i, miss.put()), S_OK);
      if (!miss) break;
      UniqueBstr word;
      LONG start = 0, length = 0;
      EXPECT_EQ(miss->get_Word(word.put()), S_OK);
      EXPECT_EQ(miss->get_Start(&start), S_OK);
      EXPECT_EQ(miss->get_Length(&length), S_OK);
      EXPECT_GE(start, 1);
      EXPECT_EQ(text.substr(start - 1, length), Text(word.get())) << start << "+" << length;
      found.push_back(Text(word.get()) + L"@" + std::to_wstring(start) + L"+" +
                      std::to_wstring(length));
    }
    return found;
  }
  ComPtr<ITextMisses> CheckEarly(const std::wstring& text, bool ignore_case = false,
                                 bool custom = true) {
    UniqueBstr t(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
    ComPtr<ITextMisses> misses;
    EXPECT_EQ(early_->CheckText(t.get(), ignore_case ? VARIANT_TRUE : VARIANT_FALSE,
                                custom ? VARIANT_TRUE : VARIANT_FALSE, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, misses.put()),
              S_OK);
    return misses;
  }

  Lists lists_;
  UniqueBstr main_;
  ComPtr<IOrthavel2> early_;
  ComPtr<IDispatch> late_;
};

TEST_F(SecondClassTest, TheObjectIsOneWithTheFirstClassesInterfaceAndAnswersItsMembers) {
  ComPtr<IOrthavel> first = early_.query<IOrthavel>();
  EXPECT_EQ(static_cast<IOrthavel*>(early_.get()), first.get());
  VARIANT_BOOL found = 0;
  UniqueBstr word = Bstr(L"Корова");
  ASSERT_EQ(first->CheckSpelling(word.get(), VARIANT_TRUE, VARIANT_FALSE, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, &found),
            S_OK);
  EXPECT_EQ(found, VARIANT_TRUE);
  UniqueBstr text;
  UniqueBstr query = Bstr(L"карова");
  ASSERT_EQ(first->GetSpellingSuggestions(query.get(), VARIANT_FALSE, VARIANT_FALSE, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, text.put()),
            S_OK);
  EXPECT_EQ(Text(text.get()), L"корова");  // the first class's positional answer

  // The first class does not offer the second interface.
  ComPtr<IOrthavel> plain;
  ASSERT_EQ(CoCreateInstance(CLSID_Orthavel, nullptr, CLSCTX_INPROC_SERVER, IID_IOrthavel,
                             plain.put_void()),
            S_OK);
  EXPECT_FALSE(plain.try_query<IOrthavel2>());
}

TEST_F(SecondClassTest, SuggestPutsTheIntendedWordFirstForATypoOfEachKind) {
  const struct {
    const char* kind;
    const wchar_t* typo;
    const wchar_t* intended;
  } cases[] = {
      {"a vowel for another", L"карова", L"корова"},
      {"a letter replaced", L"горож", L"город"},
      {"two neighbours swapped", L"моолко", L"молоко"},
      {"a letter left out", L"здраствуйте", L"здравствуйте"},
      {"a letter left out, long word", L"агенство", L"агентство"},
      {"a letter added", L"оччень", L"очень"},
      {"a letter doubled", L"серебрянный", L"серебряный"},
      {"е for ё", L"елка", L"ёлка"},
      {"two edits", L"пажалуста", L"пожалуйста"},
      {"capitalised", L"Карова", L"Корова"},
      {"all capitals", L"КАРОВА", L"КОРОВА"},
      {"a name stored capitalised", L"масква", L"Москва"},
      {"Latin", L"appel", L"apple"},
      {"the custom list", L"кивм", L"киви"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::vector<std::wstring> early = SuggestEarly(c.typo);
    ASSERT_FALSE(early.empty());
    EXPECT_EQ(early.front(), c.intended);
    EXPECT_EQ(SuggestLate(c.typo), early);
  }
}

TEST_F(SecondClassTest, SuggestAnswersTheEdgeCasesAsTheReferenceSays) {
  UniqueBstr cust_only = Bstr(lists_.File(L"cust.dic").c_str());
  const struct {
    const char* what;
    const wchar_t* word;
    LONG max;
    bool custom;
    std::vector<std::wstring> expected;
  } cases[] = {
      {"a word found as written comes first", L"код", 10, true, {L"код", L"кот"}},
      {"MaxCount caps the answer", L"код", 1, true, {L"код"}},
      {"MaxCount 0", L"код", 0, true, {}},
      {"a negative MaxCount", L"код", -3, true, {}},
      {"an empty word", L"", 10, true, {}},
      {"nothing near", L"щщщщщщщщ", 10, true, {}},
      {"without the custom list", L"кивм", 10, false, {}},
      {"longer than 26 characters", L"здравствуйтездравствуйтеаа", 10, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SuggestEarly(c.word, c.max, c.custom), c.expected);
    EXPECT_EQ(SuggestLate(c.word, c.max, c.custom), c.expected);
  }
  // Slot 1 falls back to CustomDictionary only when no main list is named.
  EXPECT_EQ(SuggestEarly(L"кивм", 10, true, main_.get()), std::vector<std::wstring>{});
  // Omitted optional arguments take their defaults: ten words, the custom list.
  Call call = InvokeByName(late_.get(), L"Suggest", {TextArg(L"кивм")});
  ASSERT_EQ(call.hr, S_OK);
  EXPECT_EQ(Words(call.result.get()), std::vector<std::wstring>{L"киви"});
}

TEST_F(SecondClassTest, CheckTextReportsTheWordsNotFoundWhereMidFindsThem) {
  const struct {
    const char* what;
    std::wstring text;
    bool ignore_case;
    std::vector<std::wstring> expected;
  } cases[] = {
      {"hyphens: whole or by parts",
       L"что-то из-за кот-код город-корова-мулоко",
       false,
       {L"город-корова-мулоко@22+19"}},
      {"apostrophes and a hyphenated Latin word",
       L"don't dont mother-in-law",
       false,
       {L"dont@7+4"}},
      {"digits", L"1990 1990-и 12ab кот5", false, {L"12ab@13+4", L"кот5@18+4"}},
      {"capitals", L"Корова, Ёлка, КОрова", false, {L"Ёлка@9+4", L"КОрова@15+6"}},
      {"all capitals", L"МОСКВА КОРОВА ЁЛКА КАРОВА", false, {L"КАРОВА@20+6"}},
      {"ignoring the case of Latin letters", L"APPLE Apple aPPle", true, {}},
      {"Latin case kept", L"APPLE Apple aPPle", false, {L"aPPle@13+5"}},
      {"ё and е differ", L"ёлка елка", false, {L"елка@6+4"}},
      {"outside the code page", L"café apple naïve", false, {L"café@1+4", L"naïve@12+5"}},
      {"a character outside the plane splits and counts two",
       L"\U0001F600кот\U0001F600карова",
       false,
       {L"карова@8+6"}},
      {"the custom list", L"киви кивм", false, {L"кивм@6+4"}},
      {"nothing", L"", false, {}},
      {"separators only", L" ,.-' ", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ComPtr<ITextMisses> early = CheckEarly(c.text, c.ignore_case);
    ASSERT_TRUE(early);
    EXPECT_EQ(Misses(early.get(), c.text), c.expected);

    // Late-bound, walked through the enumerator as For Each does.
    OwnedVariant text;
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocStringLen(c.text.data(), static_cast<UINT>(c.text.size()));
    Call call = InvokeByName(late_.get(), L"CheckText", {text, BoolArg(c.ignore_case)});
    ASSERT_EQ(call.hr, S_OK);
    ASSERT_EQ(call.result.get().vt, VT_DISPATCH);
    IDispatch* late = call.result.get().pdispVal;
    Call count = InvokeByName(late, L"Count", {}, DISPATCH_PROPERTYGET);
    ASSERT_EQ(count.hr, S_OK);
    EXPECT_EQ(count.result.get().lVal, static_cast<LONG>(c.expected.size()));
    UniqueVariant walk;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ASSERT_EQ(late->Invoke(DISPID_NEWENUM, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                           &none, walk.put(), nullptr, nullptr),
              S_OK);
    ASSERT_EQ(walk.get().vt, VT_UNKNOWN);
    ComPtr<IEnumVARIANT> items;
    ASSERT_EQ(walk.get().punkVal->QueryInterface(IID_IEnumVARIANT, items.put_void()), S_OK);
    std::vector<std::wstring> words;
    VARIANT item;
    VariantInit(&item);
    while (items->Next(1, &item, nullptr) == S_OK) {
      EXPECT_EQ(item.vt, VT_DISPATCH);
      Call word = InvokeByName(item.pdispVal, L"Word", {}, DISPATCH_PROPERTYGET);
      Call start = InvokeByName(item.pdispVal, L"Start", {}, DISPATCH_PROPERTYGET);
      Call length = InvokeByName(item.pdispVal, L"Length", {}, DISPATCH_PROPERTYGET);
      words.push_back(Text(word.result.get().bstrVal) + L"@" +
                      std::to_wstring(start.result.get().lVal) + L"+" +
                      std::to_wstring(length.result.get().lVal));
      VariantClear(&item);
    }
    EXPECT_EQ(words, c.expected);
  }
}

TEST_F(SecondClassTest, CheckTextTakesTheListsAsCheckSpellingDoes) {
  const std::wstring text = L"киви кот";
  UniqueBstr t = Bstr(text.c_str());
  UniqueBstr cust = Bstr(lists_.File(L"cust.dic").c_str());
  UniqueBstr empty = Bstr(L"");
  const struct {
    const char* what;
    VARIANT_BOOL custom;
    BSTR main, slot1, slot2;
    std::vector<std::wstring> expected;
  } cases[] = {
      {"slot 1 is CustomDictionary", VARIANT_TRUE, nullptr, nullptr, nullptr, {}},
      {"no custom lists", VARIANT_FALSE, nullptr, nullptr, nullptr, {L"киви@1+4"}},
      {"a main list named: no fallback",
       VARIANT_TRUE,
       main_.get(),
       nullptr,
       nullptr,
       {L"киви@1+4"}},
      {"the walk ends at an empty slot",
       VARIANT_TRUE,
       main_.get(),
       empty.get(),
       cust.get(),
       {L"киви@1+4"}},
      {"slot 1 named", VARIANT_TRUE, main_.get(), cust.get(), nullptr, {}},
      {"the main list is the custom one",
       VARIANT_FALSE,
       cust.get(),
       nullptr,
       nullptr,
       {L"кот@6+3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ComPtr<ITextMisses> misses;
    ASSERT_EQ(early_->CheckText(t.get(), VARIANT_FALSE, c.custom, c.main, c.slot1, c.slot2, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                misses.put()),
              S_OK);
    EXPECT_EQ(Misses(misses.get(), text), c.expected);
  }
}

// Reads the thread's error information: source, description and interface.
struct Error {
  std::wstring source, description;
  GUID iid{};
};
Error TakeError() {
  Error error;
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return error;
  UniqueBstr source, description;
  info->GetSource(source.put());
  info->GetDescription(description.put());
  info->GetGUID(&error.iid);
  error.source = Text(source.get());
  error.description = Text(description.get());
  return error;
}

TEST_F(SecondClassTest, TheAnswerOfCheckTextEnumeratesAndRefusesBadIndexes) {
  const std::wstring text = L"карова мулоко гарод";
  ComPtr<ITextMisses> misses = CheckEarly(text);
  ASSERT_TRUE(misses);

  // Item outside 1..Count, and null results.
  for (LONG index : {0L, 4L, -1L}) {
    SCOPED_TRACE(index);
    SetErrorInfo(0, nullptr);
    ITextMiss* miss = reinterpret_cast<ITextMiss*>(1);
    EXPECT_EQ(misses->get_Item(index, &miss), E_UNEXPECTED);
    EXPECT_EQ(miss, nullptr);
    const Error error = TakeError();
    EXPECT_EQ(error.source, L"Verbarium.Orthavel.2");
    EXPECT_EQ(error.description, L"Index out of range");
    EXPECT_TRUE(IsEqualIID(error.iid, IID_ITextMisses));
  }
  EXPECT_EQ(misses->get_Count(nullptr), E_UNEXPECTED);
  EXPECT_EQ(TakeError().description, L"Invalid pointer to the result");
  EXPECT_EQ(misses->get_Item(1, nullptr), E_UNEXPECTED);
  EXPECT_EQ(misses->get__NewEnum(nullptr), E_UNEXPECTED);
  Call late = InvokeByName(misses.get(), L"Item", {TextArg(L"9")});
  EXPECT_EQ(late.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(late.source, L"Verbarium.Orthavel.2");
  EXPECT_EQ(late.description, L"Index out of range");

  // The enumerator: batches, skipping, starting over and a copy that goes on from its place.
  ComPtr<IUnknown> unknown;
  ASSERT_EQ(misses->get__NewEnum(unknown.put()), S_OK);
  ComPtr<IEnumVARIANT> items = unknown.query<IEnumVARIANT>();
  VARIANT batch[4];
  for (VARIANT& v : batch) VariantInit(&v);
  ULONG fetched = 99;
  EXPECT_EQ(items->Next(2, batch, &fetched), S_OK);
  EXPECT_EQ(fetched, 2u);
  ComPtr<IEnumVARIANT> copy;
  ASSERT_EQ(items->Clone(copy.put()), S_OK);
  EXPECT_EQ(items->Next(4, batch + 2, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 1u);
  std::vector<std::wstring> words;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(batch[i].vt, VT_DISPATCH);
    ComPtr<ITextMiss> miss;
    ASSERT_EQ(batch[i].pdispVal->QueryInterface(IID_ITextMiss, miss.put_void()), S_OK);
    UniqueBstr word;
    ASSERT_EQ(miss->get_Word(word.put()), S_OK);
    words.push_back(Text(word.get()));
    VariantClear(&batch[i]);
  }
  EXPECT_EQ(words, (std::vector<std::wstring>{L"карова", L"мулоко", L"гарод"}));
  EXPECT_EQ(items->Next(1, batch, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(copy->Next(1, batch, nullptr), S_OK);  // the copy goes on at the third
  VariantClear(&batch[0]);
  EXPECT_EQ(copy->Next(1, batch, nullptr), S_FALSE);
  EXPECT_EQ(items->Reset(), S_OK);
  EXPECT_EQ(items->Skip(2), S_OK);
  EXPECT_EQ(items->Skip(2), S_FALSE);
  EXPECT_EQ(items->Reset(), S_OK);
  EXPECT_EQ(items->Next(2, batch, nullptr), E_POINTER);  // two need a count
  EXPECT_EQ(items->Next(1, batch, nullptr), S_OK);
  VariantClear(&batch[0]);

  // The answer and its items support error information for their own interfaces.
  ComPtr<ISupportErrorInfo> support = misses.query<ISupportErrorInfo>();
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_ITextMisses), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IOrthavel2), S_FALSE);
}

// The default member with a bad index, called through DISPID_VALUE as a property, as a
// method or as both (what script hosts send), fails as Item does; what it leaves in the result
// fails the same way again, for the hosts that go on with it. A good index through DISPID_VALUE
// as a method alone gives the item.
TEST_F(SecondClassTest, TheDefaultMemberFailsAsItemDoes) {
  ComPtr<ITextMisses> misses = CheckEarly(L"карова мулоко гарод");
  ASSERT_TRUE(misses);
  IDispatch* late = misses.get();
  const auto expect_index_error = [](HRESULT hr, const EXCEPINFO& info) {
    EXPECT_EQ(hr, DISP_E_EXCEPTION);
    EXPECT_EQ(info.scode, E_UNEXPECTED);
    EXPECT_EQ(Text(info.bstrSource), L"Verbarium.Orthavel.2");
    EXPECT_EQ(Text(info.bstrDescription), L"Index out of range");
  };
  for (WORD flags : {WORD{DISPATCH_PROPERTYGET}, WORD{DISPATCH_METHOD},
                     WORD{DISPATCH_METHOD | DISPATCH_PROPERTYGET}}) {
    for (LONG index : {0L, 4L, -1L}) {
      SCOPED_TRACE(testing::Message() << "flags " << flags << ", index " << index);
      OwnedVariant arg;
      arg.vt = VT_I4;
      arg.lVal = index;
      DISPPARAMS params{&arg, nullptr, 1, 0};
      EXCEPINFO info{};
      UniqueVariant result;
      const HRESULT hr =
          late->Invoke(DISPID_VALUE, IID_NULL, 0, flags, &params, result.put(), &info, nullptr);
      expect_index_error(hr, info);
      SysFreeString(info.bstrSource);
      SysFreeString(info.bstrDescription);
      SysFreeString(info.bstrHelpFile);
      if (result.get().vt == VT_DISPATCH && result.get().pdispVal) {
        IDispatch* left = result.get().pdispVal;
        DISPID word = DISPID_UNKNOWN;
        LPOLESTR names[] = {const_cast<LPOLESTR>(L"Word")};
        EXPECT_EQ(left->GetIDsOfNames(IID_NULL, names, 1, 0, &word), S_OK);
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        EXCEPINFO again{};
        UniqueVariant nothing;
        expect_index_error(left->Invoke(word, IID_NULL, 0, DISPATCH_PROPERTYGET, &none,
                                        nothing.put(), &again, nullptr),
                           again);
        EXPECT_EQ(nothing.get().vt, VT_EMPTY);
        SysFreeString(again.bstrSource);
        SysFreeString(again.bstrDescription);
        SysFreeString(again.bstrHelpFile);
      } else {
        EXPECT_EQ(result.get().vt, VT_EMPTY);
      }
      OwnedVariant count;
      count.vt = VT_I4;
      count.lVal = index;
      Call item = InvokeByName(late, L"Item", {count}, flags);
      EXPECT_EQ(item.hr, DISP_E_EXCEPTION);
      EXPECT_EQ(item.description, L"Index out of range");
    }
  }
  OwnedVariant one;
  one.vt = VT_I4;
  one.lVal = 1;
  DISPPARAMS params{&one, nullptr, 1, 0};
  UniqueVariant item;
  ASSERT_EQ(late->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_METHOD, &params, item.put(), nullptr,
                         nullptr),
            S_OK);
  ASSERT_EQ(item.get().vt, VT_DISPATCH);
  Call word = InvokeByName(item.get().pdispVal, L"Word", {}, DISPATCH_PROPERTYGET);
  EXPECT_EQ(Text(word.result.get().bstrVal), L"карова");
}

// Suggest and CheckText say when a list they consult cannot serve them: the file error's code
// as the HRESULT (and as the exception's code late-bound), a description that names the list;
// the members shared with the first class keep its answers over the same lists.
TEST_F(SecondClassTest, SuggestAndCheckTextFailWhenAListCannotServeThem) {
  const std::wstring notes = lists_.File(L"notes.txt");
  std::ofstream(notes.c_str()) << "These are notes, not a list of words.";
  const std::wstring none = lists_.File(L"none.dic");
  const std::wstring later = lists_.File(L"more.dic");  // not made
  const std::wstring main = Text(main_.get());
  const struct {
    const char* what;
    std::wstring main, custom;
    HRESULT hr;
    std::wstring description;
  } cases[] = {
      {"no main list", L"", L"", HRESULT(0x80070003),
       L"No main list: MainDictionary is empty and PathMainDict is not given"},
      {"a missing main list", none, L"", HRESULT(0x80070002),
       L"Main list " + none + L": File not found"},
      {"a text as the main list", notes, L"", HRESULT(0x8007000D),
       L"Main list " + notes + L": not a word list (size 37 bytes is not a multiple of 25)"},
      {"a text as the custom list", main, notes, HRESULT(0x8007000D),
       L"Custom list 1 " + notes + L": not a word list (size 37 bytes is not a multiple of 25)"},
      {"a custom list not made yet", main, later, S_OK, L""},
  };
  UniqueBstr word = Bstr(L"карова");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UniqueBstr path = Bstr(c.main.c_str()), custom = Bstr(c.custom.c_str());
    ASSERT_EQ(early_->put_MainDictionary(path.get()), S_OK);
    ASSERT_EQ(early_->put_CustomDictionary(custom.get()), S_OK);
    SetErrorInfo(0, nullptr);
    UniqueVariant offered;
    EXPECT_EQ(
        early_->Suggest(word.get(), 10, VARIANT_TRUE, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, offered.put()),
        c.hr);
    if (c.hr != S_OK) {
      EXPECT_EQ(offered.get().vt, VT_EMPTY);
      const Error error = TakeError();
      EXPECT_EQ(error.source, L"Verbarium.Orthavel.2");
      EXPECT_EQ(error.description, c.description);
      EXPECT_TRUE(IsEqualIID(error.iid, IID_IOrthavel2));
    }
    ITextMisses* found = reinterpret_cast<ITextMisses*>(1);
    EXPECT_EQ(early_->CheckText(word.get(), VARIANT_FALSE, VARIANT_TRUE, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, &found),
              c.hr);
    if (c.hr != S_OK) {
      EXPECT_EQ(found, nullptr);
      EXPECT_EQ(TakeError().description, c.description);
    } else if (found) {
      found->Release();
    }
    Call late = InvokeByName(late_.get(), L"CheckText", {TextArg(L"карова")});
    EXPECT_EQ(late.hr, c.hr == S_OK ? S_OK : DISP_E_EXCEPTION);
    EXPECT_EQ(late.scode, c.hr == S_OK ? 0 : c.hr);
    EXPECT_EQ(late.description, c.description);
    // The shared members: a list that cannot be opened holds no words, as for the first class.
    Call check = InvokeByName(late_.get(), L"CheckSpelling", {TextArg(L"корова")});
    EXPECT_EQ(check.hr, S_OK);
    Call positional = InvokeByName(late_.get(), L"GetSpellingSuggestions", {TextArg(L"карова")});
    EXPECT_EQ(positional.hr, S_OK);
  }
}

TEST_F(SecondClassTest, NullResultsAndFailuresCarryTheSecondClassesError) {
  UniqueBstr word = Bstr(L"карова");
  SetErrorInfo(0, nullptr);
  EXPECT_EQ(early_->Suggest(word.get(), 10, VARIANT_TRUE, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            E_UNEXPECTED);
  Error error = TakeError();
  EXPECT_EQ(error.source, L"Verbarium.Orthavel.2");
  EXPECT_EQ(error.description, L"Invalid pointer to the result");
  EXPECT_TRUE(IsEqualIID(error.iid, IID_IOrthavel2));
  EXPECT_EQ(
      early_->CheckText(word.get(), VARIANT_FALSE, VARIANT_TRUE, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
      E_UNEXPECTED);
  EXPECT_EQ(TakeError().description, L"Invalid pointer to the result");
}

}  // namespace
}  // namespace vb
