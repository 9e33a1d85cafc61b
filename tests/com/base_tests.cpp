// The automation object on its own: AutomationObject over a recording class, served by the
// module's load path and class factory from this program's own type-library resource. Checks
// identity, counting, aggregation, creation failures and the type-library-driven dispatch
// (defaults of omitted arguments included) independently of the spelling object.
#include <string>

#include "automation_object.h"
#include "class_factory.h"
#include "com_test.h"
#include "server_module.h"
#include "status.h"
#include "verbarium_tlb.h"

namespace vb {
namespace {

// What the last call of a Recorder received.
struct Seen {
  std::wstring member;
  // The closing bar keeps empty texts visible and in place: w|m.dic|| means three texts, the last
  // one empty.
  std::wstring texts;  // every text argument, each followed by '|'
  std::vector<VARIANT_BOOL> flags;
};
// Global because the objects are made inside the factory and tests hold them through interfaces
// alone, with no way to reach a Recorder's own fields.
Seen g_seen;
bool g_fail_creation = false;
bool g_fail_with_bad_alloc = false;

class Recorder : public IOrthavel {
 public:
  // The methods are noexcept and report through their HRESULT and the value pointer. The fixed
  // results differ in type and value, which lets a test see that the right one travelled back.
  HRESULT STDMETHODCALLTYPE GlueDictionaries(BSTR cust, BSTR main,
                                             VARIANT_BOOL* value) noexcept override {
    Note(L"Glue", {cust, main}, {});
    *value = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DeleteWordFromDictionary(BSTR word, VARIANT_BOOL del_cust,
                                                     VARIANT_BOOL ignore, BSTR main, BSTR cust,
                                                     VARIANT_BOOL* value) noexcept override {
    // Texts are noted in parameter order with the flags taken out. In this method main comes
    // before cust, the reverse of GlueDictionaries.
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
    // Twelve texts are noted here: the word, the main list and ten custom lists. An omitted one
    // still adds its bar.
    Note(L"Suggest", {word, main, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10}, {use, ignore});
    *value = SysAllocString(L"a, b");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CheckSpelling(BSTR word, VARIANT_BOOL use, VARIANT_BOOL ignore,
                                          BSTR main, BSTR c1, BSTR c2, BSTR c3, BSTR c4, BSTR c5,
                                          BSTR c6, BSTR c7, BSTR c8, BSTR c9, BSTR c10,
                                          VARIANT_BOOL* value) noexcept override {
    Note(L"Check", {word, main, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10}, {use, ignore});
    // The word "fail" is the agreed trigger for RecorderLayer's FailEarly and FailLate. The error
    // text has to be set before returning, because an HRESULT alone carries no description. The
    // value is left unwritten on this path.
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
    // Stored per object, unlike g_seen, so the main dictionary written to one object does not show
    // up in another. The custom property below stores nothing and reads as empty.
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
    create.get()->SetGUID(IID_IOrthavel);
    create.get()->SetSource(const_cast<LPOLESTR>(L"Verbarium.Orthavel"));
    create.get()->SetDescription(const_cast<LPOLESTR>(description));
    ComPtr<IErrorInfo> info;
    if (SUCCEEDED(
            create.get()->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(info.put()))))
      SetErrorInfo(0, info.get());
  }
  std::wstring main_;
};

using RecorderObject = AutomationObject<Recorder, IID_IOrthavel>;

// Called by the factory for a new object. The two flags make it throw the two kinds of exception
// the factory has to turn into an HRESULT; if both are set, bad_alloc wins.
ObjectCore* MakeRecorder() {
  if (g_fail_with_bad_alloc) throw std::bad_alloc();
  if (g_fail_creation) throw Failure("Cannot build");
  return new RecorderObject;
}
// Ties the way an object is made to the test for the interfaces it implements, so the factory
// needs no knowledge of the Recorder type.
const ObjectClass kRecorders = {&MakeRecorder, &RecorderObject::Implements};

std::wstring g_reported;
// Collects what the factory would tell the user. The newline after each text makes a second,
// unwanted report show in a comparison.
void Report(const std::wstring& text) { g_reported += text + L"\n"; }

class BaseTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    ASSERT_TRUE(LoadServer(GetModuleHandleW(nullptr), CLSID_Orthavel, kRecorders));
    module_ = CurrentModule();
    factory_ = module_->factory();
    ASSERT_NE(factory_, nullptr);
    factory_->set_error_reporter(&Report);
    g_reported.clear();
    g_fail_creation = g_fail_with_bad_alloc = false;
  }
  void TearDown() override {
    UnloadServer();
    ComTest::TearDown();
  }
  // A new object asked for `iid`.
  template <class I>
  ComPtr<I> Create(REFIID iid) {
    ComPtr<I> object;
    EXPECT_EQ(factory_->CreateInstance(nullptr, iid, reinterpret_cast<void**>(object.put())), S_OK);
    return object;
  }

  ServerModule* module_ = nullptr;
  ClassFactory* factory_ = nullptr;
};

TEST_F(BaseTest, FactoryReadsItsNamesFromTheTypeLibrary) {
  EXPECT_EQ(factory_->class_name(), L"Orthavel");
  EXPECT_EQ(factory_->description(), L"Orthavel Object");
  EXPECT_TRUE(IsEqualIID(factory_->error_iid(), IID_IOrthavel));
}

TEST_F(BaseTest, EveryInterfaceLeadsToOneIdentityAndCountsAlike) {
  ComPtr<IOrthavel> object = Create<IOrthavel>(IID_IOrthavel);
  ASSERT_TRUE(object);
  EXPECT_EQ(module_->objects(), 1);
  ComPtr<IUnknown> identity;
  ASSERT_EQ(object.get()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.put())),
            S_OK);
  for (const auto& entry : RecorderObject::kInterfaces) {
    ComPtr<IUnknown> other;
    ASSERT_EQ(object.get()->QueryInterface(*entry.iid, reinterpret_cast<void**>(other.put())),
              S_OK);
    ComPtr<IUnknown> back;
    ASSERT_EQ(other.get()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(back.put())),
              S_OK);
    EXPECT_EQ(back.get(), identity.get());
  }
  // The IDispatch pointer is the dual interface itself.
  ComPtr<IDispatch> dispatch;
  ASSERT_EQ(object.get()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.put())),
            S_OK);
  EXPECT_EQ(static_cast<IDispatch*>(object.get()), dispatch.get());

  // A refused query leaves the out pointer null and the count as it was.
  object.get()->AddRef();
  const ULONG before = object.get()->Release();
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(object.get()->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  object.get()->AddRef();
  EXPECT_EQ(object.get()->Release(), before);

  identity.reset();
  dispatch.reset();
  object.reset();
  EXPECT_EQ(module_->objects(), 0);
}

TEST_F(BaseTest, SupportsErrorInformationForItsOwnInterfacesOnly) {
  ComPtr<ISupportErrorInfo> object = Create<ISupportErrorInfo>(IID_ISupportErrorInfo);
  ASSERT_TRUE(object);
  for (const auto& entry : RecorderObject::kInterfaces)
    EXPECT_EQ(object.get()->InterfaceSupportsErrorInfo(*entry.iid), S_OK);
  EXPECT_EQ(object.get()->InterfaceSupportsErrorInfo(IID_IClassFactory), S_FALSE);
  EXPECT_EQ(object.get()->InterfaceSupportsErrorInfo(CLSID_Orthavel), S_FALSE);
}

TEST_F(BaseTest, ClassInformationDescribesTheCoclass) {
  ComPtr<IProvideClassInfo> object = Create<IProvideClassInfo>(IID_IProvideClassInfo);
  ASSERT_TRUE(object);
  ComPtr<ITypeInfo> info;
  ASSERT_EQ(object.get()->GetClassInfo(info.put()), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info.get()->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->typekind, TKIND_COCLASS);
  EXPECT_TRUE(IsEqualCLSID(attr->guid, CLSID_Orthavel));
  info.get()->ReleaseTypeAttr(attr);
}

TEST_F(BaseTest, AnObjectOutsideTheFactoryIsNotCountedAndHasNoTypeInformation) {
  {
    // Built directly, without the factory, so it never enters the module's count and gets no type
    // information from it.
    RecorderObject local;
    EXPECT_EQ(module_->objects(), 0);
    UINT count = 0;
    EXPECT_EQ(local.GetTypeInfoCount(&count), S_OK);
    // The count stays 1 because it says that the class offers type information; the lack of it
    // shows when GetTypeInfo is called.
    EXPECT_EQ(count, 1u);
    // A pointer that is not null to begin with proves that the failing call itself sets it to
    // null. Several tests below use the same trick.
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(1);
    EXPECT_EQ(local.GetTypeInfo(0, 0, &info), E_UNEXPECTED);
    EXPECT_EQ(info, nullptr);
    VARIANT_BOOL value = 0;
    // Direct calls go straight to the Recorder and work without type information.
    EXPECT_EQ(local.GlueDictionaries(nullptr, nullptr, &value), S_OK);
  }
  EXPECT_EQ(module_->objects(), 0);
}

TEST_F(BaseTest, FailedConstructionIsReportedAndCountsNothing) {
  struct Case {
    // Both cases return the same HRESULT, so just the reported text tells them apart. The thrown
    // text "Cannot build" has no full stop; the report adds it.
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
    // The count must not keep a trace of an object whose construction threw, or the module would
    // seem in use for good.
    EXPECT_EQ(module_->objects(), 0);
  }
}

TEST(LoadServer, AFailedSetUpLeavesNoModuleBehind) {
  struct Case {
    HMODULE file;  // whose type-library resource is read
    const CLSID* clsid;
  } cases[] = {{GetModuleHandleW(L"kernel32.dll"), &CLSID_Orthavel},  // no type library
               {GetModuleHandleW(nullptr), &IID_IClassFactory}};      // no such coclass
  for (const Case& c : cases) {
    EXPECT_FALSE(LoadServer(c.file, *c.clsid, kRecorders));
    EXPECT_EQ(CurrentModule(), nullptr);
  }
}

TEST(CreationErrorText, AppendsAFullStopAfterCharactersBeyondIt) {
  // The last character is compared with the full stop by its code, 0x2E. '?' (0x3F), '5' (0x35)
  // and the Cyrillic letter (0x0410) lie above it and get one added. '-' (0x2D) and ')' (0x29) lie
  // below it and the full stop is equal, so those texts stay as they are. An empty text stays
  // empty.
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
  // One text was sent but twelve arrive: the word and eleven empty ones, hence twelve bars. The
  // flags below show the defaults, True for the first and False for the second.
  EXPECT_EQ(g_seen.texts, L"word||||||||||||");
  EXPECT_EQ(g_seen.flags, (std::vector<VARIANT_BOOL>{VARIANT_TRUE, VARIANT_FALSE}));

  Call del = InvokeByName(object.get(), L"DeleteWordFromDictionary",
                          {TextArg(L"w"), BoolArg(false), BoolArg(true), TextArg(L"m.dic")});
  ASSERT_EQ(del.hr, S_OK);
  // The fourth argument lands in main and the omitted fifth, cust, arrives empty. Both flags are
  // the opposite of CheckSpelling's defaults, so they show that sent values are passed on.
  EXPECT_EQ(g_seen.texts, L"w|m.dic||");
  EXPECT_EQ(g_seen.flags, (std::vector<VARIANT_BOOL>{VARIANT_FALSE, VARIANT_TRUE}));

  Call suggest = InvokeByName(object.get(), L"GetSpellingSuggestions", {TextArg(L"x")});
  ASSERT_EQ(suggest.hr, S_OK);
  // The type is asserted before bstrVal is read, because that field of the union is valid for a
  // text result alone.
  ASSERT_EQ(suggest.result.get().vt, VT_BSTR);
  EXPECT_EQ(Text(suggest.result.get().bstrVal), L"a, b");

  Call glue = InvokeByName(object.get(), L"GlueDictionaries", {});
  ASSERT_EQ(glue.hr, S_OK);
  // Even with no arguments at all both texts are filled in, so the method runs with two empty
  // paths.
  EXPECT_EQ(g_seen.texts, L"||");
}

TEST_F(BaseTest, PropertyPutAndPutRefBothWrite) {
  ComPtr<IDispatch> object = Create<IDispatch>(IID_IDispatch);
  ASSERT_TRUE(object);
  const WORD kinds[] = {DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF};
  const wchar_t* values[] = {L"put.dic", L"putref.dic"};
  for (int i = 0; i < 2; ++i) {
    Call put = InvokeByName(object.get(), L"MainDictionary", {TextArg(values[i])}, kinds[i]);
    ASSERT_EQ(put.hr, S_OK) << kinds[i];
    Call get = InvokeByName(object.get(), L"MainDictionary", {}, DISPATCH_PROPERTYGET);
    ASSERT_EQ(get.hr, S_OK);
    EXPECT_EQ(Text(get.result.get().bstrVal), values[i]);
  }
}

TEST_F(BaseTest, AMemberFailureReachesTheLateBoundCallerAsAnException) {
  ComPtr<IDispatch> object = Create<IDispatch>(IID_IDispatch);
  ASSERT_TRUE(object);
  Call call = InvokeByName(object.get(), L"CheckSpelling", {TextArg(L"fail")});
  EXPECT_EQ(call.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(call.scode, E_UNEXPECTED);
  EXPECT_EQ(call.source, L"Verbarium.Orthavel");
  EXPECT_EQ(call.description, L"Invalid filename");
}

TEST_F(BaseTest, NullOrInconsistentDispatchArraysAreRefusedBeforeTheRuntime) {
  ComPtr<IDispatch> object = Create<IDispatch>(IID_IDispatch);
  ASSERT_TRUE(object);
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"CheckSpelling")};
  DISPID id = 0;
  EXPECT_EQ(object.get()->GetIDsOfNames(IID_NULL, nullptr, 1, LOCALE_USER_DEFAULT, &id), E_POINTER);
  EXPECT_EQ(object.get()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, nullptr),
            E_POINTER);
  ASSERT_EQ(object.get()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);

  OwnedVariant word = TextArg(L"word");
  DISPID put = DISPID_PROPERTYPUT;
  const struct Case {
    const char* what;
    DISPID member;
    WORD flags;
    DISPPARAMS params;
    bool null_params;
    HRESULT expected;
  } cases[] = {
      {"no parameters", id, DISPATCH_METHOD, {}, true, E_POINTER},
      {"arguments without their array",
       id,
       DISPATCH_METHOD,
       {nullptr, nullptr, 1, 0},
       false,
       E_INVALIDARG},
      {"named arguments without their array",
       7,
       DISPATCH_PROPERTYPUT,
       {&word, nullptr, 1, 1},
       false,
       E_INVALIDARG},
      {"more named arguments than arguments",
       7,
       DISPATCH_PROPERTYPUT,
       {&word, &put, 1, 2},
       false,
       E_INVALIDARG},
  };
  for (const Case& c : cases) {
    g_seen = Seen{};
    DISPPARAMS params = c.params;
    UniqueVariant result;
    EXCEPINFO info{};
    UINT arg_error = 0;
    EXPECT_EQ(
        object.get()->Invoke(c.member, IID_NULL, LOCALE_USER_DEFAULT, c.flags,
                             c.null_params ? nullptr : &params, result.put(), &info, &arg_error),
        c.expected)
        << c.what;
    EXPECT_EQ(g_seen.member, L"") << c.what;
  }
  // The same call, well formed, goes through.
  DISPPARAMS params{&word, nullptr, 1, 0};
  UniqueVariant result;
  EXPECT_EQ(object.get()->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                 result.put(), nullptr, nullptr),
            S_OK);
  EXPECT_EQ(g_seen.member, L"Check");
  VariantClear(&word);
}

}  // namespace
}  // namespace vb
