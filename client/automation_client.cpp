/*
 * Drives COM Automation objects by name at run time. An object is created from its ProgID; Call
 * and Put then turn a member's name into its number with IdOf and go through Invoke, with values
 * held in Variant. Failures become AutomationError, by way of CheckHr or, when the called object
 * raises an exception, from Invoke itself. Truth tests, negation and joining are left to the
 * system's Variant functions, so they follow Automation's conversion rules. COM must be
 * initialized on the thread before Create.
 */
#include "automation_client.h"

#include <cwchar>
#include <new>

namespace probavel {
namespace {

// The system's text for an error number, or a plain fallback.
std::wstring SystemText(HRESULT hr) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(hr), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring result;
  if (n != 0 && text != nullptr) result.assign(text, n);
  if (text != nullptr) LocalFree(text);
  // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes "Access
  // is denied".
  while (!result.empty() && (result.back() == L'\r' || result.back() == L'\n' ||
                             result.back() == L' ' || result.back() == L'.'))
    result.pop_back();
  return result.empty() ? L"Automation error" : result;
}

std::wstring FromBstr(BSTR text) {
  return text == nullptr ? std::wstring() : std::wstring(text, SysStringLen(text));
}

}  // namespace

void CheckHr(HRESULT hr) {
  if (FAILED(hr)) throw AutomationError{hr, SystemText(hr)};
}

Variant::Variant(const std::wstring& text) : Variant() {
  BSTR bstr = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (bstr == nullptr) throw AutomationError{E_OUTOFMEMORY, SystemText(E_OUTOFMEMORY)};
  V_VT(&value_) = VT_BSTR;
  V_BSTR(&value_) = bstr;
}

Variant Variant::Boolean(bool value) {
  Variant v;
  V_VT(&v.value_) = VT_BOOL;
  // VARIANT_TRUE is -1, all bits set, so that a bitwise Not turns it into 0.
  V_BOOL(&v.value_) = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    VariantClear(&value_);
    // The contents move over bit by bit, so the source is reset to empty; otherwise both would
    // free the same string.
    value_ = other.value_;
    VariantInit(&other.value_);
  }
  return *this;
}

VARIANT* Variant::put() noexcept {
  VariantClear(&value_);
  VariantInit(&value_);
  return &value_;
}

bool IsTrue(const Variant& value) {
  // Null does not convert to a Boolean, so it is answered here as false instead of throwing.
  if (V_VT(&value.get()) == VT_NULL) return false;
  Variant b;
  CheckHr(VariantChangeType(b.put(), const_cast<VARIANT*>(&value.get()), 0, VT_BOOL));
  return V_BOOL(&b.get()) != VARIANT_FALSE;
}

Variant Not(const Variant& value) {
  Variant result;
  // Not is bitwise on numbers: 1 becomes -2, which IsTrue still takes as true. Null stays Null.
  CheckHr(VarNot(const_cast<VARIANT*>(&value.get()), result.put()));
  return result;
}

bool EqualsText(const Variant& value, const std::wstring& text) {
  if (V_VT(&value.get()) == VT_NULL) return false;
  Variant s;
  CheckHr(VariantChangeType(s.put(), const_cast<VARIANT*>(&value.get()), 0, VT_BSTR));
  return FromBstr(V_BSTR(&s.get())) == text;
}

std::wstring Concat(const std::wstring& text, const Variant& value) {
  Variant left(text);
  Variant joined;
  CheckHr(
      VarCat(const_cast<VARIANT*>(&left.get()), const_cast<VARIANT*>(&value.get()), joined.put()));
  if (V_VT(&joined.get()) == VT_BSTR) return FromBstr(V_BSTR(&joined.get()));
  Variant s;
  CheckHr(VariantChangeType(s.put(), const_cast<VARIANT*>(&joined.get()), 0, VT_BSTR));
  return FromBstr(V_BSTR(&s.get()));
}

DispatchObject DispatchObject::Create(const wchar_t* prog_id) {
  CLSID clsid;
  CheckHr(CLSIDFromProgID(prog_id, &clsid));
  DispatchObject object;
  CheckHr(
      CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch, object.dispatch_.put_void()));
  return object;
}

DISPID DispatchObject::IdOf(const wchar_t* member) {
  // Call and Put both pass here before Invoke, which uses the pointer without a check of its own.
  if (!dispatch_) CheckHr(E_POINTER);
  LPOLESTR name = const_cast<LPOLESTR>(member);
  DISPID id = DISPID_UNKNOWN;
  CheckHr(dispatch_->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
  return id;
}

Variant DispatchObject::Invoke(DISPID id, WORD flags, DISPPARAMS* params) {
  Variant result;
  EXCEPINFO info{};
  UINT bad_arg = 0;
  const HRESULT hr =
      dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, params,
                        flags == DISPATCH_PROPERTYPUT ? nullptr : result.put(), &info, &bad_arg);
  if (hr == DISP_E_EXCEPTION) {
    // A server may put off filling in the texts until asked, so this must run before `info` is
    // read.
    if (info.pfnDeferredFillIn != nullptr) info.pfnDeferredFillIn(&info);
    AutomationError error{info.scode != 0 ? info.scode : static_cast<HRESULT>(info.wCode),
                          FromBstr(info.bstrDescription)};
    // The caller owns these strings; the description has been copied into `error` by now.
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    if (error.description.empty()) error.description = SystemText(error.number);
    throw error;
  }
  CheckHr(hr);
  return result;
}

Variant DispatchObject::Call(const wchar_t* member, const std::vector<Variant>& args) {
  const DISPID id = IdOf(member);
  // Automation takes positional arguments last to first.
  std::vector<VARIANT> reversed;
  // These are shallow copies: `args` still owns the contents, so they must not be cleared here.
  for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(it->get());
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr,
                    static_cast<UINT>(reversed.size()), 0};
  // Both flags are given, so the same call reaches a method or reads a property.
  return Invoke(id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params);
}

void DispatchObject::Put(const wchar_t* member, const Variant& value) {
  const DISPID id = IdOf(member);
  VARIANT arg = value.get();
  // Automation wants the new value of a property passed as an argument named DISPID_PROPERTYPUT.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&arg, &named, 1, 1};
  Invoke(id, DISPATCH_PROPERTYPUT, &params);
}

}  // namespace probavel
