// The client side of automation: objects created by ProgID and called by member name through
// IDispatch, with variant arguments and results. Every failure is raised as AutomationError,
// carrying the error's number and description as the window's error box shows them.
#pragma once

#include <windows.h>
// after windows.h
#include <ole2.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "handles.h"

namespace probavel {

// A failed call: the HRESULT (or, for an automation exception, its code) and a description,
// the server's own when it set one.
struct AutomationError {
  HRESULT number;
  std::wstring description;
};

// Raises AutomationError for a failed HRESULT, with the system's text for it.
void CheckHr(HRESULT hr);

// An owned VARIANT, cleared when it goes.
class Variant {
 public:
  Variant() noexcept { VariantInit(&value_); }
  explicit Variant(const std::wstring& text);  // VT_BSTR
  static Variant Boolean(bool value);          // VT_BOOL, VARIANT_TRUE (-1) or VARIANT_FALSE (0)
  Variant(Variant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
  Variant& operator=(Variant&& other) noexcept;
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&value_); }

  const VARIANT& get() const noexcept { return value_; }
  VARIANT* put() noexcept;  // clears the value and hands out the slot

 private:
  VARIANT value_;
};

// The value taken as a boolean: zero false, any other value true, a null value false. A value
// that does not convert raises AutomationError (type mismatch).
bool IsTrue(const Variant& value);
// The automation Not of the value (for a boolean, the complement of all its bits).
Variant Not(const Variant& value);
// True when the value is exactly `text`: same characters, same case, same length. A null value
// equals no text.
bool EqualsText(const Variant& value, const std::wstring& text);
// `text` followed by the value, joined as the automation concatenation joins them; a null or
// empty value leaves the text alone.
std::wstring Concat(const std::wstring& text, const Variant& value);

// An automation object, used through its dispatch interface only.
class DispatchObject {
 public:
  DispatchObject() = default;
  // Takes over a reference the caller holds.
  explicit DispatchObject(IDispatch* dispatch) noexcept { dispatch_.attach(dispatch); }
  DispatchObject(DispatchObject&&) noexcept = default;
  DispatchObject& operator=(DispatchObject&&) noexcept = default;
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;

  // Creates the object registered under `prog_id` on this machine and asks it for IDispatch.
  static DispatchObject Create(const wchar_t* prog_id);
  // Lets the object go; the handle is then empty.
  void Release() noexcept { dispatch_.reset(); }
  explicit operator bool() const noexcept { return static_cast<bool>(dispatch_); }

  // Reads a property or calls a method: the member's DISPID is looked up by name now, the
  // arguments go in the order given (only these are passed), and the result comes back.
  Variant Call(const wchar_t* member, const std::vector<Variant>& args = {});
  // Writes a property.
  void Put(const wchar_t* member, const Variant& value);

 private:
  DISPID IdOf(const wchar_t* member);
  Variant Invoke(DISPID id, WORD flags, DISPPARAMS* params);

  vb::ComPtr<IDispatch> dispatch_;
};

}  // namespace probavel
