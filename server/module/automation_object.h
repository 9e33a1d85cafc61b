// AutomationObject<T, kIid>: the COM object that Lexivox.dll hands out for an implementation
// class T. T derives from its dual interface (whose ID is kIid) and implements the interface's
// own members; the template adds the rest: identity and lifetime (an atomic reference count,
// aggregation), the dispatch interface driven by the type library, class information and
// error-information support.
//
// Interfaces, in the order a query looks for them (kInterfaces): the dual interface, the dual
// interfaces it derives from (kBaseIids, most derived first; the same pointer), IDispatch (the
// same pointer), IProvideClassInfo, ISupportErrorInfo, IUnknown. IUnknown is the inner,
// non-delegating unknown; the QueryInterface/AddRef/Release of every other interface go to the
// outer unknown when the object is part of an aggregate, otherwise to the inner unknown.
//
// A default-constructed object belongs to no factory: it is not counted, lives wherever its
// owner puts it (for example on the stack), and its dispatch and class-information members
// answer E_UNEXPECTED because it has no type information. Objects made by ClassFactory are
// bound to the module's class types with AfterCreate, counted in the module's object count
// while they live, and destroy themselves when the last reference is released.
#pragma once

#include <ocidl.h>

#include <atomic>
#include <type_traits>

#include "com_support.h"

namespace vb {

struct ClassTypes;

// What every automation object has whatever its class: the inner unknown and its count, the
// binding to its class types and its aggregate, and the members of IDispatch, IProvideClassInfo and
// ISupportErrorInfo, which depend on the class only through the pointers handed in.
class ObjectCore {
 public:
  ObjectCore() noexcept;
  // Lowers the module's object count (ServerModule::ObjectRemoved) for an object that was
  // counted.
  virtual ~ObjectCore();
  ObjectCore(const ObjectCore&) = delete;
  ObjectCore& operator=(const ObjectCore&) = delete;

  // Binds a newly made object to the class types it answers from and, for an aggregate, to its
  // outer unknown (no reference is taken on the outer), and counts it in the module's object
  // count (ServerModule::ObjectAdded). Called once, by the factory, while the reference count
  // is still 0.
  void AfterCreate(const ClassTypes* types, IUnknown* outer) noexcept;

  // The inner, non-delegating unknown.
  IUnknown* InnerUnknown() noexcept { return &inner_; }
  // The current reference count (of the inner unknown).
  LONG RefCount() const noexcept { return refs_.load(); }

 protected:
  // The interface pointer for `iid`, or null when the object lacks it.
  virtual void* Find(REFIID iid) noexcept = 0;

  // The unknown that QueryInterface/AddRef/Release of the outer interfaces go to.
  IUnknown* Controlling() noexcept { return outer_ ? outer_ : &inner_; }

  // IDispatch. The count is always 1. TypeInfo: *out is set to null first; index 0 hands out
  // the dual interface's type information (reference added), any other DISP_E_BADINDEX.
  // IdsOfNames: E_POINTER for a null names or ids array, else DispGetIDsOfNames over that type
  // information. InvokeOn: E_POINTER for null parameters, E_INVALIDARG when they are
  // inconsistent (arguments or named arguments counted but their array null, more named
  // arguments than arguments); else ITypeInfo::Invoke of that type information on `dual`, a
  // property put or putref being passed as both. Nothing malformed reaches the runtime.
  static HRESULT TypeInfoCount(UINT* count) noexcept;
  HRESULT TypeInfo(UINT index, ITypeInfo** out) noexcept;
  HRESULT IdsOfNames(LPOLESTR* names, UINT count, DISPID* ids) noexcept;
  HRESULT InvokeOn(IDispatch* dual, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* arg_error) noexcept;
  // IProvideClassInfo: the coclass type information (reference added).
  HRESULT ClassInfo(ITypeInfo** out) noexcept;

 private:
  // The non-delegating unknown, a member so that it has a function table of its own.
  struct Inner final : IUnknown {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) noexcept override;
    ULONG STDMETHODCALLTYPE AddRef() noexcept override;
    ULONG STDMETHODCALLTYPE Release() noexcept override;
    ObjectCore* self;
  };

  ITypeInfo* DispatchTypeInfo() const noexcept;

  Inner inner_;
  std::atomic<LONG> refs_{0};
  const ClassTypes* types_ = nullptr;
  IUnknown* outer_ = nullptr;
  bool counted_ = false;
};

// The members of IDispatch for an object whose dispatch interface is described by `info` (null:
// an object without type information), as ObjectCore states them below; written once for the
// server's classes and for the objects its members hand out.
HRESULT DispatchTypeInfoOf(ITypeInfo* info, UINT index, ITypeInfo** out) noexcept;
HRESULT DispatchIdsOfNames(ITypeInfo* info, LPOLESTR* names, UINT count, DISPID* ids) noexcept;
HRESULT DispatchInvoke(ITypeInfo* info, IDispatch* dual, DISPID id, WORD flags, DISPPARAMS* params,
                       VARIANT* result, EXCEPINFO* exception, UINT* arg_error) noexcept;

template <class T, const IID& kIid, const IID&... kBaseIids>
class AutomationObject final : public T,
                               public IProvideClassInfo,
                               public ISupportErrorInfo,
                               public ObjectCore {
  static_assert(std::is_base_of<IDispatch, T>::value, "T implements a dual interface");

 public:
  // One interface of the object: its ID and its pointer within an object.
  struct Entry {
    const IID* iid;
    void* (*pointer)(AutomationObject* object) noexcept;
  };
  // The interfaces the object implements, in query order.
  static constexpr size_t kCount = 5 + sizeof...(kBaseIids);
  static const Entry kInterfaces[kCount];

  // True when `iid` is one of kInterfaces.
  static bool Implements(REFIID iid) noexcept {
    for (const Entry& entry : kInterfaces)
      if (IsEqualIID(iid, *entry.iid)) return true;
    return false;
  }

  // IUnknown of every interface but the inner unknown: delegates as described above.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) noexcept override {
    return Controlling()->QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() noexcept override { return Controlling()->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() noexcept override { return Controlling()->Release(); }

  // IDispatch (iid and locale ignored), as ObjectCore describes it.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept override {
    return TypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) noexcept override {
    return TypeInfo(index, out);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) noexcept override {
    return IdsOfNames(names, count, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception,
                                   UINT* arg_error) noexcept override {
    return InvokeOn(static_cast<IDispatch*>(this), id, flags, params, result, exception, arg_error);
  }

  // IProvideClassInfo: the coclass type information (reference added).
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** out) noexcept override {
    return ClassInfo(out);
  }

  // ISupportErrorInfo: S_OK for each implemented interface, S_FALSE for any other.
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) noexcept override {
    return Implements(iid) ? S_OK : S_FALSE;
  }

 private:
  template <class I>
  static void* As(AutomationObject* object) noexcept {
    return static_cast<I*>(object);
  }
  static void* AsInner(AutomationObject* object) noexcept { return object->InnerUnknown(); }

  void* Find(REFIID iid) noexcept override {
    for (const Entry& entry : kInterfaces)
      if (IsEqualIID(iid, *entry.iid)) return entry.pointer(this);
    return nullptr;
  }
};

// The dual interface, those it derives from and IDispatch share one pointer: the first base of T.
template <class T, const IID& kIid, const IID&... kBaseIids>
const typename AutomationObject<T, kIid, kBaseIids...>::Entry
    AutomationObject<T, kIid, kBaseIids...>::kInterfaces[kCount] = {
        {&kIid, &As<IDispatch>},
        {&kBaseIids, &As<IDispatch>}...,
        {&IID_IDispatch, &As<IDispatch>},
        {&IID_IProvideClassInfo, &As<IProvideClassInfo>},
        {&IID_ISupportErrorInfo, &As<ISupportErrorInfo>},
        {&IID_IUnknown, &AsInner},
};

// What a class factory needs of an object class: how to make one object (reference count 0;
// may throw) and whether the objects implement an interface.
struct ObjectClass {
  ObjectCore* (*create)();
  bool (*implements)(REFIID iid) noexcept;
};

// The object class of Object, made with `new Object`.
template <class Object>
ObjectClass ClassOf() noexcept {
  return {[]() -> ObjectCore* { return new Object; }, &Object::Implements};
}

}  // namespace vb
