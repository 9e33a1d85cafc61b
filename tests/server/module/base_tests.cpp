// The automation object on its own: AutomationObject over a recording class, served by the
// module's load path and class factory from this program's own type-library resource. Checks
// identity, counting, aggregation, creation failures and the type-library-driven dispatch
// (defaults of omitted arguments included) independently of the spelling object.
#include <string>

#include "class_factory.h"
#include "class_types.h"
#include "com_object.h"
#include "com_test.h"
#include "dispatch_cases.h"
#include "server_module.h"
#include "status.h"
#include "verbarium_tlb.h"

namespace vb {
namespace {

// What the last call of a Recorder received.
struct Seen {
  std::wstring member;
  std::wstring texts;  // every text argument, each followed by '|'
  std::vector<VARIANT_BOOL> flags;
};
Seen g_seen;
bool g_fail_creation = false;
bool g_fail_with_bad_alloc = false;

class Recorder : public IOrthavel {
 public:
  HRESULT STDMETHODCALLTYPE GlueDictionaries(BSTR cust, BSTR main,
                                             VARIANT_BOOL* value) noexcept override {
    Note(L"Glue", {cust, main}, {});
    *value = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DeleteWordFromDictionary(BSTR word, VARIANT_BOOL del_cust,
                                                     VARIANT_BOOL ignore, BSTR main, BSTR cust,
                                                     VARIANT_BOOL* value) noexcept override {
    Note(L"Delete", {word, main, cust}, {del_cust, ignore});
    *value = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddWordToCustDictionary(BSTR word, BSTR path,
                                                    VARIANT_BOOL* value) noexcept override {
    Note(L"Add", {word, path}, {});
    *value = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSpellingSuggestions(BSTR word, VARIANT_BOOL use, VARIANT_BOOL ignore,
                                                   BSTR main, BSTR c1, BSTR c2, BSTR c3, BSTR c4,
                                                   BSTR c5, BSTR c6, BSTR c7, BSTR c8, BSTR c9,
                                                   BSTR c10, BSTR* value) noexcept override {
    Note(L"Suggest", {word, main, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10}, {use, ignore});
    *value = SysAllocString(L"a, b");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CheckSpelling(BSTR word, VARIANT_BOOL use, VARIANT_BOOL ignore,
                                          BSTR main, BSTR c1, BSTR c2, BSTR c3, BSTR c4, BSTR c5,
                                          BSTR c6, BSTR c7, BSTR c8, BSTR c9, BSTR c10,
                                          VARIANT_BOOL* value) noexcept override {
    Note(L"Check", {word, main, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10}, {use, ignore});
    if (Text(word) == L"fail") {
      SetErrorMessage(L"Invalid filename");
      return E_UNEXPECTED;
    }
    *value = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_MainDictionary(BSTR* value) noexcept override {
    *value = main_.empty() ? nullptr : SysAllocString(main_.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_MainDictionary(BSTR value) noexcept override {
    main_ = Text(value);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_CustomDictionary(BSTR* value) noexcept override {
    *value = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_CustomDictionary(BSTR) noexcept override { return S_OK; }

 private:
  static void Note(const wchar_t* member, std::initializer_list<BSTR> texts,
                   std::initializer_list<VARIANT_BOOL> flags) {
    g_seen = Seen{member, L"", flags};
    for (BSTR text : texts) g_seen.texts += Text(text) + L"|";
  }
  static void SetErrorMessage(const wchar_t* description) {
    ComPtr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(create.put()))) return;
    create->SetGUID(IID_IOrthavel);
    create->SetSource(const_cast<LPOLESTR>(L"Verbarium.Orthavel"));
    create->SetDescription(const_cast<LPOLESTR>(description));
    ComPtr<IErrorInfo> info;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, info.put_void())))
      SetErrorInfo(0, info.get());
  }
  std::wstring main_;
};

using RecorderObject = AutomationObject<Recorder, IID_IOrthavel>;

ObjectCore* MakeRecorder() {
  if (g_fail_with_bad_alloc) throw std::bad_alloc();
  if (g_fail_creation) throw Failure("Cannot build");
  return new RecorderObject;
}
const ObjectClass kRecorders = {&MakeRecorder, &RecorderObject::Implements};

std::wstring g_reported;
void Report(const std::wstring& text) { g_reported += text + L"\n"; }

// The recorder served by the module's load path from this program's type-library resource.
struct RecorderLayer {
  static constexpr bool kRecordsCalls = true;
  void SetUp() {
    ASSERT_TRUE(LoadServer(GetModuleHandleW(nullptr), kOrthavelClass, kRecorders));
    module = CurrentModule();
    factory = module->factory();
    ASSERT_NE(factory, nullptr);
    factory->set_error_reporter(&Report);
    g_reported.clear();
    g_fail_creation = g_fail_with_bad_alloc = false;
  }
  void TearDown() { UnloadServer(); }
  // A new object asked for `iid`.
  template <class I>
  ComPtr<I> Create(REFIID iid) {
    ComPtr<I> object;
    EXPECT_EQ(factory->CreateInstance(nullptr, iid, object.put_void()), S_OK);
    return object;
  }
  ComPtr<IDispatch> Create() { return Create<IDispatch>(IID_IDispatch); }
  // The recorder fails its check of the word "fail".
  void PrepareFailure(IOrthavel*) {}
  HRESULT FailEarly(IOrthavel* object) {
    UniqueBstr word = Bstr(L"fail");
    VARIANT_BOOL value = 0;
    return object->CheckSpelling(word.get(), VARIANT_TRUE, VARIANT_FALSE, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, &value);
  }
  Call FailLate(IDispatch* object) {
    return InvokeByName(object, L"CheckSpelling", {TextArg(L"fail")});
  }
  static void ForgetCalls() { g_seen = Seen{}; }
  static std::wstring LastMember() { return g_seen.member; }

  ServerModule* module = nullptr;
  ClassFactory* factory = nullptr;
};
INSTANTIATE_TYPED_TEST_SUITE_P(Recorder, DispatchCases, RecorderLayer);

class BaseTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    layer_.SetUp();
    module_ = layer_.module;
    factory_ = layer_.factory;
  }
  void TearDown() override {
    layer_.TearDown();
    ComTest::TearDown();
  }
  template <class I>
  ComPtr<I> Create(REFIID iid) {
    return layer_.Create<I>(iid);
  }

  RecorderLayer layer_;
  ServerModule* module_ = nullptr;
  ClassFactory* factory_ = nullptr;
};

// The class table's names are those of the type library the module loaded: the ProgID is the
// library's name and the coclass's, the description the coclass's help string.
TEST_F(BaseTest, TheClassTableAgreesWithTheTypeLibrary) {
  const ClassTypes& types = *module_->types();
  EXPECT_TRUE(IsEqualIID(types.dispatch_iid, IID_IOrthavel));
  UniqueBstr name, doc;
  ASSERT_EQ(types.coclass->GetDocumentation(MEMBERID_NIL, name.put(), doc.put(), nullptr, nullptr),
            S_OK);
  EXPECT_EQ(Text(name.get()), L"Orthavel");
  EXPECT_EQ(Text(doc.get()), L"Orthavel Object");
  EXPECT_EQ(std::wstring(module_->table().description), Text(doc.get()));
  ITypeLib* lib = nullptr;
  ASSERT_EQ(module_->TypeLib(&lib), S_OK);
  UniqueBstr library;
  ASSERT_EQ(lib->GetDocumentation(MEMBERID_NIL, library.put(), nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(std::wstring(module_->table().prog_id), Text(library.get()) + L"." + Text(name.get()));
  EXPECT_EQ(std::wstring(module_->table().prog_id), L"Verbarium.Orthavel");
  TLIBATTR* attr = nullptr;
  ASSERT_EQ(lib->GetLibAttr(&attr), S_OK);
  EXPECT_TRUE(IsEqualGUID(attr->guid, module_->table().libid));
  lib->ReleaseTLibAttr(attr);
  EXPECT_TRUE(IsEqualCLSID(module_->table().clsid, CLSID_Orthavel));
}

TEST_F(BaseTest, AnObjectIsCountedOnceWhileAnyOfItsReferencesLives) {
  ComPtr<IOrthavel> object = Create<IOrthavel>(IID_IOrthavel);
  ASSERT_TRUE(object);
  EXPECT_EQ(module_->objects(), 1);
  std::vector<ComPtr<IUnknown>> held;
  for (const auto& entry : RecorderObject::kInterfaces) {
    ComPtr<IUnknown> other;
    ASSERT_EQ(object->QueryInterface(*entry.iid, other.put_void()), S_OK);
    held.push_back(other);  // a copy: one more reference
    held.push_back(std::move(other));
  }
  EXPECT_EQ(module_->objects(), 1);
  object.reset();
  held.pop_back();
  EXPECT_EQ(module_->objects(), 1);  // the other references keep it
  held.clear();
  EXPECT_EQ(module_->objects(), 0);
}

TEST_F(BaseTest, AnObjectOutsideTheFactoryIsNotCountedAndHasNoTypeInformation) {
  {
    RecorderObject local;
    EXPECT_EQ(module_->objects(), 0);
    UINT count = 0;
    EXPECT_EQ(local.GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(1);
    EXPECT_EQ(local.GetTypeInfo(0, 0, &info), E_UNEXPECTED);
    EXPECT_EQ(info, nullptr);
    VARIANT_BOOL value = 0;
    EXPECT_EQ(local.GlueDictionaries(nullptr, nullptr, &value), S_OK);
  }
  EXPECT_EQ(module_->objects(), 0);
}

TEST_F(BaseTest, FailedConstructionIsReportedAndCountsNothing) {
  struct Case {
    bool bad_alloc;
    const wchar_t* shown;
  } cases[] = {{false, L"Cannot build.\n"}, {true, L"Out of memory.\n"}};
  for (const Case& c : cases) {
    g_reported.clear();
    g_fail_creation = !c.bad_alloc;
    g_fail_with_bad_alloc = c.bad_alloc;
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory_->CreateInstance(nullptr, IID_IUnknown, &out), E_UNEXPECTED);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(g_reported, c.shown);
    EXPECT_EQ(module_->objects(), 0);
  }
}

TEST(LoadServer, AFailedSetUpLeavesNoModuleBehind) {
  const ClassTable no_such_class = {IID_IClassFactory, LIBID_Verbarium, kOrthavelClass.prog_id,
                                    kOrthavelClass.description};
  struct Case {
    HMODULE file;  // whose type-library resource is read
    const ClassTable* table;
  } cases[] = {{GetModuleHandleW(L"kernel32.dll"), &kOrthavelClass},  // no type library
               {GetModuleHandleW(nullptr), &no_such_class}};          // no such coclass
  for (const Case& c : cases) {
    EXPECT_FALSE(LoadServer(c.file, *c.table, kRecorders));
    EXPECT_EQ(CurrentModule(), nullptr);
  }
}

// First use sets the module up from what was recorded at attach; a set-up that failed (here: a
// module without a type library) answers the type library's error, keeps nothing, and is tried
// again by the next use.
TEST(UseServer, AFailedSetUpAnswersItsErrorAndIsTriedAgain) {
  static const ServedClass kServed[] = {{kOrthavelClass, kRecorders}};
  const HMODULE without = GetModuleHandleW(L"kernel32.dll");
  wchar_t path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(without, path, MAX_PATH), 0u);
  HRESULT expected = S_OK;
  {
    ComPtr<ITypeLib> none;
    expected = LoadTypeLib(path, none.put());
  }
  ASSERT_TRUE(FAILED(expected));
  RecordServer(without, kServed, 1);
  ServerModule* module = reinterpret_cast<ServerModule*>(1);
  EXPECT_EQ(UseServer(&module), expected);
  EXPECT_EQ(module, nullptr);
  EXPECT_EQ(CurrentModule(), nullptr);
  RecordServer(GetModuleHandleW(nullptr), kServed, 1);
  ASSERT_EQ(UseServer(&module), S_OK);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module, CurrentModule());
  EXPECT_NE(module->FactoryOf(CLSID_Orthavel), nullptr);
  ServerModule* again = nullptr;
  EXPECT_EQ(UseServer(&again), S_OK);  // set up once: the same module
  EXPECT_EQ(again, module);
  UnloadServer();
}

TEST(CreationErrorText, AppendsAFullStopAfterCharactersBeyondIt) {
  struct Case {
    const wchar_t* message;
    const wchar_t* shown;
  } cases[] = {{L"", L""},
               {L"Disk full", L"Disk full."},
               {L"Done.", L"Done."},
               {L"Why?", L"Why?."},
               {L"I/O error 5", L"I/O error 5."},
               {L"a-", L"a-"},
               {L"(x)", L"(x)"},
               {L"\x0410", L"\x0410."}};
  for (const Case& c : cases) EXPECT_EQ(CreationErrorText(c.message), c.shown) << c.message;
}

TEST_F(BaseTest, LateBoundCallsGetTheTypeLibraryDefaults) {
  ComPtr<IDispatch> object = Create<IDispatch>(IID_IDispatch);
  ASSERT_TRUE(object);

  Call check = InvokeByName(object.get(), L"CheckSpelling", {TextArg(L"word")});
  ASSERT_EQ(check.hr, S_OK);
  EXPECT_EQ(check.result.get().vt, VT_BOOL);
  EXPECT_EQ(g_seen.member, L"Check");
  EXPECT_EQ(g_seen.texts, L"word||||||||||||");
  EXPECT_EQ(g_seen.flags, (std::vector<VARIANT_BOOL>{VARIANT_TRUE, VARIANT_FALSE}));

  Call del = InvokeByName(object.get(), L"DeleteWordFromDictionary",
                          {TextArg(L"w"), BoolArg(false), BoolArg(true), TextArg(L"m.dic")});
  ASSERT_EQ(del.hr, S_OK);
  EXPECT_EQ(g_seen.texts, L"w|m.dic||");
  EXPECT_EQ(g_seen.flags, (std::vector<VARIANT_BOOL>{VARIANT_FALSE, VARIANT_TRUE}));

  Call suggest = InvokeByName(object.get(), L"GetSpellingSuggestions", {TextArg(L"x")});
  ASSERT_EQ(suggest.hr, S_OK);
  ASSERT_EQ(suggest.result.get().vt, VT_BSTR);
  EXPECT_EQ(Text(suggest.result.get().bstrVal), L"a, b");

  Call glue = InvokeByName(object.get(), L"GlueDictionaries", {});
  ASSERT_EQ(glue.hr, S_OK);
  EXPECT_EQ(g_seen.texts, L"||");
}

}  // namespace
}  // namespace vb
