// ComObject: every COM object that Lexivox.dll hands out, written once. An implementation class T
// derives from its own interface and implements that interface's own members; ComObject<T, ...>
// adds the rest: identity and lifetime (an atomic reference count, aggregation), the dispatch
// interface driven by the type library when T's interface is a dual one, error-information
// support, class information for a class's objects, and the module's object count.
//
// Two kinds of object: a class's object (AutomationObject), made by the class factory, and an
// answer (AnswerObject), an object that a member hands out (MakeAnswer). Interfaces, in the order
// a query looks for them (kInterfaces): T's own interface (ID kIid), the ones it derives from
// (kBaseIids, most derived first), IDispatch for a dual interface (all of them the same pointer),
// IProvideClassInfo for a class's object, ISupportErrorInfo, IUnknown. IUnknown is the inner,
// non-delegating unknown; the QueryInterface/AddRef/Release of every other interface go to the
// outer unknown when the object is part of an aggregate, otherwise to the inner unknown. Error
// information is supported for every interface of a class's object, and for an answer's own
// interface only.
//
// A default-constructed object is bound to nothing: it is not counted, lives wherever its owner
// puts it (for example on the stack), and its dispatch and class-information members answer
// E_UNEXPECTED because it has no type information. A bound object (Bind) answers from the type
// information it was bound to, is counted in the module's object count while it lives, and
// destroys itself when the last reference is released.
#pragma once

#include <ocidl.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "com_support.h"

namespace vb {

enum class ObjectKind { kClassObject, kAnswer };

// What every object has whatever its class: the inner unknown and its count, its type information
// and its aggregate, and the members of IDispatch and IProvideClassInfo, which depend on the class
// only through the pointers handed in.
class ObjectCore {
 public:
  ObjectCore() noexcept;
  // Lowers the module's object count (UnlockModule) for a bound object.
  virtual ~ObjectCore();
  ObjectCore(const ObjectCore&) = delete;
  ObjectCore& operator=(const ObjectCore&) = delete;

  // Binds a newly made object to the type information of its dispatch interface and of its
  // coclass (null: none; a reference is added to each) and, for an aggregate, to its outer
  // unknown (no reference is taken on the outer), and counts it in the module's object count
  // (LockModule). Called once, while the reference count is still 0.
  void Bind(ITypeInfo* dispatch, ITypeInfo* coclass, IUnknown* outer) noexcept;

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
  // the dispatch interface's type information (reference added), any other DISP_E_BADINDEX.
  // IdsOfNames: E_POINTER for a null names or ids array, else DispGetIDsOfNames over that type
  // information. InvokeOn: E_POINTER for null parameters, E_INVALIDARG when they are
  // inconsistent (arguments or named arguments counted but their array null, more named
  // arguments than arguments); else ITypeInfo::Invoke of that type information on `dual`, a
  // property put or putref being passed as both, and the enumerator (DISPID_NEWENUM) and the
  // default member (DISPID_VALUE) asked for as a method getting the property, as script engines
  // ask for them. A call of the default member that fails with an exception leaves a
  // FailedValue (failed_value.h) of that exception in *result. Nothing malformed reaches the
  // runtime.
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

  Inner inner_;
  std::atomic<LONG> refs_{0};
  ComPtr<ITypeInfo> dispatch_;
  ComPtr<ITypeInfo> coclass_;
  IUnknown* outer_ = nullptr;
  bool counted_ = false;
};

// True when T's interface is a dual one whose members the type library drives; false for a T that
// writes its IDispatch members itself (it declares OwnDispatch) and for any other interface.
template <class T, class = void>
constexpr bool kTypeLibDispatch = std::is_base_of<IDispatch, T>::value;
template <class T>
constexpr bool kTypeLibDispatch<T, std::void_t<typename T::OwnDispatch>> = false;

// T with the core, and the members of IDispatch when T's interface is a dual one.
template <class T, bool kDual = kTypeLibDispatch<T>>
class DispatchOf : public T, public ObjectCore {
 public:
  template <class... Args>
  explicit DispatchOf(Args&&... args) : T(std::forward<Args>(args)...) {}
};

template <class T>
class DispatchOf<T, true> : public T, public ObjectCore {
 public:
  template <class... Args>
  explicit DispatchOf(Args&&... args) : T(std::forward<Args>(args)...) {}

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
    return InvokeOn(static_cast<IDispatch*>(static_cast<T*>(this)), id, flags, params, result,
                    exception, arg_error);
  }
};

template <class T, ObjectKind kKind, const IID& kIid, const IID&... kBaseIids>
class ComObject final : public DispatchOf<T>, public IProvideClassInfo, public ISupportErrorInfo {
  static constexpr bool kDual = kTypeLibDispatch<T>;
  static constexpr bool kClass = kKind == ObjectKind::kClassObject;

 public:
  template <class... Args>
  explicit ComObject(Args&&... args) : DispatchOf<T>(std::forward<Args>(args)...) {}

  // One interface of the object: its ID and its pointer within an object.
  struct Entry {
    const IID* iid;
    void* (*pointer)(ComObject* object) noexcept;
  };
  // The interfaces the object implements, in query order.
  static constexpr size_t kCount = 3 + sizeof...(kBaseIids) + kDual + kClass;
  static const std::array<Entry, kCount> kInterfaces;

  // True when `iid` is one of kInterfaces.
  static bool Implements(REFIID iid) noexcept {
    for (const Entry& entry : kInterfaces)
      if (IsEqualIID(iid, *entry.iid)) return true;
    return false;
  }

  // IUnknown of every interface but the inner unknown: delegates as described above.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) noexcept override {
    return this->Controlling()->QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() noexcept override { return this->Controlling()->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() noexcept override { return this->Controlling()->Release(); }

  // IProvideClassInfo (a class's object only): the coclass type information (reference added).
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** out) noexcept override {
    return this->ClassInfo(out);
  }

  // ISupportErrorInfo: S_OK for each interface that error information is supported for, S_FALSE
  // for any other.
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) noexcept override {
    return (kClass ? Implements(iid) : IsEqualIID(iid, kIid)) ? S_OK : S_FALSE;
  }

  // The table of kInterfaces.
  static constexpr std::array<Entry, kCount> Table() noexcept {
    std::array<Entry, kCount> table{};
    size_t n = 0;
    table[n++] = {&kIid, &AsOwn};
    ((table[n++] = Entry{&kBaseIids, &AsOwn}), ...);
    if (kDual) table[n++] = {&IID_IDispatch, &AsOwn};
    if (kClass) table[n++] = {&IID_IProvideClassInfo, &As<IProvideClassInfo>};
    table[n++] = {&IID_ISupportErrorInfo, &As<ISupportErrorInfo>};
    table[n++] = {&IID_IUnknown, &AsInner};
    return table;
  }

 private:
  // T's interface, those it derives from and IDispatch share one pointer: T's first base.
  static void* AsOwn(ComObject* object) noexcept {
    return static_cast<IUnknown*>(static_cast<T*>(object));
  }
  template <class I>
  static void* As(ComObject* object) noexcept {
    return static_cast<I*>(object);
  }
  static void* AsInner(ComObject* object) noexcept { return object->InnerUnknown(); }

  void* Find(REFIID iid) noexcept override {
    for (const Entry& entry : kInterfaces)
      if (IsEqualIID(iid, *entry.iid)) return entry.pointer(this);
    return nullptr;
  }
};

template <class T, ObjectKind kKind, const IID& kIid, const IID&... kBaseIids>
const std::array<typename ComObject<T, kKind, kIid, kBaseIids...>::Entry,
                 ComObject<T, kKind, kIid, kBaseIids...>::kCount>
    ComObject<T, kKind, kIid, kBaseIids...>::kInterfaces =
        ComObject<T, kKind, kIid, kBaseIids...>::Table();

// The object of a class, T implementing the dual interface kIid (and those it derives from).
template <class T, const IID& kIid, const IID&... kBaseIids>
using AutomationObject = ComObject<T, ObjectKind::kClassObject, kIid, kBaseIids...>;
// An object that a member hands out, T implementing the interface kIid.
template <class T, const IID& kIid>
using AnswerObject = ComObject<T, ObjectKind::kAnswer, kIid>;

// A new answer Object (reference count 1) made of `args`, bound to `info` (its dispatch
// interface's type information; null: none) and counted. Throws std::bad_alloc.
template <class Object, class... Args>
ComPtr<Object> MakeAnswer(ITypeInfo* info, Args&&... args) {
  ComPtr<Object> made;
  made.attach(new Object(std::forward<Args>(args)...));
  made->Bind(info, nullptr, nullptr);
  made->AddRef();
  return made;
}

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
