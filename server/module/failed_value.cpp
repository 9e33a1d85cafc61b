#include "failed_value.h"

#include <atomic>
#include <new>

#include "module_lock.h"

namespace vb {
namespace {

BSTR Copy(BSTR text) noexcept {
  return text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
}

class FailedValue final : public IDispatch {
 public:
  explicit FailedValue(const EXCEPINFO& exception) noexcept : exception_(exception) {
    exception_.bstrSource = Copy(exception.bstrSource);
    exception_.bstrDescription = Copy(exception.bstrDescription);
    exception_.bstrHelpFile = Copy(exception.bstrHelpFile);
    exception_.pfnDeferredFillIn = nullptr;
    LockModule();
  }
  ~FailedValue() {
    SysFreeString(exception_.bstrSource);
    SysFreeString(exception_.bstrDescription);
    SysFreeString(exception_.bstrHelpFile);
    UnlockModule();
  }
  FailedValue(const FailedValue&) = delete;
  FailedValue& operator=(const FailedValue&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) noexcept override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch)) return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() noexcept override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() noexcept override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** out) noexcept override {
    if (out) *out = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) noexcept override {
    if (!names || !ids) return E_POINTER;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_VALUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                   EXCEPINFO* exception, UINT*) noexcept override {
    if (exception) {
      *exception = exception_;
      exception->bstrSource = Copy(exception_.bstrSource);
      exception->bstrDescription = Copy(exception_.bstrDescription);
      exception->bstrHelpFile = Copy(exception_.bstrHelpFile);
    }
    return DISP_E_EXCEPTION;
  }

 private:
  std::atomic<ULONG> refs_{1};
  EXCEPINFO exception_;
};

}  // namespace

IDispatch* MakeFailedValue(const EXCEPINFO& exception) noexcept {
  return new (std::nothrow) FailedValue(exception);
}

}  // namespace vb
