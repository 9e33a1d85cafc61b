// The type library stored in Lexivox.dll against its C++ mirror (verbarium_tlb.h): GUIDs,
// attributes, member names, DISPIDs, parameters with their defaults, and the function-table
// offsets, so the two never disagree.
#include <cstring>

#include "com_test.h"
#include "lexivox_library.h"
#include "verbarium_tlb.h"

namespace vb {
namespace {

// The byte offset of a virtual member in its class's function table. (In the C++ ABI that
// mingw-w64 uses, a pointer to a virtual member holds that offset plus one.)
template <class Member>
long VtableOffset(Member member) {
  static_assert(sizeof(Member) >= sizeof(long long), "unexpected member pointer layout");
  long long raw = 0;
  std::memcpy(&raw, &member, sizeof raw);
  return static_cast<long>(raw - 1);
}

struct Expected {
  const wchar_t* name;
  DISPID id;
  INVOKEKIND kind;
  long offset;
  std::vector<const wchar_t*> params;  // names, the unnamed put value as L""
  const wchar_t* doc;
};

const std::vector<const wchar_t*> kCheckParams = {
    L"varWord",       L"UseCustomDictionary", L"IgnoreUppercase",
    L"PathMainDict",  L"PathCustDict1",       L"PathCustDict2",
    L"PathCustDict3", L"PathCustDict4",       L"PathCustDict5",
    L"PathCustDict6", L"PathCustDict7",       L"PathCustDict8",
    L"PathCustDict9", L"PathCustDict10",      L"Value"};

std::vector<Expected> Mirror() {
  return {
      {L"GlueDictionaries",
       1,
       INVOKE_FUNC,
       VtableOffset(&IOrthavel::GlueDictionaries),
       {L"PathCustDict", L"PathMainDict", L"Value"},
       L"Glueing two dictionaries"},
      {L"DeleteWordFromDictionary",
       2,
       INVOKE_FUNC,
       VtableOffset(&IOrthavel::DeleteWordFromDictionary),
       {L"varWord", L"DelFromCustomDictionary", L"IgnoreUppercase", L"PathMainDict",
        L"PathCustDict", L"Value"},
       L"Delete word from dictionary"},
      {L"AddWordToCustDictionary",
       3,
       INVOKE_FUNC,
       VtableOffset(&IOrthavel::AddWordToCustDictionary),
       {L"varWord", L"PathToDict", L"Value"},
       L"Add word to custom dictionary"},
      {L"GetSpellingSuggestions", 4, INVOKE_FUNC, VtableOffset(&IOrthavel::GetSpellingSuggestions),
       kCheckParams, L"Get string with spelling suggestions"},
      {L"CheckSpelling", 5, INVOKE_FUNC, VtableOffset(&IOrthavel::CheckSpelling), kCheckParams,
       L"Check spelling"},
      {L"MainDictionary",
       7,
       INVOKE_PROPERTYGET,
       VtableOffset(&IOrthavel::get_MainDictionary),
       {L"Value"},
       L"Path to main dictionary"},
      {L"MainDictionary",
       7,
       INVOKE_PROPERTYPUT,
       VtableOffset(&IOrthavel::put_MainDictionary),
       {L""},
       L"Path to main dictionary"},
      {L"CustomDictionary",
       8,
       INVOKE_PROPERTYGET,
       VtableOffset(&IOrthavel::get_CustomDictionary),
       {L"Value"},
       L"Path to custom dictionary"},
      {L"CustomDictionary",
       8,
       INVOKE_PROPERTYPUT,
       VtableOffset(&IOrthavel::put_CustomDictionary),
       {L""},
       L"Path to custom dictionary"},
  };
}

class TypeLibTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    ASSERT_EQ(LoadTypeLib(LexivoxPath().c_str(), lib_.put()), S_OK);
  }
  std::wstring Doc(ITypeInfo* info, MEMBERID id, std::wstring* name = nullptr) {
    UniqueBstr n, doc;
    EXPECT_EQ(info->GetDocumentation(id, n.put(), doc.put(), nullptr, nullptr), S_OK);
    if (name) *name = Text(n.get());
    return Text(doc.get());
  }
  // The coclass `clsid`: documented `doc`, named `name`, creatable, of version 1, with one
  // interface, `iid`, its default.
  void ExpectCoclass(REFCLSID clsid, const std::wstring& doc, const wchar_t* name, REFIID iid) {
    ComPtr<ITypeInfo> coclass;
    ASSERT_EQ(lib_->GetTypeInfoOfGuid(clsid, coclass.put()), S_OK);
    std::wstring named;
    EXPECT_EQ(Doc(coclass.get(), MEMBERID_NIL, &named), doc);
    EXPECT_EQ(named, name);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(coclass->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->typekind, TKIND_COCLASS);
    EXPECT_TRUE(attr->wTypeFlags & TYPEFLAG_FCANCREATE);
    EXPECT_EQ(attr->cImplTypes, 1);
    EXPECT_EQ(attr->wMajorVerNum, 1);
    coclass->ReleaseTypeAttr(attr);
    INT flags = 0;
    ASSERT_EQ(coclass->GetImplTypeFlags(0, &flags), S_OK);
    EXPECT_EQ(flags, IMPLTYPEFLAG_FDEFAULT);
    HREFTYPE ref = 0;
    ASSERT_EQ(coclass->GetRefTypeOfImplType(0, &ref), S_OK);
    ComPtr<ITypeInfo> iface;
    ASSERT_EQ(coclass->GetRefTypeInfo(ref, iface.put()), S_OK);
    ASSERT_EQ(iface->GetTypeAttr(&attr), S_OK);
    EXPECT_TRUE(IsEqualIID(attr->guid, iid));
    iface->ReleaseTypeAttr(attr);
  }
  ComPtr<ITypeLib> lib_;
};

TEST_F(TypeLibTest, LibraryCarriesItsIdentity) {
  TLIBATTR* attr = nullptr;
  ASSERT_EQ(lib_->GetLibAttr(&attr), S_OK);
  EXPECT_TRUE(IsEqualGUID(attr->guid, LIBID_Verbarium));
  EXPECT_EQ(attr->wMajorVerNum, 1);
  EXPECT_EQ(attr->wMinorVerNum, 0);
  EXPECT_EQ(attr->lcid, 0x409u);
  EXPECT_EQ(attr->wLibFlags & ~LIBFLAG_FHASDISKIMAGE, 0);  // the loader's note of a file
  lib_->ReleaseTLibAttr(attr);
  UniqueBstr name, doc, help;
  ASSERT_EQ(lib_->GetDocumentation(MEMBERID_NIL, name.put(), doc.put(), nullptr, help.put()), S_OK);
  EXPECT_EQ(Text(name.get()), L"Verbarium");
  EXPECT_EQ(Text(doc.get()), L"Lexivox Library");
  EXPECT_EQ(help.get(), nullptr);
}

TEST_F(TypeLibTest, CoclassHasTheDualInterfaceAsDefault) {
  ExpectCoclass(CLSID_Orthavel, L"Orthavel Object", L"Orthavel", IID_IOrthavel);
}

TEST_F(TypeLibTest, InterfaceMatchesTheMirrorMemberByMember) {
  ComPtr<ITypeInfo> dispatch;
  ASSERT_EQ(lib_->GetTypeInfoOfGuid(IID_IOrthavel, dispatch.put()), S_OK);
  EXPECT_EQ(Doc(dispatch.get(), MEMBERID_NIL), L"Dispatch interface for Orthavel Object");
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(dispatch->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
  const WORD dual = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  EXPECT_EQ(attr->wTypeFlags & dual, dual);
  EXPECT_FALSE(attr->wTypeFlags & TYPEFLAG_FNONEXTENSIBLE);
  EXPECT_EQ(attr->wMajorVerNum, 1);
  EXPECT_EQ(attr->wMinorVerNum, 0);
  dispatch->ReleaseTypeAttr(attr);

  // The function table is described by the interface half of the dual interface.
  HREFTYPE ref = 0;
  ASSERT_EQ(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK);
  ComPtr<ITypeInfo> vtable;
  ASSERT_EQ(dispatch->GetRefTypeInfo(ref, vtable.put()), S_OK);
  ASSERT_EQ(vtable->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->typekind, TKIND_INTERFACE);
  const WORD automation = dual | TYPEFLAG_FOLEAUTOMATION;
  EXPECT_EQ(attr->wTypeFlags & automation, automation);
  EXPECT_EQ(attr->cbSizeVft, 16 * sizeof(void*));
  const std::vector<Expected> mirror = Mirror();
  ASSERT_EQ(attr->cFuncs, mirror.size());
  vtable->ReleaseTypeAttr(attr);

  for (size_t i = 0; i < mirror.size(); ++i) {
    const Expected& e = mirror[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.offset, static_cast<long>((7 + i) * sizeof(void*)));  // the mirror's own order
    FUNCDESC* func = nullptr;
    ASSERT_EQ(vtable->GetFuncDesc(static_cast<UINT>(i), &func), S_OK);
    EXPECT_EQ(func->memid, e.id);
    EXPECT_EQ(func->invkind, e.kind);
    EXPECT_EQ(func->oVft, e.offset);
    EXPECT_EQ(func->cParams, static_cast<SHORT>(e.params.size()));
    std::wstring name;
    EXPECT_EQ(Doc(vtable.get(), func->memid, &name), e.doc);
    EXPECT_EQ(name, e.name);

    // Names are looked up by DISPID, which a property's get and put share: the getter's
    // names stand for both.
    BSTR names[16] = {};
    UINT got = 0;
    ASSERT_EQ(vtable->GetNames(func->memid, names, 16, &got), S_OK);
    std::vector<std::wstring> found;
    for (UINT n = 1; n < got; ++n) found.push_back(Text(names[n]));
    for (UINT n = 0; n < got; ++n) SysFreeString(names[n]);
    if (e.kind != INVOKE_PROPERTYPUT) {
      EXPECT_EQ(found, std::vector<std::wstring>(e.params.begin(), e.params.end()));
    }

    // Parameters: the last of a method or getter is [out, retval]; optional ones carry defaults:
    // "" for texts, -1 or 0 for the flags.
    for (SHORT p = 0; p < func->cParams; ++p) {
      const ELEMDESC& param = func->lprgelemdescParam[p];
      const USHORT flags = param.paramdesc.wParamFlags;
      const std::wstring pname = e.params[p];
      SCOPED_TRACE(pname);
      if (pname == L"Value") {
        EXPECT_EQ(flags & (PARAMFLAG_FOUT | PARAMFLAG_FRETVAL), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);
        continue;
      }
      EXPECT_TRUE(flags & PARAMFLAG_FIN);
      const bool optional = pname != L"varWord" && e.kind == INVOKE_FUNC;
      EXPECT_EQ((flags & PARAMFLAG_FOPT) != 0, optional);
      if (!optional) continue;
      ASSERT_TRUE(flags & PARAMFLAG_FHASDEFAULT);
      const VARIANT& def = param.paramdesc.pparamdescex->varDefaultValue;
      if (pname.rfind(L"Path", 0) == 0) {
        EXPECT_EQ(param.tdesc.vt, VT_BSTR);
        ASSERT_EQ(def.vt, VT_BSTR);
        EXPECT_EQ(SysStringLen(def.bstrVal), 0u);
      } else {
        EXPECT_EQ(param.tdesc.vt, VT_BOOL);
        VARIANT as_int;
        VariantInit(&as_int);
        ASSERT_EQ(VariantChangeType(&as_int, const_cast<VARIANT*>(&def), 0, VT_I4), S_OK);
        const bool default_true =
            pname == L"DelFromCustomDictionary" || pname == L"UseCustomDictionary";
        EXPECT_EQ(as_int.lVal, default_true ? -1 : 0);
      }
    }
    vtable->ReleaseFuncDesc(func);
  }
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

// One parameter of a member of the second class's interfaces: its name, its type (the type a
// pointer points to for the result) and its default, if it is optional.
struct Param {
  const wchar_t* name;
  VARTYPE vt;
  enum { kRequired, kText, kNumber, kResult } kind;
  int number;  // the default of a kNumber
};

struct Member {
  const wchar_t* name;
  DISPID id;
  INVOKEKIND kind;
  long offset;
  std::vector<Param> params;
  const wchar_t* doc;
};

struct Interface {
  const IID* iid;
  const wchar_t* name;
  const wchar_t* doc;
  const IID* base;  // the interface of the function table it derives from
  size_t table_slots;
  std::vector<Member> members;
};

std::vector<Param> Slots(std::vector<Param> head, VARTYPE result) {
  // The paths, named as in the first interface's members.
  for (size_t i = 3; i + 1 < kCheckParams.size(); ++i)
    head.push_back({kCheckParams[i], VT_BSTR, Param::kText, 0});
  head.push_back({L"Value", result, Param::kResult, 0});
  return head;
}

std::vector<Interface> SecondClassMirror() {
  const Param result_bstr = {L"Value", VT_BSTR, Param::kResult, 0};
  const Param result_long = {L"Value", VT_I4, Param::kResult, 0};
  return {
      {&IID_IOrthavel2,
       L"IOrthavel2",
       L"Dispatch interface for Orthavel2 Object",
       &IID_IOrthavel,
       18,
       {{L"Suggest", 9, INVOKE_FUNC, VtableOffset(&IOrthavel2::Suggest),
         Slots({{L"Word", VT_BSTR, Param::kRequired, 0},
                {L"MaxCount", VT_I4, Param::kNumber, 10},
                {L"UseCustomDictionary", VT_BOOL, Param::kNumber, -1}},
               VT_VARIANT),
         L"Get ranked spelling suggestions"},
        {L"CheckText", 10, INVOKE_FUNC, VtableOffset(&IOrthavel2::CheckText),
         Slots({{L"Text", VT_BSTR, Param::kRequired, 0},
                {L"IgnoreUppercase", VT_BOOL, Param::kNumber, 0},
                {L"UseCustomDictionary", VT_BOOL, Param::kNumber, -1}},
               VT_PTR),
         L"Check the spelling of a text"}}},
      {&IID_ITextMisses,
       L"ITextMisses",
       L"The words of a text that the lists do not hold",
       &IID_IDispatch,
       10,
       {{L"Count",
         1,
         INVOKE_PROPERTYGET,
         VtableOffset(&ITextMisses::get_Count),
         {result_long},
         L"How many words"},
        {L"Item",
         DISPID_VALUE,
         INVOKE_PROPERTYGET,
         VtableOffset(&ITextMisses::get_Item),
         {{L"Index", VT_I4, Param::kRequired, 0}, {L"Value", VT_PTR, Param::kResult, 0}},
         L"A word, from 1 to Count"},
        {L"_NewEnum",
         DISPID_NEWENUM,
         INVOKE_PROPERTYGET,
         VtableOffset(&ITextMisses::get__NewEnum),
         {{L"Value", VT_UNKNOWN, Param::kResult, 0}},
         L"The words one by one"}}},
      {&IID_ITextMiss,
       L"ITextMiss",
       L"A word of a text that the lists do not hold",
       &IID_IDispatch,
       10,
       {{L"Word",
         1,
         INVOKE_PROPERTYGET,
         VtableOffset(&ITextMiss::get_Word),
         {result_bstr},
         L"The word as it stands in the text"},
        {L"Start",
         2,
         INVOKE_PROPERTYGET,
         VtableOffset(&ITextMiss::get_Start),
         {result_long},
         L"Where the word starts in the text, from 1"},
        {L"Length",
         3,
         INVOKE_PROPERTYGET,
         VtableOffset(&ITextMiss::get_Length),
         {result_long},
         L"The length of the word in characters"}}},
  };
}

TEST_F(TypeLibTest, SecondCoclassHasItsDerivedInterfaceAsDefault) {
  ExpectCoclass(CLSID_Orthavel2, kOrthavel2Class.description, L"Orthavel2", IID_IOrthavel2);
  EXPECT_EQ(std::wstring(kOrthavel2Class.prog_id), L"Verbarium.Orthavel.2");
  EXPECT_TRUE(IsEqualGUID(kOrthavel2Class.libid, LIBID_Verbarium));

  // The library holds the two classes and the four interfaces, the first class's first.
  EXPECT_EQ(lib_->GetTypeInfoCount(), 6u);
  TYPEATTR* attr = nullptr;
  TYPEKIND kind{};
  ASSERT_EQ(lib_->GetTypeInfoType(0, &kind), S_OK);
  ComPtr<ITypeInfo> first;
  ASSERT_EQ(lib_->GetTypeInfo(0, first.put()), S_OK);
  ASSERT_EQ(first->GetTypeAttr(&attr), S_OK);
  EXPECT_TRUE(IsEqualIID(attr->guid, IID_IOrthavel));
  first->ReleaseTypeAttr(attr);
}

// Every member of the first interface is reached through the second's dispatch by its name,
// with its DISPID.
TEST_F(TypeLibTest, SecondInterfaceDispatchesEveryMemberOfTheFirst) {
  ComPtr<ITypeInfo> dispatch;
  ASSERT_EQ(lib_->GetTypeInfoOfGuid(IID_IOrthavel2, dispatch.put()), S_OK);
  std::vector<Expected> all = Mirror();
  all.push_back({L"Suggest", 9, INVOKE_FUNC, 0, {}, L""});
  all.push_back({L"CheckText", 10, INVOKE_FUNC, 0, {}, L""});
  for (const Expected& e : all) {
    SCOPED_TRACE(e.name);
    LPOLESTR names[] = {const_cast<LPOLESTR>(e.name)};
    MEMBERID id = DISPID_UNKNOWN;
    EXPECT_EQ(dispatch->GetIDsOfNames(names, 1, &id), S_OK);
    EXPECT_EQ(id, e.id);
  }
}

TEST_F(TypeLibTest, SecondClassInterfacesMatchTheMirrorMemberByMember) {
  for (const Interface& expected : SecondClassMirror()) {
    SCOPED_TRACE(expected.name);
    ComPtr<ITypeInfo> dispatch;
    ASSERT_EQ(lib_->GetTypeInfoOfGuid(*expected.iid, dispatch.put()), S_OK);
    std::wstring name;
    EXPECT_EQ(Doc(dispatch.get(), MEMBERID_NIL, &name), expected.doc);
    EXPECT_EQ(name, expected.name);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(dispatch->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
    const WORD dual = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
    EXPECT_EQ(attr->wTypeFlags & dual, dual);
    dispatch->ReleaseTypeAttr(attr);

    HREFTYPE ref = 0;
    ASSERT_EQ(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK);
    ComPtr<ITypeInfo> vtable;
    ASSERT_EQ(dispatch->GetRefTypeInfo(ref, vtable.put()), S_OK);
    ASSERT_EQ(vtable->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->typekind, TKIND_INTERFACE);
    const WORD automation = dual | TYPEFLAG_FOLEAUTOMATION;
    EXPECT_EQ(attr->wTypeFlags & automation, automation);
    EXPECT_EQ(attr->cbSizeVft, expected.table_slots * sizeof(void*));
    ASSERT_EQ(attr->cFuncs, expected.members.size());
    ASSERT_EQ(attr->cImplTypes, 1);
    vtable->ReleaseTypeAttr(attr);

    // The function table derives from the one named.
    ASSERT_EQ(vtable->GetRefTypeOfImplType(0, &ref), S_OK);
    ComPtr<ITypeInfo> base;
    ASSERT_EQ(vtable->GetRefTypeInfo(ref, base.put()), S_OK);
    ASSERT_EQ(base->GetTypeAttr(&attr), S_OK);
    EXPECT_TRUE(IsEqualIID(attr->guid, *expected.base));
    base->ReleaseTypeAttr(attr);

    const size_t first_slot = expected.table_slots - expected.members.size();
    for (size_t i = 0; i < expected.members.size(); ++i) {
      const Member& e = expected.members[i];
      SCOPED_TRACE(e.name);
      EXPECT_EQ(e.offset, static_cast<long>((first_slot + i) * sizeof(void*)));
      FUNCDESC* func = nullptr;
      ASSERT_EQ(vtable->GetFuncDesc(static_cast<UINT>(i), &func), S_OK);
      EXPECT_EQ(func->memid, e.id);
      EXPECT_EQ(func->invkind, e.kind);
      EXPECT_EQ(func->oVft, e.offset);
      EXPECT_EQ(func->cParams, static_cast<SHORT>(e.params.size()));
      // The enumerator is for For Each only: hidden and restricted.
      const WORD hidden = FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED;
      EXPECT_EQ(func->wFuncFlags & hidden, e.id == DISPID_NEWENUM ? hidden : 0);
      std::wstring member_name;
      EXPECT_EQ(Doc(vtable.get(), func->memid, &member_name), e.doc);
      EXPECT_EQ(member_name, e.name);

      BSTR names[20] = {};
      UINT got = 0;
      ASSERT_EQ(vtable->GetNames(func->memid, names, 20, &got), S_OK);
      std::vector<std::wstring> found, wanted;
      for (UINT n = 1; n < got; ++n) found.push_back(Text(names[n]));
      for (UINT n = 0; n < got; ++n) SysFreeString(names[n]);
      for (const Param& p : e.params) wanted.push_back(p.name);
      EXPECT_EQ(found, wanted);

      for (SHORT p = 0; p < func->cParams && static_cast<size_t>(p) < e.params.size(); ++p) {
        const Param& want = e.params[p];
        const ELEMDESC& param = func->lprgelemdescParam[p];
        const USHORT flags = param.paramdesc.wParamFlags;
        SCOPED_TRACE(want.name);
        if (want.kind == Param::kResult) {
          EXPECT_EQ(flags & (PARAMFLAG_FOUT | PARAMFLAG_FRETVAL),
                    PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);
          ASSERT_EQ(param.tdesc.vt, VT_PTR);
          EXPECT_EQ(param.tdesc.lptdesc->vt, want.vt);
          continue;
        }
        EXPECT_TRUE(flags & PARAMFLAG_FIN);
        EXPECT_EQ(param.tdesc.vt, want.vt);
        const bool optional = want.kind != Param::kRequired;
        EXPECT_EQ((flags & PARAMFLAG_FOPT) != 0, optional);
        if (!optional) continue;
        ASSERT_TRUE(flags & PARAMFLAG_FHASDEFAULT);
        const VARIANT& def = param.paramdesc.pparamdescex->varDefaultValue;
        if (want.kind == Param::kText) {
          ASSERT_EQ(def.vt, VT_BSTR);
          EXPECT_EQ(SysStringLen(def.bstrVal), 0u);
        } else {
          VARIANT as_int;
          VariantInit(&as_int);
          ASSERT_EQ(VariantChangeType(&as_int, const_cast<VARIANT*>(&def), 0, VT_I4), S_OK);
          EXPECT_EQ(as_int.lVal, want.number);
        }
      }
      vtable->ReleaseFuncDesc(func);
    }
  }
}

// CheckText's result and Item's are the collection and item interfaces of the library.
TEST_F(TypeLibTest, ResultsOfTheSecondClassNameTheirInterfaces) {
  const struct {
    const IID* iid;
    MEMBERID id;
    INVOKEKIND kind;
    const IID* result;
  } cases[] = {{&IID_IOrthavel2, 10, INVOKE_FUNC, &IID_ITextMisses},
               {&IID_ITextMisses, DISPID_VALUE, INVOKE_PROPERTYGET, &IID_ITextMiss}};
  for (const auto& c : cases) {
    ComPtr<ITypeInfo> dispatch;
    ASSERT_EQ(lib_->GetTypeInfoOfGuid(*c.iid, dispatch.put()), S_OK);
    HREFTYPE ref = 0;
    ASSERT_EQ(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK);
    ComPtr<ITypeInfo> vtable;
    ASSERT_EQ(dispatch->GetRefTypeInfo(ref, vtable.put()), S_OK);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(vtable->GetTypeAttr(&attr), S_OK);
    const WORD count = attr->cFuncs;
    vtable->ReleaseTypeAttr(attr);
    bool seen = false;
    for (UINT f = 0; f < count; ++f) {
      FUNCDESC* func = nullptr;
      ASSERT_EQ(vtable->GetFuncDesc(f, &func), S_OK);
      if (func->memid == c.id && func->invkind == c.kind) {
        seen = true;
        const TYPEDESC& type = func->lprgelemdescParam[func->cParams - 1].tdesc;
        ASSERT_EQ(type.vt, VT_PTR);
        ASSERT_EQ(type.lptdesc->vt, VT_PTR);
        ASSERT_EQ(type.lptdesc->lptdesc->vt, VT_USERDEFINED);
        ComPtr<ITypeInfo> named;
        ASSERT_EQ(vtable->GetRefTypeInfo(type.lptdesc->lptdesc->hreftype, named.put()), S_OK);
        ASSERT_EQ(named->GetTypeAttr(&attr), S_OK);
        EXPECT_TRUE(IsEqualIID(attr->guid, *c.result));
        named->ReleaseTypeAttr(attr);
      }
      vtable->ReleaseFuncDesc(func);
    }
    EXPECT_TRUE(seen);
  }
}

}  // namespace
}  // namespace vb
