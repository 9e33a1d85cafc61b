// docs/interface.md against the type library and the store: every member's declaration (name,
// kind, parameters, types, optional parameters and defaults, result, DISPID, documentation
// string, in the order of the function tables: IOrthavel, then what IOrthavel2 adds, then the
// answer of CheckText, ITextMisses and ITextMiss) as the guide writes it in its `vb` blocks,
// and every error text the members can report.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "status.h"

namespace {

std::string Narrow(const wchar_t* text) {
  std::string out;
  for (; text != nullptr && *text; ++text) out += static_cast<char>(*text < 128 ? *text : '?');
  return out;
}

// The type as VBA names it; an interface by its name in the library.
std::string TypeName(ITypeInfo* info, const TYPEDESC& t) {
  const TYPEDESC* base = &t;
  while (base->vt == VT_PTR) base = base->lptdesc;
  if (base->vt == VT_BSTR) return "String";
  if (base->vt == VT_BOOL) return "Boolean";
  if (base->vt == VT_I4) return "Long";
  if (base->vt == VT_VARIANT) return "Variant";
  if (base->vt == VT_UNKNOWN) return "IUnknown";
  if (base->vt == VT_USERDEFINED) {
    ITypeInfo* named = nullptr;
    BSTR name = nullptr;
    if (SUCCEEDED(info->GetRefTypeInfo(base->hreftype, &named))) {
      named->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
      named->Release();
    }
    const std::string text = Narrow(name);
    SysFreeString(name);
    return text;
  }
  return "vt" + std::to_string(base->vt);
}

std::string DefaultText(const VARIANT& value, const std::string& type) {
  if (value.vt == VT_BSTR) return "\"" + Narrow(value.bstrVal) + "\"";
  VARIANT number;
  VariantInit(&number);
  if (FAILED(VariantChangeType(&number, const_cast<VARIANT*>(&value), 0, VT_I4))) return "?";
  if (type == "Boolean") return number.lVal == 0 ? "False" : "True";
  return std::to_string(number.lVal);
}

// One declaration line per member, as the guide writes it (continuation lines joined).
std::vector<std::string> Declarations(ITypeInfo* info) {
  std::vector<std::string> lines;
  TYPEATTR* attr = nullptr;
  if (FAILED(info->GetTypeAttr(&attr))) return lines;
  for (UINT f = 0; f < attr->cFuncs; ++f) {
    FUNCDESC* func = nullptr;
    if (FAILED(info->GetFuncDesc(f, &func))) continue;
    BSTR names[32] = {};
    UINT count = 0;
    info->GetNames(func->memid, names, 32, &count);
    BSTR doc = nullptr;
    info->GetDocumentation(func->memid, nullptr, &doc, nullptr, nullptr);
    const std::string name = Narrow(names[0]);
    std::string params, result;
    for (SHORT p = 0; p < func->cParams; ++p) {
      const ELEMDESC& e = func->lprgelemdescParam[p];
      const USHORT flags = e.paramdesc.wParamFlags;
      const std::string type = TypeName(info, e.tdesc);
      if (flags & PARAMFLAG_FRETVAL) {
        result = " As " + type;
        continue;
      }
      // The put's value is unnamed; GetNames answers for the get of the same DISPID.
      std::string param = func->invkind != INVOKE_PROPERTYPUT && static_cast<UINT>(p + 1) < count
                              ? Narrow(names[p + 1])
                              : "value";
      param += " As " + type;
      if (flags & PARAMFLAG_FHASDEFAULT)
        param += " = " + DefaultText(e.paramdesc.pparamdescex->varDefaultValue, type);
      if (flags & PARAMFLAG_FOPT) param = "[" + param + "]";
      params += (params.empty() ? "" : ", ") + param;
    }
    std::string line;
    if (func->invkind == INVOKE_FUNC) line = "Function " + name + "(" + params + ")" + result;
    if (func->invkind == INVOKE_PROPERTYGET)
      line = "Property Get " + name + "(" + params + ")" + result;
    if (func->invkind == INVOKE_PROPERTYPUT) line = "Property Let " + name + "(" + params + ")";
    line += "  ' DISPID " + std::to_string(func->memid) + ": \"" + Narrow(doc) + "\"";
    lines.push_back(line);
    for (UINT i = 0; i < count; ++i) SysFreeString(names[i]);
    SysFreeString(doc);
    info->ReleaseFuncDesc(func);
  }
  info->ReleaseTypeAttr(attr);
  return lines;
}

std::string ReadGuide() {
  std::ifstream in(VB_REFERENCE_PATH, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of the guide's ```vb blocks, a line ending in " _" joined with the next.
std::vector<std::string> GuideDeclarations(const std::string& guide) {
  std::vector<std::string> lines;
  std::istringstream in(guide);
  std::string line, pending;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("```", 0) == 0) {
      inside = !inside && line == "```vb";
      continue;
    }
    if (!inside) continue;
    const size_t first = line.find_first_not_of(' ');
    line = first == std::string::npos ? "" : line.substr(first);
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, " _") == 0) {
      pending += line.substr(0, line.size() - 2);
      if (pending.back() != '(') pending += " ";
      continue;
    }
    lines.push_back(pending + line);
    pending.clear();
  }
  return lines;
}

// The declarations of the function-table view of the dual interface `iid`: its own members.
std::vector<std::string> InterfaceDeclarations(ITypeLib* library, const GUID& iid) {
  std::vector<std::string> lines;
  ITypeInfo* dispatch = nullptr;
  EXPECT_EQ(library->GetTypeInfoOfGuid(iid, &dispatch), S_OK);
  if (dispatch == nullptr) return lines;
  HREFTYPE ref = 0;
  ITypeInfo* table = nullptr;
  EXPECT_EQ(dispatch->GetRefTypeOfImplType(-1, &ref), S_OK);
  EXPECT_EQ(dispatch->GetRefTypeInfo(ref, &table), S_OK);
  if (table != nullptr) {
    lines = Declarations(table);
    table->Release();
  }
  dispatch->Release();
  return lines;
}

TEST(Reference, DeclaresEveryMemberAsTheTypeLibraryDoes) {
  ITypeLib* library = nullptr;
  ASSERT_EQ(LoadTypeLibEx(VB_TLB_PATH, REGKIND_NONE, &library), S_OK);
  const struct {
    GUID iid;
    size_t members;
  } interfaces[] = {
      // IOrthavel
      {{0x55D1652B, 0x993A, 0x4839, {0x88, 0x5B, 0x50, 0x70, 0x83, 0x31, 0xA8, 0x66}}, 9},
      // IOrthavel2: its own members
      {{0x4F562280, 0x8875, 0x4589, {0xBD, 0x0F, 0x11, 0xD0, 0x69, 0x72, 0x22, 0xF8}}, 2},
      // ITextMisses
      {{0xC9BD6F36, 0x5B93, 0x420B, {0x9B, 0x45, 0x82, 0xA6, 0x68, 0xD7, 0x6A, 0x35}}, 3},
      // ITextMiss
      {{0xF00B83C7, 0xF293, 0x4E21, {0x85, 0x51, 0xCF, 0xEC, 0x1C, 0xE6, 0x67, 0xAF}}, 3},
  };
  std::vector<std::string> want;
  for (const auto& i : interfaces) {
    const std::vector<std::string> lines = InterfaceDeclarations(library, i.iid);
    EXPECT_EQ(lines.size(), i.members);
    want.insert(want.end(), lines.begin(), lines.end());
  }
  library->Release();

  const std::vector<std::string> got = GuideDeclarations(ReadGuide());
  std::string all;
  for (const std::string& line : want) all += line + "\n";
  EXPECT_EQ(got, want) << "docs/interface.md must declare, in its ```vb blocks and in this order:\n"
                       << all;
}

TEST(Reference, NamesEveryErrorTextOfTheMembers) {
  const std::string guide = ReadGuide();
  ASSERT_FALSE(guide.empty()) << VB_REFERENCE_PATH;
  std::vector<std::string> texts = {"Out of memory", "Invalid pointer to the result",
                                    "Index out of range"};
  for (int code : {vb::code::kFileNotFound, vb::code::kPathNotFound, vb::code::kTooManyOpenFiles,
                   vb::code::kAccessDenied, vb::code::kReadBeyondEnd, vb::code::kShortWrite})
    texts.push_back(vb::Status(code).Message());
  for (const std::string& text : texts)
    EXPECT_NE(guide.find("\"" + text + "\""), std::string::npos) << text;
  EXPECT_NE(guide.find("\"I/O error "), std::string::npos);
  // The second class's lists that cannot serve a call: the texts, and the codes a script sees.
  for (const char* text :
       {"\"No main list: MainDictionary is empty and PathMainDict is not given\"",
        ": File not found\"", ": not a word list (size 37 bytes is not a multiple of 25)\"",
        "\"Custom list *N* *PATH*: ", "`&H80070002`", "`&H80070003`", "`&H80070005`",
        "`&H8007000D`"})
    EXPECT_NE(guide.find(text), std::string::npos) << text;
}

}  // namespace
