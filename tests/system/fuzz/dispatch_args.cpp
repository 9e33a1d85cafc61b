#include "dispatch_args.h"

#include <oleauto.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vb::test {
namespace {

// Characters of random texts: Latin and Cyrillic letters of both cases, digits, the path rule's
// space, the separator of suggestion lists, characters outside code page 1251 (best fit and
// none), the euro sign (inside it), a zero, a lone surrogate, a non-character, and the wildcard
// characters that no file name may hold. No folder separator and no letter of a device name,
// so that every file a call can name lies in the fuzzer's folder.
const wchar_t kAlphabet[] = L"aAbBzZ019 ,.-_?*\u0430\u0431\u0410\u0401\u0451\u00e4\u4e2d\u20ac";
constexpr size_t kAlphabetSize = sizeof kAlphabet / sizeof kAlphabet[0] - 1;
const wchar_t kOddCharacters[] = {L'\0', static_cast<wchar_t>(0xD800),
                                  static_cast<wchar_t>(0xFFFF)};

wchar_t RandomChar(Rng& rng) {
  if (rng.Percent(5)) return kOddCharacters[rng.Below(3)];
  return kAlphabet[rng.Below(kAlphabetSize)];
}

// A short printable form of a text for the failure report.
std::string Describe(const std::wstring& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < 32; ++i) {
    wchar_t c = text[i];
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[12];
      std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(c));
      out += hex;
    }
  }
  out += "\"";
  if (text.size() > 32) out += "...(" + std::to_string(text.size()) + " chars)";
  return out;
}

int64_t RandomInteger(Rng& rng) {
  switch (rng.Below(6)) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 2:
      return -1;
    case 3:
      return std::numeric_limits<int64_t>::min();
    case 4:
      return std::numeric_limits<int64_t>::max();
    default:
      return static_cast<int64_t>(rng.Next());
  }
}

double RandomDouble(Rng& rng) {
  const double values[] = {0.0,
                           1.5,
                           -1.0,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           1e308,
                           -1e308,
                           std::numeric_limits<double>::denorm_min(),
                           2958466.0};  // one day after the last date automation knows
  return values[rng.Below(sizeof values / sizeof values[0])];
}

// Scalar types: a variant of each holds its value in the first bytes of the union.
const VARTYPE kScalarTypes[] = {VT_I2,  VT_I4,   VT_UI1, VT_I1, VT_UI2, VT_UI4,  VT_I8,   VT_UI8,
                                VT_INT, VT_UINT, VT_R4,  VT_R8, VT_CY,  VT_DATE, VT_BOOL, VT_ERROR};

void SetScalar(Rng& rng, VARTYPE type, VARIANT* v) {
  const int64_t n = RandomInteger(rng);
  switch (type) {
    case VT_R4:
      v->fltVal = static_cast<float>(RandomDouble(rng));
      break;
    case VT_R8:
    case VT_DATE:
      v->dblVal = RandomDouble(rng);
      break;
    case VT_BOOL: {
      const SHORT values[] = {0, -1, 1, static_cast<SHORT>(n)};
      v->boolVal = values[rng.Below(4)];
      break;
    }
    case VT_ERROR:
      v->scode = rng.Percent(70) ? DISP_E_PARAMNOTFOUND : static_cast<SCODE>(n);
      break;
    default:
      v->llVal = n;
      break;  // the integer types and the currency read their own width
  }
}

}  // namespace

Call::~Call() {
  for (VARIANT& v : args) VariantClear(&v);
  for (VARIANT& v : variant_slots) VariantClear(&v);
  for (BSTR b : bstr_slots) SysFreeString(b);
  for (SAFEARRAY* a : array_slots)
    if (a) SafeArrayDestroy(a);
  for (IUnknown* u : unknown_slots)
    if (u) u->Release();
}

std::wstring CallMaker::Text(Rng& rng, bool* null) {
  *null = false;
  const uint32_t r = rng.Below(100);
  if (r < 8) {
    *null = true;
    return std::wstring();
  }
  if (r < 13) return std::wstring();
  if (r < 18) return std::wstring(1, RandomChar(rng));
  if (r < 22) return L" ";
  if (r < 45) return rng.Pick(pool_.paths);
  if (r < 70) {
    std::wstring word = rng.Pick(pool_.words);
    if (rng.Percent(30))
      for (wchar_t& c : word)
        if (c < 128 && iswalpha(c) && rng.Percent(50)) c ^= 0x20;
    return word;
  }
  size_t length = rng.Below(41);
  if (r >= 96) length = 25 + rng.Below(376);
  if (r >= 99) {
    std::wstring huge(size_t{1} << (16 + rng.Below(5)), L'a');
    for (size_t i = 0; i < huge.size(); ++i) huge[i] = static_cast<wchar_t>(L'a' + i % 26);
    return huge;
  }
  std::wstring text;
  for (size_t i = 0; i < length; ++i) text.push_back(RandomChar(rng));
  return text;
}

BSTR CallMaker::MakeBstr(Rng& rng, std::string* text) {
  bool null = false;
  const std::wstring value = Text(rng, &null);
  if (null) {
    *text += "null";
    return nullptr;
  }
  *text += Describe(value);
  if (!value.empty() && rng.Percent(2)) {
    // A text of an odd number of bytes: its last byte is no whole character.
    *text += "(odd bytes)";
    return SysAllocStringByteLen(reinterpret_cast<const char*>(value.data()),
                                 static_cast<UINT>(value.size() * 2 - 1));
  }
  return SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
}

SAFEARRAY* CallMaker::MakeArray(Rng& rng, Call* call, int depth, std::string* text) {
  const VARTYPE types[] = {VT_BSTR, VT_VARIANT, VT_I4, VT_UI1};
  const VARTYPE type = types[rng.Below(4)];
  SAFEARRAYBOUND bounds[2];
  const UINT dims = rng.Percent(80) ? 1 : 2;
  for (UINT d = 0; d < dims; ++d) {
    const LONG lows[] = {0, 1, -3};
    bounds[d].lLbound = lows[rng.Below(3)];
    bounds[d].cElements = rng.Below(5);
  }
  SAFEARRAY* array = SafeArrayCreate(type, dims, bounds);
  *text += "array(vt " + std::to_string(type) + ", " + std::to_string(dims) + " dims) {";
  if (!array) return nullptr;
  const ULONG count = dims == 1 ? bounds[0].cElements : bounds[0].cElements * bounds[1].cElements;
  for (ULONG i = 0; i < count; ++i) {
    LONG index[2];
    if (dims == 1) {
      index[0] = bounds[0].lLbound + static_cast<LONG>(i);
    } else {
      // SafeArrayPutElement takes the rightmost dimension first.
      index[0] = bounds[1].lLbound + static_cast<LONG>(i % bounds[1].cElements);
      index[1] = bounds[0].lLbound + static_cast<LONG>(i / bounds[1].cElements);
    }
    if (i) *text += ", ";
    if (type == VT_BSTR) {
      BSTR b = MakeBstr(rng, text);
      SafeArrayPutElement(array, index, b);  // copies the text
      SysFreeString(b);
    } else if (type == VT_VARIANT) {
      VARIANT v;
      VariantInit(&v);
      MakeArg(rng, call, depth + 1, &v, text);
      SafeArrayPutElement(array, index, &v);  // copies the variant
      VariantClear(&v);
    } else {
      int32_t value = static_cast<int32_t>(RandomInteger(rng));
      *text += std::to_string(value);
      SafeArrayPutElement(array, index, &value);
    }
  }
  *text += "}";
  return array;
}

void CallMaker::MakeArg(Rng& rng, Call* call, int depth, VARIANT* v, std::string* text) {
  VariantInit(v);
  // Nested values (depth > 0) only own their content, so that arrays and nested variants
  // hold no pointers into the call's slots; from depth 3 on no further arrays either.
  const uint32_t kind = rng.Below(depth >= 3 ? 12 : depth > 0 ? 13 : 21);
  switch (kind) {
    case 0:
      *text += "EMPTY";
      return;
    case 1:
      v->vt = VT_NULL;
      *text += "NULL";
      return;
    case 2:
    case 3:
      v->vt = VT_ERROR;
      v->scode = kind == 2 ? DISP_E_PARAMNOTFOUND : static_cast<SCODE>(rng.Next());
      *text += kind == 2 ? "missing" : "ERROR(" + std::to_string(v->scode) + ")";
      return;
    case 4:
    case 5:
    case 6:
      v->vt = VT_BSTR;
      *text += "BSTR ";
      v->bstrVal = MakeBstr(rng, text);
      return;
    case 7:
    case 8: {
      const VARTYPE type = kScalarTypes[rng.Below(sizeof kScalarTypes / sizeof kScalarTypes[0])];
      v->vt = type;
      SetScalar(rng, type, v);
      *text += "vt " + std::to_string(type) + "=" + std::to_string(v->llVal);
      return;
    }
    case 9: {
      v->vt = VT_DECIMAL;
      v->decVal.scale = static_cast<BYTE>(rng.Below(31));  // above 28 is out of range
      const BYTE signs[] = {0, DECIMAL_NEG, static_cast<BYTE>(rng.Next())};
      v->decVal.sign = signs[rng.Below(3)];
      v->decVal.Hi32 = static_cast<ULONG>(rng.Next());
      v->decVal.Lo64 = rng.Next();
      *text += "DECIMAL(scale " + std::to_string(v->decVal.scale) + ")";
      return;
    }
    case 10:
    case 11: {
      v->vt = kind == 10 ? VT_DISPATCH : VT_UNKNOWN;
      const bool null = rng.Percent(40);
      v->pdispVal = null ? nullptr : self_;
      if (!null) self_->AddRef();
      *text += std::string(kind == 10 ? "DISPATCH" : "UNKNOWN") + (null ? "(null)" : "(self)");
      return;
    }
    case 12: {
      VARTYPE type = VT_BSTR;
      if (rng.Percent(15)) {
        *text += "array(null)";
      } else {
        v->parray = MakeArray(rng, call, depth, text);
        if (v->parray) SafeArrayGetVartype(v->parray, &type);
      }
      v->vt = static_cast<VARTYPE>(VT_ARRAY | type);
      return;
    }
    default:
      break;
  }
  // By reference: the value lives in a slot of the call.
  switch (kind) {
    case 13:
    case 14: {
      const VARTYPE type = kScalarTypes[rng.Below(sizeof kScalarTypes / sizeof kScalarTypes[0])];
      call->variant_slots.emplace_back();
      VARIANT& slot = call->variant_slots.back();
      VariantInit(&slot);
      SetScalar(rng, type, &slot);
      v->vt = static_cast<VARTYPE>(VT_BYREF | type);
      v->byref = &slot.llVal;
      *text += "byref vt " + std::to_string(type) + "=" + std::to_string(slot.llVal);
      return;
    }
    case 15:
    case 16:
      *text += "byref BSTR ";
      call->bstr_slots.push_back(MakeBstr(rng, text));
      v->vt = VT_BYREF | VT_BSTR;
      v->pbstrVal = &call->bstr_slots.back();
      return;
    case 17:
      *text += "byref VARIANT(";
      call->variant_slots.emplace_back();
      MakeArg(rng, call, depth + 1, &call->variant_slots.back(), text);
      *text += ")";
      v->vt = VT_BYREF | VT_VARIANT;
      v->pvarVal = &call->variant_slots.back();
      return;
    case 18: {
      *text += "byref ";
      SAFEARRAY* array = rng.Percent(15) ? nullptr : MakeArray(rng, call, depth, text);
      VARTYPE type = VT_I4;
      if (array) SafeArrayGetVartype(array, &type);
      call->array_slots.push_back(array);
      v->vt = static_cast<VARTYPE>(VT_BYREF | VT_ARRAY | type);
      v->pparray = &call->array_slots.back();
      return;
    }
    case 19: {
      if (rng.Percent(50)) {
        call->decimal_slots.emplace_back();
        DECIMAL& d = call->decimal_slots.back();
        d.scale = static_cast<BYTE>(rng.Below(31));
        d.sign = rng.Percent(50) ? 0 : DECIMAL_NEG;
        d.Hi32 = static_cast<ULONG>(rng.Next());
        d.Lo64 = rng.Next();
        v->vt = VT_BYREF | VT_DECIMAL;
        v->pdecVal = &d;
        *text += "byref DECIMAL";
      } else {
        const bool null = rng.Percent(40);
        IUnknown* target = null ? nullptr : static_cast<IUnknown*>(self_);
        if (target) target->AddRef();
        call->unknown_slots.push_back(target);
        v->vt = rng.Percent(50) ? VT_BYREF | VT_DISPATCH : VT_BYREF | VT_UNKNOWN;
        v->ppunkVal = &call->unknown_slots.back();
        *text += null ? "byref interface(null)" : "byref interface(self)";
      }
      return;
    }
    default: {
      // A type no variant may carry, with nothing in its value.
      const VARTYPE types[] = {15, VT_VOID, VT_HRESULT, 0x7F, 0x0FFF};
      v->vt = types[rng.Below(5)];
      v->llVal = 0;
      *text += "bad vt " + std::to_string(v->vt);
      return;
    }
  }
}

void CallMaker::MakeTypedArg(Rng& rng, Call* call, VARTYPE type, VARIANT* v, std::string* text) {
  const uint32_t r = rng.Below(100);
  if (r < 4) {
    VariantInit(v);
    v->vt = VT_ERROR;
    v->scode = DISP_E_PARAMNOTFOUND;
    *text += "missing";
  } else if (r < 10) {
    MakeArg(rng, call, 0, v, text);
  } else if (type == VT_BOOL && r < 20) {
    VariantInit(v);
    v->vt = rng.Percent(50) ? VT_I4 : VT_I2;
    v->lVal = static_cast<LONG>(RandomInteger(rng));
    if (v->vt == VT_I2) v->lVal = static_cast<SHORT>(v->lVal);
    *text += "vt " + std::to_string(v->vt) + "=" + std::to_string(v->lVal);
  } else if (r < 26) {
    call->variant_slots.emplace_back();
    VARIANT& slot = call->variant_slots.back();
    *text += "byref VARIANT(";
    MakeTypedArg(rng, call, type, &slot, text);
    *text += ")";
    if (slot.vt & VT_BYREF) {
      // No reference to a reference: the inner value goes itself.
      *text += " passed directly";
      *v = slot;
      VariantInit(&slot);
    } else {
      VariantInit(v);
      v->vt = VT_BYREF | VT_VARIANT;
      v->pvarVal = &slot;
    }
  } else if (type == VT_BSTR) {
    VariantInit(v);
    if (r < 34) {
      *text += "byref BSTR ";
      call->bstr_slots.push_back(MakeBstr(rng, text));
      v->vt = VT_BYREF | VT_BSTR;
      v->pbstrVal = &call->bstr_slots.back();
    } else {
      *text += "BSTR ";
      v->vt = VT_BSTR;
      v->bstrVal = MakeBstr(rng, text);
    }
  } else {
    VariantInit(v);
    v->vt = VT_BOOL;
    SetScalar(rng, VT_BOOL, v);
    *text += "BOOL " + std::to_string(v->boolVal);
  }
}

void CallMaker::AddNamed(Rng& rng, size_t params, Call* call) {
  const size_t count = call->args.size();
  const size_t named = 1 + rng.Below(static_cast<uint32_t>(count));
  std::vector<DISPID> positions;
  for (DISPID p = 0; p < static_cast<DISPID>(std::max<size_t>(params, count)); ++p)
    positions.push_back(p);
  for (size_t i = 0; i < named; ++i) {
    const DISPID oddities[] = {DISPID_PROPERTYPUT, DISPID_UNKNOWN, 16, 100,
                               call->named.empty() ? 0 : call->named.back()};
    if (!positions.empty() && rng.Percent(85)) {
      const size_t at = rng.Below(static_cast<uint32_t>(positions.size()));
      call->named.push_back(positions[at]);
      positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      call->named.push_back(oddities[rng.Below(5)]);
    }
  }
}

void CallMaker::MakeShaped(Rng& rng, const Member& member, Call* call) {
  const bool put = member.kind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF);
  const bool get = member.kind & INVOKE_PROPERTYGET;
  const uint32_t r = rng.Below(100);
  if (put)
    call->flags = r < 80 ? DISPATCH_PROPERTYPUT : DISPATCH_PROPERTYPUTREF;
  else if (r < 60)
    call->flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
  else if (r < 90)
    call->flags = get ? DISPATCH_PROPERTYGET : DISPATCH_METHOD;
  else
    call->flags = get ? DISPATCH_METHOD : DISPATCH_PROPERTYGET;
  const size_t params = member.params.size();
  // Mostly at least the first (required) argument.
  size_t count = rng.Below(static_cast<uint32_t>(params + 1));
  if (params > 0 && rng.Percent(85)) count = 1 + rng.Below(static_cast<uint32_t>(params));
  if (put) count = 1;
  if (rng.Percent(5)) count = params + 1;  // one too many
  call->text = "Invoke(dispid " + std::to_string(call->id) + ", flags " +
               std::to_string(call->flags) + ", args [";
  call->args.resize(count);
  for (size_t i = 0; i < count; ++i) {
    if (i) call->text += ", ";
    const VARTYPE type = i < params ? member.params[i] : VARTYPE{VT_BSTR};
    MakeTypedArg(rng, call, type, &call->args[count - 1 - i], &call->text);
  }
  call->text += "]";
  if (put && rng.Percent(90))
    call->named.push_back(DISPID_PROPERTYPUT);
  else if (count > 0 && rng.Percent(15))
    AddNamed(rng, params, call);
}

void CallMaker::MakeRandom(Rng& rng, Call* call) {
  const WORD flag_choices[] = {DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                               DISPATCH_METHOD,
                               DISPATCH_PROPERTYGET,
                               DISPATCH_PROPERTYPUT,
                               DISPATCH_PROPERTYPUTREF,
                               DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF,
                               DISPATCH_METHOD | DISPATCH_PROPERTYPUT,
                               0,
                               static_cast<WORD>(rng.Next())};
  call->flags = flag_choices[rng.Below(sizeof flag_choices / sizeof flag_choices[0])];
  const uint32_t r = rng.Below(100);
  const size_t count = r < 70 ? rng.Below(6) : r < 95 ? 6 + rng.Below(11) : 17 + rng.Below(4);
  call->text = "Invoke(dispid " + std::to_string(call->id) + ", flags " +
               std::to_string(call->flags) + ", args [";
  call->args.resize(count);
  // Built first argument first, stored last argument first, as DISPPARAMS wants them.
  for (size_t i = 0; i < count; ++i) {
    if (i) call->text += ", ";
    MakeArg(rng, call, 0, &call->args[count - 1 - i], &call->text);
  }
  call->text += "]";
  const bool put = call->flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
  if (count > 0 && put && rng.Percent(80))
    call->named.push_back(DISPID_PROPERTYPUT);
  else if (count > 0 && rng.Percent(20))
    AddNamed(rng, 16, call);
}

void CallMaker::Make(Rng& rng, Call* call) {
  std::vector<const Member*> own, inherited;
  for (const Member& m : members_) (m.restricted ? inherited : own).push_back(&m);
  const DISPID odd[] = {0,
                        6,
                        9,
                        DISPID_UNKNOWN,
                        DISPID_PROPERTYPUT,
                        DISPID_NEWENUM,
                        DISPID_EVALUATE,
                        DISPID_CONSTRUCTOR,
                        DISPID_DESTRUCTOR,
                        0x7FFFFFFF,
                        static_cast<DISPID>(0x80000000),
                        static_cast<DISPID>(rng.Next())};
  const uint32_t r = rng.Below(100);
  const Member* member = nullptr;
  if (r < 85 || inherited.empty())
    member = own[rng.Below(static_cast<uint32_t>(own.size()))];
  else if (r < 92)
    member = inherited[rng.Below(static_cast<uint32_t>(inherited.size()))];
  call->id = member ? member->id : odd[rng.Below(sizeof odd / sizeof odd[0])];
  if (member && !member->restricted && rng.Percent(70))
    MakeShaped(rng, *member, call);
  else
    MakeRandom(rng, call);

  if (!call->named.empty()) {
    call->text += ", named [";
    for (size_t i = 0; i < call->named.size(); ++i)
      call->text += (i ? ", " : "") + std::to_string(call->named[i]);
    call->text += "]";
  }
  call->want_result = rng.Percent(85);
  call->want_exception = rng.Percent(85);
  call->want_arg_error = rng.Percent(85);
  if (rng.Percent(5)) call->iid = IID_IDispatch;
  const LCID locales[] = {0, LOCALE_USER_DEFAULT, 0x409, 0x419, static_cast<LCID>(rng.Next())};
  call->locale = locales[rng.Below(5)];
  call->text += std::string(call->want_result ? "" : ", no result") +
                (call->want_exception ? "" : ", no exception info") +
                (call->want_arg_error ? "" : ", no arg error") +
                (IsEqualIID(call->iid, IID_NULL) ? "" : ", iid IDispatch") + ", locale " +
                std::to_string(call->locale) + ")";
}

}  // namespace vb::test
