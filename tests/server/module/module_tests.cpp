// Lexivox.dll through its exports, loaded with LoadLibrary: the factory, the unload decision,
// aggregation and the library's resources; the cases every object answers alike
// (dispatch_cases.h) run on the objects of its factory.
#include <atomic>

#include "com_test.h"
#include "dispatch_cases.h"
#include "lexivox_library.h"
#include "verbarium_tlb.h"

namespace vb {
namespace {

class ModuleTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    ASSERT_TRUE(library_.loaded());
  }
  ComPtr<IClassFactory> Factory() {
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(library_.get_class_object(CLSID_Orthavel, IID_IClassFactory, factory.put_void()),
              S_OK);
    return factory;
  }
  template <class I>
  ComPtr<I> Create(IClassFactory* factory, REFIID iid) {
    ComPtr<I> object;
    EXPECT_EQ(factory->CreateInstance(nullptr, iid, object.put_void()), S_OK);
    return object;
  }
  LexivoxLibrary library_;
};

// The spelling object made by the factory that the library's export hands out.
struct ExportLayer : SpellingObjectFailure {
  void SetUp() {
    ASSERT_TRUE(library.loaded());
    ASSERT_EQ(library.get_class_object(CLSID_Orthavel, IID_IClassFactory, factory.put_void()),
              S_OK);
  }
  void TearDown() { factory.reset(); }
  ComPtr<IDispatch> Create() {
    ComPtr<IDispatch> object;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, object.put_void()), S_OK);
    return object;
  }
  LexivoxLibrary library;
  ComPtr<IClassFactory> factory;
};
INSTANTIATE_TYPED_TEST_SUITE_P(Exports, DispatchCases, ExportLayer);

TEST_F(ModuleTest, ExportsCarryTheirOrdinals) {
  const char* names[] = {"DllUnregisterServer", "DllRegisterServer", "DllCanUnloadNow",
                         "DllGetClassObject"};
  for (int ordinal = 1; ordinal <= 4; ++ordinal) {
    FARPROC by_ordinal = GetProcAddress(library_.handle(), MAKEINTRESOURCEA(ordinal));
    EXPECT_NE(by_ordinal, nullptr);
    EXPECT_EQ(by_ordinal, GetProcAddress(library_.handle(), names[ordinal - 1])) << ordinal;
  }
}

TEST_F(ModuleTest, FactoryAnswersOnlyItsClassAndItsInterfaces) {
  struct Case {
    const CLSID* clsid;
    const IID* iid;
    HRESULT expected;
  } cases[] = {
      {&CLSID_Orthavel, &IID_IClassFactory, S_OK},
      {&CLSID_Orthavel, &IID_IUnknown, S_OK},
      {&CLSID_Orthavel, &IID_IDispatch, E_NOINTERFACE},
      {&CLSID_Orthavel, &IID_IOrthavel, E_NOINTERFACE},
      {&CLSID_Orthavel2, &IID_IClassFactory, S_OK},
      {&CLSID_Orthavel2, &IID_IOrthavel2, E_NOINTERFACE},
      {&IID_IOrthavel, &IID_IClassFactory, CLASS_E_CLASSNOTAVAILABLE},
      {&IID_IOrthavel2, &IID_IClassFactory, CLASS_E_CLASSNOTAVAILABLE},
      {&LIBID_Verbarium, &IID_IUnknown, CLASS_E_CLASSNOTAVAILABLE},
  };
  for (const Case& c : cases) {
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(library_.get_class_object(*c.clsid, *c.iid, &out), c.expected);
    if (c.expected == S_OK) {
      ASSERT_NE(out, nullptr);
      static_cast<IUnknown*>(out)->Release();
    } else {
      EXPECT_EQ(out, nullptr);
    }
  }
  EXPECT_EQ(library_.can_unload_now(), S_OK);
}

TEST_F(ModuleTest, UnloadWaitsForFactoryReferencesLocksAndObjects) {
  EXPECT_EQ(library_.can_unload_now(), S_OK);
  ComPtr<IClassFactory> factory = Factory();
  ASSERT_TRUE(factory);
  EXPECT_EQ(library_.can_unload_now(), S_FALSE);

  // AddRef and Release of the factory report the factory count.
  const ULONG held = factory->AddRef();
  EXPECT_EQ(factory->Release(), held - 1);

  ComPtr<IOrthavel> object = Create<IOrthavel>(factory.get(), IID_IOrthavel);
  ASSERT_TRUE(object);
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  factory.reset();
  EXPECT_EQ(library_.can_unload_now(), S_FALSE);  // an object and a lock
  object.reset();
  EXPECT_EQ(library_.can_unload_now(), S_FALSE);  // the lock

  factory = Factory();
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  factory.reset();
  EXPECT_EQ(library_.can_unload_now(), S_OK);
}

// The objects the second class's members hand out count as objects of the library: the answer
// of CheckText, an item and an enumerator each keep it loaded while they live.
TEST_F(ModuleTest, UnloadWaitsForWhatTheSecondClassHandsOut) {
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(library_.get_class_object(CLSID_Orthavel2, IID_IClassFactory, factory.put_void()),
            S_OK);
  ComPtr<IOrthavel2> object = Create<IOrthavel2>(factory.get(), IID_IOrthavel2);
  ASSERT_TRUE(object);
  factory.reset();
  // An empty file is a list without words.
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring path =
      std::wstring(temp) + L"vbmodule_" + std::to_wstring(GetCurrentProcessId()) + L".dic";
  CloseHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  UniqueBstr main = Bstr(path.c_str());
  UniqueBstr text = Bstr(L"qwxz zzqw");
  ComPtr<ITextMisses> misses;
  ASSERT_EQ(object->CheckText(text.get(), VARIANT_FALSE, VARIANT_FALSE, main.get(), nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, misses.put()),
            S_OK);
  DeleteFileW(path.c_str());
  ComPtr<ITextMiss> item;
  ASSERT_EQ(misses->get_Item(2, item.put()), S_OK);
  ComPtr<IUnknown> items;
  ASSERT_EQ(misses->get__NewEnum(items.put()), S_OK);
  // What a failed call of the default member leaves in its result counts too.
  OwnedVariant bad;
  bad.vt = VT_I4;
  bad.lVal = 0;
  DISPPARAMS params{&bad, nullptr, 1, 0};
  EXCEPINFO info{};
  UniqueVariant failed;
  ASSERT_EQ(misses->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                           &params, failed.put(), &info, nullptr),
            DISP_E_EXCEPTION);
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  ASSERT_EQ(failed.get().vt, VT_DISPATCH);
  object.reset();
  for (int held = 4; held > 0; --held) {
    EXPECT_EQ(library_.can_unload_now(), S_FALSE) << held;
    if (held == 4) failed.reset();
    if (held == 3) misses.reset();
    if (held == 2) items.reset();
    if (held == 1) item.reset();
  }
  EXPECT_EQ(library_.can_unload_now(), S_OK);
}

TEST_F(ModuleTest, CreationRefusesBadRequestsAndKeepsTheCount) {
  ComPtr<IClassFactory> factory = Factory();
  ASSERT_TRUE(factory);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IOrthavel, nullptr), E_POINTER);

  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  factory.reset();
  EXPECT_EQ(library_.can_unload_now(), S_OK);  // the refused object is gone again
}

TEST_F(ModuleTest, TwoObjectsKeepTheirOwnPaths) {
  ComPtr<IClassFactory> factory = Factory();
  ASSERT_TRUE(factory);
  ComPtr<IOrthavel> first = Create<IOrthavel>(factory.get(), IID_IOrthavel);
  ComPtr<IOrthavel> second = Create<IOrthavel>(factory.get(), IID_IOrthavel);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  UniqueBstr path = Bstr(L"main2.dic");
  ASSERT_EQ(first->put_MainDictionary(path.get()), S_OK);
  UniqueBstr one, two;
  ASSERT_EQ(first->get_MainDictionary(one.put()), S_OK);
  ASSERT_EQ(second->get_MainDictionary(two.put()), S_OK);
  EXPECT_EQ(Text(one.get()), L"main2.dic");
  EXPECT_EQ(two.get(), nullptr);
}

// A minimal outer object that aggregates the spelling object and exposes IUnknown and
// IOrthavel (the latter from the inner object) but nothing else.
class Outer : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    ++queries;
    *out = nullptr;
    if (IsEqualIID(iid, IID_IUnknown)) {
      *out = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    if (IsEqualIID(iid, IID_IOrthavel) && inner) return inner->QueryInterface(iid, out);
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }

  std::atomic<ULONG> refs{1};
  int queries = 0;
  IUnknown* inner = nullptr;
};

TEST_F(ModuleTest, AggregatedObjectDelegatesToItsOuterUnknown) {
  ComPtr<IClassFactory> factory = Factory();
  ASSERT_TRUE(factory);
  Outer outer;

  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->CreateInstance(&outer, IID_IOrthavel, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);

  ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)),
            S_OK);
  ASSERT_NE(outer.inner, nullptr);
  EXPECT_NE(outer.inner, static_cast<IUnknown*>(&outer));
  EXPECT_EQ(outer.refs, 1u);  // the object holds no reference to its outer

  // The inner unknown answers for the object itself.
  IOrthavel* orthavel = nullptr;
  ASSERT_EQ(outer.inner->QueryInterface(IID_IOrthavel, reinterpret_cast<void**>(&orthavel)), S_OK);
  EXPECT_EQ(outer.refs, 2u);  // the new reference counts on the outer unknown

  // Every query through an interface of the object goes to the outer unknown.
  IUnknown* identity = nullptr;
  ASSERT_EQ(orthavel->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  EXPECT_EQ(identity, static_cast<IUnknown*>(&outer));
  identity->Release();
  void* info = reinterpret_cast<void*>(1);
  const int queries = outer.queries;
  EXPECT_EQ(orthavel->QueryInterface(IID_IProvideClassInfo, &info), E_NOINTERFACE);
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(outer.queries, queries + 1);

  UniqueBstr path = Bstr(L"aggregate.dic");
  EXPECT_EQ(orthavel->put_MainDictionary(path.get()), S_OK);
  orthavel->Release();
  EXPECT_EQ(outer.refs, 1u);

  EXPECT_EQ(library_.can_unload_now(), S_FALSE);
  EXPECT_EQ(outer.inner->Release(), 0u);
  factory.reset();
  EXPECT_EQ(library_.can_unload_now(), S_OK);
}

TEST_F(ModuleTest, VersionResourceDescribesTheLibrary) {
  const std::wstring path = library_.FileName();
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> data(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000002u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00000002u);

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  ASSERT_GE(length, 4u);
  EXPECT_EQ(translation[0], 0x0419);
  EXPECT_EQ(translation[1], 1251);

  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } strings[] = {{L"FileDescription", L"TOrthavel"},
                 {L"ProductName", L"TOrthavel"},
                 {L"FileVersion", L"1.0.0.2"},
                 {L"ProductVersion", L"1.0.0.0"},
                 {L"InternalName", L""},
                 {L"LegalTrademarks", L""},
                 {L"OriginalFilename", L""},
                 {L"Comments", L""}};
  for (const auto& s : strings) {
    std::wstring key = std::wstring(L"\\StringFileInfo\\041904E3\\") + s.name;
    wchar_t* value = nullptr;
    length = 0;
    ASSERT_TRUE(VerQueryValueW(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &length))
        << s.name;
    EXPECT_EQ(std::wstring(value ? value : L""), s.value) << s.name;
  }
}

}  // namespace
}  // namespace vb
