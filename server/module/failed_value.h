// What a failed call of a default member leaves in its result, for the script hosts that go on
// with the result of a call that failed.
//
// Wine's VBScript drops the failure of a default member called with arguments on an object held
// in a variable (`r(0)`, `o.CheckText(t)(0)`): it keeps the call's error information for Err but
// goes on with whatever the result holds. Left empty, the next step (`r(0).Word`) fails with
// 80004005 and no description, which replaces the call's own error. Holding a FailedValue, that
// step fails again with the call's own error, so the script sees the documented error whichever
// way it asks. A host that honours the failure ignores or clears the result and never calls it.
#pragma once

#include <oaidl.h>

namespace vb {

// The members of IDispatch for an object whose every dispatch call fails with DISP_E_EXCEPTION
// and a copy of the exception it was made with, and whose GetIDsOfNames knows every name. The
// object's identity, lifetime and count come from ComObject (com_object.h), which leaves
// IDispatch to a class that declares OwnDispatch.
class FailedValue : public IDispatch {
 public:
  using OwnDispatch = void;

  explicit FailedValue(const EXCEPINFO& exception) noexcept;
  virtual ~FailedValue();
  FailedValue(const FailedValue&) = delete;
  FailedValue& operator=(const FailedValue&) = delete;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) noexcept override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) noexcept override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                   EXCEPINFO* exception, UINT*) noexcept override;

 private:
  EXCEPINFO exception_;
};

}  // namespace vb
