#include "failed_value.h"

namespace vb {
namespace {

BSTR Copy(BSTR text) noexcept {
  return text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
}

}  // namespace

FailedValue::FailedValue(const EXCEPINFO& exception) noexcept : exception_(exception) {
  exception_.bstrSource = Copy(exception.bstrSource);
  exception_.bstrDescription = Copy(exception.bstrDescription);
  exception_.bstrHelpFile = Copy(exception.bstrHelpFile);
  exception_.pfnDeferredFillIn = nullptr;
}

FailedValue::~FailedValue() {
  SysFreeString(exception_.bstrSource);
  SysFreeString(exception_.bstrDescription);
  SysFreeString(exception_.bstrHelpFile);
}

HRESULT STDMETHODCALLTYPE FailedValue::GetTypeInfoCount(UINT* count) noexcept {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FailedValue::GetTypeInfo(UINT, LCID, ITypeInfo** out) noexcept {
  if (out) *out = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE FailedValue::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                                     DISPID* ids) noexcept {
  if (!names || !ids) return E_POINTER;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_VALUE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FailedValue::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                              EXCEPINFO* exception, UINT*) noexcept {
  if (exception) {
    *exception = exception_;
    exception->bstrSource = Copy(exception_.bstrSource);
    exception->bstrDescription = Copy(exception_.bstrDescription);
    exception->bstrHelpFile = Copy(exception_.bstrHelpFile);
  }
  return DISP_E_EXCEPTION;
}

}  // namespace vb
