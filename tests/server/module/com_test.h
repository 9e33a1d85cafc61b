// Helpers of the COM suites: an apartment per test, owned strings and variants, and late-bound
// calls by member name.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "com_support.h"

namespace vb {

// Each test runs in a single-threaded apartment of its own.
class ComTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  }
  void TearDown() override { CoUninitialize(); }
};

inline UniqueBstr Bstr(const wchar_t* text) { return UniqueBstr(SysAllocString(text)); }

inline std::wstring Text(BSTR text) { return std::wstring(text ? text : L"", SysStringLen(text)); }

// A variant argument: a text, a boolean, or an integer.
inline OwnedVariant TextArg(const wchar_t* text) {
  OwnedVariant v;
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(text);
  return v;
}
inline OwnedVariant BoolArg(bool value) {
  OwnedVariant v;
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// The DISPID of `name`, or DISPID_UNKNOWN when the look-up fails.
inline DISPID DispIdOf(IDispatch* object, const wchar_t* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
    return DISPID_UNKNOWN;
  return id;
}

// The outcome of one late-bound call.
struct Call {
  HRESULT hr = E_FAIL;
  UniqueVariant result;
  std::wstring source, description;
  SCODE scode = 0;
};

// Calls `name` with positional arguments given in source order (`args` are consumed), the way
// a script host does: DISPATCH_METHOD | DISPATCH_PROPERTYGET, or `flags` when given.
inline Call InvokeByName(IDispatch* object, const wchar_t* name, std::vector<OwnedVariant> args,
                         WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET) {
  Call call;
  DISPID id = DispIdOf(object, name);
  if (id == DISPID_UNKNOWN) {
    call.hr = DISP_E_UNKNOWNNAME;
    return call;
  }
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  DISPID put_id = DISPID_PROPERTYPUT;
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    params.rgdispidNamedArgs = &put_id;
    params.cNamedArgs = 1;
  }
  EXCEPINFO info{};
  UINT arg_error = 0;
  call.hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, call.result.put(),
                           &info, &arg_error);
  call.source = Text(info.bstrSource);
  call.description = Text(info.bstrDescription);
  call.scode = info.scode;
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  for (VARIANT& v : reversed) VariantClear(&v);
  return call;
}

}  // namespace vb
