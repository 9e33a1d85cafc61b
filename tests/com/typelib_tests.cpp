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
  // The copy below reads eight bytes, so the member pointer must have at least that many. On a
  // 32-bit build these are the offset field and the adjustment, which is zero for the single
  // inheritance used here.
  static_assert(sizeof(Member) >= sizeof(long long), "unexpected member pointer layout");
  long long raw = 0;
  std::memcpy(&raw, &member, sizeof raw);
  // Takes off the one that marks a virtual member. For the slot with index 7 on a 64-bit build,
  // raw is 57 and the offset 56. A pointer to a non-virtual member would hold an address instead,
  // and the result would mean nothing.
  return static_cast<long>(raw - 1);
}

// One row for one entry of the function table, so a property that can be read and written takes
// two rows with the same name and DISPID. The offset is measured from the C++ header, the other
// fields are written out by hand.
struct Expected {
  const wchar_t* name;
  DISPID id;
  INVOKEKIND kind;
  // In bytes, as FUNCDESC::oVft gives it, so it depends on the pointer size of the build.
  long offset;
  std::vector<const wchar_t*> params;  // names, the unnamed put value as L""
  const wchar_t* doc;
};

// Shared by GetSpellingSuggestions and CheckSpelling, and by Slots, which picks the path names out
// of it by position: entries 3 to 13. Adding or moving a name here changes what is expected of the
// second class as well.
const std::vector<const wchar_t*> kCheckParams = {
    L"varWord",       L"UseCustomDictionary", L"IgnoreUppercase",
    L"PathMainDict",  L"PathCustDict1",       L"PathCustDict2",
    L"PathCustDict3", L"PathCustDict4",       L"PathCustDict5",
    L"PathCustDict6", L"PathCustDict7",       L"PathCustDict8",
    L"PathCustDict9", L"PathCustDict10",      L"Value"};

// The rows stand in function-table order, because the test compares row i with the library's
// function i and with slot 7 + i. The order matters more than the DISPIDs, which skip 6. A new
// member goes where the header declares it.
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
  ComPtr<ITypeLib> lib_;
};

TEST_F(TypeLibTest, LibraryCarriesItsIdentity) {
  TLIBATTR* attr = nullptr;
  ASSERT_EQ(lib_->GetLibAttr(&attr), S_OK);
  EXPECT_TRUE(IsEqualGUID(attr->guid, LIBID_Verbarium));
  EXPECT_EQ(attr->wMajorVerNum, 1);
  EXPECT_EQ(attr->wMinorVerNum, 0);
  EXPECT_EQ(attr->lcid, 0x409u);
  // Takes out the one flag that LoadTypeLib may add and requires the rest to be zero, so a library
  // marked restricted, control or hidden would fail.
  EXPECT_EQ(attr->wLibFlags & ~LIBFLAG_FHASDISKIMAGE, 0);  // the loader's note of a file
  lib_->ReleaseTLibAttr(attr);
  UniqueBstr name, doc, help;
  ASSERT_EQ(lib_->GetDocumentation(MEMBERID_NIL, name.put(), doc.put(), nullptr, help.put()), S_OK);
  EXPECT_EQ(Text(name.get()), L"Verbarium");
  EXPECT_EQ(Text(doc.get()), L"Lexivox Library");
  // A null string means that the library names no help file.
  EXPECT_EQ(help.get(), nullptr);
}

TEST_F(TypeLibTest, CoclassHasTheDualInterfaceAsDefault) {
  ComPtr<ITypeInfo> coclass;
  ASSERT_EQ(lib_->GetTypeInfoOfGuid(CLSID_Orthavel, coclass.put()), S_OK);
  std::wstring name;
  EXPECT_EQ(Doc(coclass.get(), MEMBERID_NIL, &name), L"Orthavel Object");
  EXPECT_EQ(name, L"Orthavel");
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
  EXPECT_TRUE(IsEqualIID(attr->guid, IID_IOrthavel));
  iface->ReleaseTypeAttr(attr);
}

// Walks the table of the first interface and the rows of Mirror side by side: position, DISPID,
// kind, names, then the flags and defaults of each parameter. The loop needs equal lengths, which
// is why the count is asserted before it.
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
  // For a dual interface the index -1 asks for its other half. The dispatch half lists the
  // inherited members as well and describes no own table, so the positions below are checked on
  // this one.
  ASSERT_EQ(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK);
  ComPtr<ITypeInfo> vtable;
  ASSERT_EQ(dispatch->GetRefTypeInfo(ref, vtable.put()), S_OK);
  ASSERT_EQ(vtable->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->typekind, TKIND_INTERFACE);
  const WORD automation = dual | TYPEFLAG_FOLEAUTOMATION;
  EXPECT_EQ(attr->wTypeFlags & automation, automation);
  // Sixteen slots: three of IUnknown, four of IDispatch and the nine rows of Mirror. A member
  // added to the interface changes this number too.
  EXPECT_EQ(attr->cbSizeVft, 16 * sizeof(void*));
  const std::vector<Expected> mirror = Mirror();
  // cFuncs counts the interface's own functions without the seven inherited ones, so it can be
  // compared with the rows directly.
  ASSERT_EQ(attr->cFuncs, mirror.size());
  vtable->ReleaseTypeAttr(attr);

  for (size_t i = 0; i < mirror.size(); ++i) {
    const Expected& e = mirror[i];
    SCOPED_TRACE(e.name);
    // The first own member follows the seven inherited slots: on a 64-bit build row 0 is at 56 and
    // row 1 at 64. A failure here means that Mirror and the header differ, whatever the library
    // says.
    EXPECT_EQ(e.offset, static_cast<long>((7 + i) * sizeof(void*)));  // the mirror's own order
    FUNCDESC* func = nullptr;
    ASSERT_EQ(vtable->GetFuncDesc(static_cast<UINT>(i), &func), S_OK);
    EXPECT_EQ(func->memid, e.id);
    EXPECT_EQ(func->invkind, e.kind);
    // The decisive comparison for early-bound callers, who jump to this offset without asking for
    // a name.
    EXPECT_EQ(func->oVft, e.offset);
    EXPECT_EQ(func->cParams, static_cast<SHORT>(e.params.size()));
    std::wstring name;
    EXPECT_EQ(Doc(vtable.get(), func->memid, &name), e.doc);
    EXPECT_EQ(name, e.name);

    // Names are looked up by DISPID, which a property's get and put share: the getter's
    // names stand for both.
    BSTR names[16] = {};
    UINT got = 0;
    // Sixteen places are just enough for the longest members, the name and fifteen parameters. One
    // parameter more needs a larger array.
    ASSERT_EQ(vtable->GetNames(func->memid, names, 16, &got), S_OK);
    std::vector<std::wstring> found;
    // Entry 0 is the member's own name, so the parameters start at 1. The next loop starts at 0,
    // since the caller has to free each returned string.
    for (UINT n = 1; n < got; ++n) found.push_back(Text(names[n]));
    for (UINT n = 0; n < got; ++n) SysFreeString(names[n]);
    // The row of a put has one unnamed parameter, L"", while the lookup returns the getter's
    // "Value"; comparing them would fail for a correct library.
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
      // The result is recognised by its name. The value of a put is unnamed in the mirror, so it
      // passes this test and is checked as an input below.
      if (pname == L"Value") {
        EXPECT_EQ(flags & (PARAMFLAG_FOUT | PARAMFLAG_FRETVAL), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);
        continue;
      }
      EXPECT_TRUE(flags & PARAMFLAG_FIN);
      // Within the methods varWord is the one required input. The value of a put is required as
      // well, which the test of the kind takes care of.
      const bool optional = pname != L"varWord" && e.kind == INVOKE_FUNC;
      EXPECT_EQ((flags & PARAMFLAG_FOPT) != 0, optional);
      if (!optional) continue;
      // pparamdescex may be read only when this flag is set, so the test has to stop here rather
      // than go on.
      ASSERT_TRUE(flags & PARAMFLAG_FHASDEFAULT);
      const VARIANT& def = param.paramdesc.pparamdescex->varDefaultValue;
      // rfind from position 0 matches at the start or not at all, so it tests for the prefix
      // "Path".
      if (pname.rfind(L"Path", 0) == 0) {
        EXPECT_EQ(param.tdesc.vt, VT_BSTR);
        ASSERT_EQ(def.vt, VT_BSTR);
        EXPECT_EQ(SysStringLen(def.bstrVal), 0u);
      } else {
        EXPECT_EQ(param.tdesc.vt, VT_BOOL);
        VARIANT as_int;
        VariantInit(&as_int);
        // Converting to a whole number makes the check independent of the type in which the
        // default is stored: a boolean true and a number -1 both give -1. The cast is needed
        // because the function takes a non-const source; with a separate destination the source is
        // left as it was.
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
