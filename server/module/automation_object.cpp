/*
 * Gives a COM object its reference count, interface look-up and late-bound calls. The inner
 * IUnknown reaches the core through `self` and changes the count there. The IDispatch work sits in
 * free functions that take an ITypeInfo, and the members pass them the one from `types_`.
 * AfterCreate supplies those types and enters the object in the module's count.
 */
#include "automation_object.h"

#include "class_types.h"
#include "server_module.h"

namespace vb {

ObjectCore::ObjectCore() noexcept { inner_.self = this; }

ObjectCore::~ObjectCore() {
  // An object destroyed before AfterCreate was not added, so it must not be subtracted.
  if (counted_) ServerModule::ObjectRemoved();
}

void ObjectCore::AfterCreate(const ClassTypes* types, IUnknown* outer) noexcept {
  types_ = types;
  outer_ = outer;
  counted_ = true;
  ServerModule::ObjectAdded();
}

HRESULT ObjectCore::Inner::QueryInterface(REFIID iid, void** out) noexcept {
  if (!out) return E_POINTER;
  *out = self->Find(iid);
  if (!*out) return E_NOINTERFACE;
  // Counted through the pointer handed out, since that interface may delegate its count to another
  // object.
  static_cast<IUnknown*>(*out)->AddRef();
  return S_OK;
}

ULONG ObjectCore::Inner::AddRef() noexcept { return ++self->refs_; }

ULONG ObjectCore::Inner::Release() noexcept {
  // The new count is kept in a local because `delete self` also destroys this Inner, a part of the
  // core.
  LONG left = --self->refs_;
  if (left == 0) delete self;
  return left;
}

ITypeInfo* ObjectCore::DispatchTypeInfo() const noexcept {
  return types_ ? types_->dispatch.get() : nullptr;
}

HRESULT ObjectCore::TypeInfoCount(UINT* count) noexcept {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT DispatchTypeInfoOf(ITypeInfo* info, UINT index, ITypeInfo** out) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  return HandOut(info, out);
}

HRESULT DispatchIdsOfNames(ITypeInfo* info, LPOLESTR* names, UINT count, DISPID* ids) noexcept {
  if (!names || !ids) return E_POINTER;
  if (!info) return E_UNEXPECTED;
  return DispGetIDsOfNames(info, names, count, ids);
}

HRESULT DispatchInvoke(ITypeInfo* info, IDispatch* dual, DISPID id, WORD flags, DISPPARAMS* params,
                       VARIANT* result, EXCEPINFO* exception, UINT* arg_error) noexcept {
  if (!params) return E_POINTER;
  // Named arguments are part of cArgs, so they cannot outnumber it.
  if ((params->cArgs > 0 && !params->rgvarg) ||
      (params->cNamedArgs > 0 && !params->rgdispidNamedArgs) || params->cNamedArgs > params->cArgs)
    return E_INVALIDARG;
  if (!info) return E_UNEXPECTED;
  // Either assignment flag becomes both (4 or 8 gives 12), so a property declared with just one
  // form accepts either.
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
    flags = DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF;
  return info->Invoke(dual, id, flags, params, result, exception, arg_error);
}

HRESULT ObjectCore::TypeInfo(UINT index, ITypeInfo** out) noexcept {
  return DispatchTypeInfoOf(DispatchTypeInfo(), index, out);
}

HRESULT ObjectCore::IdsOfNames(LPOLESTR* names, UINT count, DISPID* ids) noexcept {
  return DispatchIdsOfNames(DispatchTypeInfo(), names, count, ids);
}

HRESULT ObjectCore::InvokeOn(IDispatch* dual, DISPID id, WORD flags, DISPPARAMS* params,
                             VARIANT* result, EXCEPINFO* exception, UINT* arg_error) noexcept {
  return DispatchInvoke(DispatchTypeInfo(), dual, id, flags, params, result, exception, arg_error);
}

HRESULT ObjectCore::ClassInfo(ITypeInfo** out) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  return HandOut(types_ ? types_->coclass.get() : nullptr, out);
}

}  // namespace vb
