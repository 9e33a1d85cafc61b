// AutomationObject: the base of the automation objects that Lexivox.dll hands out. It supplies
// the object's identity and lifetime (an atomic reference count, aggregation), the dispatch
// interface driven by the type library, class information and error-information support; the
// class on top adds the IOrthavel members and its own state.
//
// Interfaces, in the order a query looks for them: IOrthavel, IDispatch (the same pointer),
// IProvideClassInfo, ISupportErrorInfo, IUnknown. IUnknown is the inner, non-delegating unknown;
// the QueryInterface/AddRef/Release of every other interface go to the outer unknown when the
// object is part of an aggregate, otherwise to the inner unknown.
//
// A default-constructed object belongs to no factory: it is not counted, lives wherever its
// owner puts it (for example on the stack), and its dispatch and class-information members
// answer E_UNEXPECTED because it has no type information. Objects made by ClassFactory are
// bound to it with AfterCreate, counted in the module's object count, and destroy themselves
// when the last reference is released.
#pragma once

#include <ocidl.h>

#include <atomic>

#include "Verbarium_TLB.h"

namespace vb {

class ClassFactory;

class AutomationObject : public IOrthavel, public IProvideClassInfo, public ISupportErrorInfo {
 public:
  AutomationObject() noexcept;
  virtual ~AutomationObject();
  AutomationObject(const AutomationObject&) = delete;
  AutomationObject& operator=(const AutomationObject&) = delete;

  // The interfaces the object implements, in query order.
  static constexpr int kInterfaceCount = 5;
  static const IID* const kInterfaces[kInterfaceCount];
  // True when `iid` is one of kInterfaces.
  static bool Implements(REFIID iid) noexcept;

  // Binds a newly made object to the factory that made it and, for an aggregate, to its outer
  // unknown (no reference is taken on the outer), and counts it in the module's object count.
  // Called once, by the factory, while the reference count is still 0.
  void AfterCreate(ClassFactory* factory, IUnknown* outer) noexcept;

  // The inner, non-delegating unknown.
  IUnknown* InnerUnknown() noexcept { return &inner_; }
  // The current reference count (of the inner unknown).
  LONG RefCount() const noexcept { return refs_.load(); }

  // IUnknown of every interface but the inner unknown: delegates as described above.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) noexcept override;
  ULONG STDMETHODCALLTYPE AddRef() noexcept override;
  ULONG STDMETHODCALLTYPE Release() noexcept override;

  // IDispatch. The count is always 1. GetTypeInfo: *out is set to null first; index 0 hands
  // out the IOrthavel type information (reference added), any other DISP_E_BADINDEX.
  // GetIDsOfNames: DispGetIDsOfNames over that type information (iid and locale ignored).
  // Invoke: ITypeInfo::Invoke of that type information on this object's IOrthavel pointer,
  // a property put or putref being passed as both (iid and locale ignored).
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** out) noexcept override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) noexcept override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* arg_error) noexcept override;

  // IProvideClassInfo: the coclass type information (reference added).
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** out) noexcept override;

  // ISupportErrorInfo: S_OK for each implemented interface, S_FALSE for any other.
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) noexcept override;

 private:
  // The non-delegating unknown, a member so that it has a function table of its own.
  struct Inner final : IUnknown {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) noexcept override;
    ULONG STDMETHODCALLTYPE AddRef() noexcept override;
    ULONG STDMETHODCALLTYPE Release() noexcept override;
    AutomationObject* self;
  };

  // The interface pointer for `iid`, or null when the object lacks it.
  void* Find(REFIID iid) noexcept;
  IUnknown* Controlling() noexcept { return outer_ ? outer_ : &inner_; }
  ITypeInfo* DispatchTypeInfo() const noexcept;

  Inner inner_;
  std::atomic<LONG> refs_{0};
  ClassFactory* factory_ = nullptr;
  IUnknown* outer_ = nullptr;
  bool counted_ = false;
};

}  // namespace vb
