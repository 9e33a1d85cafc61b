// The cases that every automation object answers alike, whichever layer it is reached through:
// written once as a typed suite and run against each object they apply to. A layer says how its
// objects are made and how one of their members is made to fail:
//
//   struct Layer {
//     static constexpr bool kRecordsCalls;  // LastMember() tells which member a call reached
//     void SetUp();                         // may fail the test (ASSERT_*)
//     void TearDown();
//     ComPtr<IDispatch> Create();           // a new object
//     void PrepareFailure(IOrthavel*);      // after it, the calls below fail with
//     HRESULT FailEarly(IOrthavel*);        //   "Invalid filename" (E_UNEXPECTED)
//     Call FailLate(IDispatch*);
//     static void ForgetCalls();            // only with kRecordsCalls: LastMember() is ""
//     static std::wstring LastMember();     //   until the next call reaches a member
//     using Class = SecondClass;            // optional: the class the objects belong to
//   };
//
// Each test file that includes this instantiates the suite for its layer, once per program.
#pragma once

#include <type_traits>
#include <vector>

#include "com_test.h"
#include "verbarium_tlb.h"

namespace vb {

// The classes whose objects the cases run on: the class's table, its dual interface, the
// interfaces its objects offer in query order, and the names its dispatch knows with their
// DISPIDs.
struct DispatchName {
  const wchar_t* name;
  DISPID id;
};
inline const std::vector<DispatchName> kFirstClassNames = {
    {L"GlueDictionaries", 1},        {L"DeleteWordFromDictionary", 2},
    {L"AddWordToCustDictionary", 3}, {L"GetSpellingSuggestions", 4},
    {L"CheckSpelling", 5},           {L"checkspelling", 5},
    {L"MainDictionary", 7},          {L"CustomDictionary", 8}};
struct FirstClass {
  static const ClassTable& Table() { return kOrthavelClass; }
  static const IID& Dual() { return IID_IOrthavel; }
  static std::vector<const IID*> Interfaces() {
    return {&IID_IOrthavel, &IID_IDispatch, &IID_IProvideClassInfo, &IID_ISupportErrorInfo,
            &IID_IUnknown};
  }
  static std::vector<DispatchName> Names() { return kFirstClassNames; }
};
struct SecondClass {
  static const ClassTable& Table() { return kOrthavel2Class; }
  static const IID& Dual() { return IID_IOrthavel2; }
  static std::vector<const IID*> Interfaces() {
    return {&IID_IOrthavel2,        &IID_IOrthavel,         &IID_IDispatch,
            &IID_IProvideClassInfo, &IID_ISupportErrorInfo, &IID_IUnknown};
  }
  static std::vector<DispatchName> Names() {
    std::vector<DispatchName> names = kFirstClassNames;
    names.push_back({L"Suggest", 9});
    names.push_back({L"CheckText", 10});
    names.push_back({L"checktext", 10});
    return names;
  }
};
// The class of a layer's objects: Layer::Class, or the first class.
template <class Layer, class = void>
struct ClassOfLayer {
  using type = FirstClass;
};
template <class Layer>
struct ClassOfLayer<Layer, std::void_t<typename Layer::Class>> {
  using type = typename Layer::Class;
};

template <class Layer>
class DispatchCases : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    layer_.SetUp();
    if (HasFatalFailure()) return;
    object_ = layer_.Create();
    ASSERT_TRUE(object_);
  }
  void TearDown() override {
    object_.reset();
    layer_.TearDown();
    ComTest::TearDown();
  }
  Layer layer_;
  ComPtr<IDispatch> object_;
};
TYPED_TEST_SUITE_P(DispatchCases);

TYPED_TEST_P(DispatchCases, EveryInterfaceLeadsToOneIdentity) {
  using Class = typename ClassOfLayer<TypeParam>::type;
  IDispatch* object = this->object_.get();
  ComPtr<IUnknown> identity = this->object_.template query<IUnknown>();
  for (const IID* iid : Class::Interfaces()) {
    ComPtr<IUnknown> other;
    ASSERT_EQ(object->QueryInterface(*iid, other.put_void()), S_OK);
    EXPECT_EQ(other.query<IUnknown>().get(), identity.get());
  }
  // The IDispatch pointer is the dual interface itself.
  EXPECT_EQ(static_cast<IDispatch*>(this->object_.template query<IOrthavel>().get()), object);

  // A refused query leaves the out pointer null and the count as it was.
  object->AddRef();
  const ULONG before = object->Release();
  for (const IID* refused : {&IID_IClassFactory, &IID_IPersist, &IID_IConnectionPointContainer}) {
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(*refused, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
  }
  EXPECT_FALSE(this->object_.template try_query<IClassFactory>());
  object->AddRef();
  EXPECT_EQ(object->Release(), before);
}

TYPED_TEST_P(DispatchCases, SupportsErrorInformationForItsOwnInterfacesOnly) {
  using Class = typename ClassOfLayer<TypeParam>::type;
  ComPtr<ISupportErrorInfo> support = this->object_.template query<ISupportErrorInfo>();
  for (const IID* iid : Class::Interfaces())
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(*iid), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IClassFactory), S_FALSE);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(Class::Table().clsid), S_FALSE);
}

TYPED_TEST_P(DispatchCases, ClassInformationDescribesTheCoclass) {
  using Class = typename ClassOfLayer<TypeParam>::type;
  ComPtr<IProvideClassInfo> provide = this->object_.template query<IProvideClassInfo>();
  ComPtr<ITypeInfo> info;
  ASSERT_EQ(provide->GetClassInfo(info.put()), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->typekind, TKIND_COCLASS);
  EXPECT_TRUE(IsEqualCLSID(attr->guid, Class::Table().clsid));
  info->ReleaseTypeAttr(attr);
}

TYPED_TEST_P(DispatchCases, DispatchAnswersFromTheTypeLibrary) {
  using Class = typename ClassOfLayer<TypeParam>::type;
  IDispatch* object = this->object_.get();
  UINT count = 0;
  EXPECT_EQ(object->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  for (UINT index : {1u, 2u, 0xFFFFFFFFu}) {
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(1);
    EXPECT_EQ(object->GetTypeInfo(index, 0, &info), DISP_E_BADINDEX) << index;
    EXPECT_EQ(info, nullptr);
  }
  ComPtr<ITypeInfo> info;
  ASSERT_EQ(object->GetTypeInfo(0, 0, info.put()), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  EXPECT_TRUE(IsEqualIID(attr->guid, Class::Dual()));
  info->ReleaseTypeAttr(attr);

  for (const DispatchName& n : Class::Names()) EXPECT_EQ(DispIdOf(object, n.name), n.id) << n.name;
  DISPID id = 0;
  LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"SpellCheck")};
  EXPECT_EQ(object->GetIDsOfNames(IID_NULL, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

TYPED_TEST_P(DispatchCases, PropertyPutAndPutRefBothWrite) {
  const struct {
    WORD flags;
    const wchar_t* value;
  } writes[] = {{DISPATCH_PROPERTYPUT, L"put.dic"}, {DISPATCH_PROPERTYPUTREF, L"putref.dic"}};
  for (const auto& w : writes) {
    Call put = InvokeByName(this->object_.get(), L"MainDictionary", {TextArg(w.value)}, w.flags);
    ASSERT_EQ(put.hr, S_OK) << w.flags;
    Call get = InvokeByName(this->object_.get(), L"MainDictionary", {}, DISPATCH_PROPERTYGET);
    ASSERT_EQ(get.hr, S_OK);
    ASSERT_EQ(get.result.get().vt, VT_BSTR);
    EXPECT_EQ(Text(get.result.get().bstrVal), w.value);
  }
}

TYPED_TEST_P(DispatchCases, AFailureCarriesTheSameErrorBothWays) {
  using Class = typename ClassOfLayer<TypeParam>::type;
  ComPtr<IOrthavel> early = this->object_.template query<IOrthavel>();
  this->layer_.PrepareFailure(early.get());

  SetErrorInfo(0, nullptr);
  EXPECT_EQ(this->layer_.FailEarly(early.get()), E_UNEXPECTED);
  ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
  ASSERT_TRUE(info);
  UniqueBstr source, description;
  GUID guid{};
  info->GetSource(source.put());
  info->GetDescription(description.put());
  info->GetGUID(&guid);
  EXPECT_EQ(Text(source.get()), Class::Table().prog_id);
  EXPECT_EQ(Text(description.get()), L"Invalid filename");
  EXPECT_TRUE(IsEqualIID(guid, Class::Dual()));

  Call late = this->layer_.FailLate(this->object_.get());
  EXPECT_EQ(late.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(late.scode, E_UNEXPECTED);
  EXPECT_EQ(late.source, Class::Table().prog_id);
  EXPECT_EQ(late.description, L"Invalid filename");
}

TYPED_TEST_P(DispatchCases, NullOrInconsistentDispatchArraysAreRefusedBeforeTheRuntime) {
  IDispatch* object = this->object_.get();
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"CheckSpelling")};
  DISPID id = 0;
  EXPECT_EQ(object->GetIDsOfNames(IID_NULL, nullptr, 1, LOCALE_USER_DEFAULT, &id), E_POINTER);
  EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, nullptr), E_POINTER);
  ASSERT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);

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
    if constexpr (TypeParam::kRecordsCalls) TypeParam::ForgetCalls();
    DISPPARAMS params = c.params;
    UniqueVariant result;
    EXCEPINFO info{};
    UINT arg_error = 0;
    EXPECT_EQ(object->Invoke(c.member, IID_NULL, LOCALE_USER_DEFAULT, c.flags,
                             c.null_params ? nullptr : &params, result.put(), &info, &arg_error),
              c.expected)
        << c.what;
    if constexpr (TypeParam::kRecordsCalls) {
      EXPECT_EQ(TypeParam::LastMember(), L"") << c.what;
    }
  }
  // The refused puts wrote nothing.
  Call main = InvokeByName(object, L"MainDictionary", {}, DISPATCH_PROPERTYGET);
  ASSERT_EQ(main.hr, S_OK);
  EXPECT_EQ(main.result.get().vt == VT_BSTR ? Text(main.result.get().bstrVal) : L"?", L"");

  // The same calls, well formed, go through.
  DISPPARAMS put_params{&word, &put, 1, 1};
  EXPECT_EQ(object->Invoke(7, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &put_params,
                           nullptr, nullptr, nullptr),
            S_OK);
  main = InvokeByName(object, L"MainDictionary", {}, DISPATCH_PROPERTYGET);
  ASSERT_EQ(main.result.get().vt, VT_BSTR);
  EXPECT_EQ(Text(main.result.get().bstrVal), L"word");
  if constexpr (TypeParam::kRecordsCalls) {
    DISPPARAMS params{&word, nullptr, 1, 0};
    UniqueVariant result;
    EXPECT_EQ(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                             result.put(), nullptr, nullptr),
              S_OK);
    EXPECT_EQ(TypeParam::LastMember(), L"Check");
  }
  VariantClear(&word);
}

// How the spelling object itself is made to fail: an addition to a custom list in a folder that
// does not exist.
struct SpellingObjectFailure {
  static constexpr bool kRecordsCalls = false;
  void PrepareFailure(IOrthavel* object) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    UniqueBstr path = Bstr((std::wstring(temp) + L"vb no such folder\\cust.dic").c_str());
    ASSERT_EQ(object->put_CustomDictionary(path.get()), S_OK);
  }
  HRESULT FailEarly(IOrthavel* object) {
    UniqueBstr word = Bstr(L"word");
    VARIANT_BOOL added = 0;
    return object->AddWordToCustDictionary(word.get(), nullptr, &added);
  }
  Call FailLate(IDispatch* object) {
    return InvokeByName(object, L"AddWordToCustDictionary", {TextArg(L"word")});
  }
};

REGISTER_TYPED_TEST_SUITE_P(DispatchCases, EveryInterfaceLeadsToOneIdentity,
                            SupportsErrorInformationForItsOwnInterfacesOnly,
                            ClassInformationDescribesTheCoclass, DispatchAnswersFromTheTypeLibrary,
                            PropertyPutAndPutRefBothWrite, AFailureCarriesTheSameErrorBothWays,
                            NullOrInconsistentDispatchArraysAreRefusedBeforeTheRuntime);

}  // namespace vb
