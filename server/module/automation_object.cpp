#include "automation_object.h"

#include "class_factory.h"
#include "server_module.h"

namespace vb {

const IID* const AutomationObject::kInterfaces[kInterfaceCount] = {
    &IID_IOrthavel, &IID_IDispatch, &IID_IProvideClassInfo, &IID_ISupportErrorInfo, &IID_IUnknown};

AutomationObject::AutomationObject() noexcept { inner_.self = this; }

AutomationObject::~AutomationObject() {
  if (!counted_) return;
  if (ServerModule* module = CurrentModule()) module->ObjectRemoved();
}

bool AutomationObject::Implements(REFIID iid) noexcept {
  for (const IID* known : kInterfaces)
    if (IsEqualIID(iid, *known)) return true;
  return false;
}

void AutomationObject::AfterCreate(ClassFactory* factory, IUnknown* outer) noexcept {
  factory_ = factory;
  outer_ = outer;
  counted_ = true;
  factory->module().ObjectAdded();
}

void* AutomationObject::Find(REFIID iid) noexcept {
  if (IsEqualIID(iid, IID_IOrthavel)) return static_cast<IOrthavel*>(this);
  if (IsEqualIID(iid, IID_IDispatch)) return static_cast<IDispatch*>(this);
  if (IsEqualIID(iid, IID_IProvideClassInfo)) return static_cast<IProvideClassInfo*>(this);
  if (IsEqualIID(iid, IID_ISupportErrorInfo)) return static_cast<ISupportErrorInfo*>(this);
  if (IsEqualIID(iid, IID_IUnknown)) return &inner_;
  return nullptr;
}

HRESULT AutomationObject::Inner::QueryInterface(REFIID iid, void** out) noexcept {
  if (!out) return E_POINTER;
  *out = self->Find(iid);
  if (!*out) return E_NOINTERFACE;
  static_cast<IUnknown*>(*out)->AddRef();
  return S_OK;
}

ULONG AutomationObject::Inner::AddRef() noexcept { return ++self->refs_; }

ULONG AutomationObject::Inner::Release() noexcept {
  LONG left = --self->refs_;
  if (left == 0) delete self;
  return left;
}

HRESULT AutomationObject::QueryInterface(REFIID iid, void** out) noexcept {
  return Controlling()->QueryInterface(iid, out);
}
ULONG AutomationObject::AddRef() noexcept { return Controlling()->AddRef(); }
ULONG AutomationObject::Release() noexcept { return Controlling()->Release(); }

ITypeInfo* AutomationObject::DispatchTypeInfo() const noexcept {
  return factory_ ? factory_->dispatch_type_info() : nullptr;
}

HRESULT AutomationObject::GetTypeInfoCount(UINT* count) noexcept {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT AutomationObject::GetTypeInfo(UINT index, LCID, ITypeInfo** out) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  return HandOut(DispatchTypeInfo(), out);
}

HRESULT AutomationObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                        DISPID* ids) noexcept {
  ITypeInfo* info = DispatchTypeInfo();
  if (!info) return E_UNEXPECTED;
  return DispGetIDsOfNames(info, names, count, ids);
}

HRESULT AutomationObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                 VARIANT* result, EXCEPINFO* exception, UINT* arg_error) noexcept {
  ITypeInfo* info = DispatchTypeInfo();
  if (!info) return E_UNEXPECTED;
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
    flags = DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF;
  return info->Invoke(static_cast<IOrthavel*>(this), id, flags, params, result, exception,
                      arg_error);
}

HRESULT AutomationObject::GetClassInfo(ITypeInfo** out) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  return HandOut(factory_ ? factory_->class_type_info() : nullptr, out);
}

HRESULT AutomationObject::InterfaceSupportsErrorInfo(REFIID iid) noexcept {
  return Implements(iid) ? S_OK : S_FALSE;
}

}  // namespace vb
