#include "com_object.h"

#include "failed_value.h"
#include "module_lock.h"

namespace vb {
namespace {

// Holds `info` with a reference of its own.
ComPtr<ITypeInfo> Held(ITypeInfo* info) noexcept {
  ComPtr<ITypeInfo> held;
  if (info) info->AddRef();
  held.attach(info);
  return held;
}

}  // namespace

ObjectCore::ObjectCore() noexcept { inner_.self = this; }

ObjectCore::~ObjectCore() {
  if (counted_) UnlockModule();
}

void ObjectCore::Bind(ITypeInfo* dispatch, ITypeInfo* coclass, IUnknown* outer) noexcept {
  dispatch_ = Held(dispatch);
  coclass_ = Held(coclass);
  outer_ = outer;
  counted_ = true;
  LockModule();
}

HRESULT ObjectCore::Inner::QueryInterface(REFIID iid, void** out) noexcept {
  if (!out) return E_POINTER;
  *out = self->Find(iid);
  if (!*out) return E_NOINTERFACE;
  static_cast<IUnknown*>(*out)->AddRef();
  return S_OK;
}

ULONG ObjectCore::Inner::AddRef() noexcept { return ++self->refs_; }

ULONG ObjectCore::Inner::Release() noexcept {
  LONG left = --self->refs_;
  if (left == 0) delete self;
  return left;
}

HRESULT ObjectCore::TypeInfoCount(UINT* count) noexcept {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT ObjectCore::TypeInfo(UINT index, ITypeInfo** out) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  return HandOut(dispatch_.get(), out);
}

HRESULT ObjectCore::IdsOfNames(LPOLESTR* names, UINT count, DISPID* ids) noexcept {
  if (!names || !ids) return E_POINTER;
  if (!dispatch_) return E_UNEXPECTED;
  return DispGetIDsOfNames(dispatch_.get(), names, count, ids);
}

HRESULT ObjectCore::InvokeOn(IDispatch* dual, DISPID id, WORD flags, DISPPARAMS* params,
                             VARIANT* result, EXCEPINFO* exception, UINT* arg_error) noexcept {
  if (!params) return E_POINTER;
  if ((params->cArgs > 0 && !params->rgvarg) ||
      (params->cNamedArgs > 0 && !params->rgdispidNamedArgs) || params->cNamedArgs > params->cArgs)
    return E_INVALIDARG;
  if (!dispatch_) return E_UNEXPECTED;
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
    flags = DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF;
  if ((id == DISPID_NEWENUM || id == DISPID_VALUE) && (flags & DISPATCH_METHOD))
    flags |= DISPATCH_PROPERTYGET;
  const HRESULT hr = dispatch_->Invoke(dual, id, flags, params, result, exception, arg_error);
  if (hr == DISP_E_EXCEPTION && id == DISPID_VALUE && result && exception) {
    VariantClear(result);
    try {
      result->pdispVal =
          MakeAnswer<AnswerObject<FailedValue, IID_IDispatch>>(nullptr, *exception).detach();
      result->vt = VT_DISPATCH;
    } catch (...) {
      // No memory for it: the result stays empty, the failure is still answered.
    }
  }
  return hr;
}

HRESULT ObjectCore::ClassInfo(ITypeInfo** out) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  return HandOut(coclass_.get(), out);
}

}  // namespace vb
