/*
 * Turns a list of text misses into automation objects: a collection, its items and its
 * enumerators. MakeTextMisses moves the list into shared, constant storage, and the collection and
 * every enumerator hold a share of it, so an enumerator can outlive its collection. Items are made
 * afresh on request, each with its own copy of one miss. Counted supplies lifetime and error
 * support, Dispatched adds dispatch from type information, and Make gives each new object its
 * first reference.
 */
#include "text_misses.h"

#include <atomic>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "automation_object.h"
#include "errorinfo.h"
#include "member_frame.h"
#include "server_module.h"

namespace vb {
namespace {

using Misses = std::shared_ptr<const std::vector<TextMiss>>;

// The type information of `iid` in the loaded library's type library; null without one.
ComPtr<ITypeInfo> TypeInfoOf(REFIID iid) noexcept {
  ComPtr<ITypeInfo> info;
  if (ServerModule* module = CurrentModule()) {
    // Whatever a failed call may have left in `info` is dropped, so callers see either a usable
    // pointer or null.
    if (FAILED(module->InterfaceTypeInfo(iid, info.put()))) info.reset();
  }
  return info;
}

// Runs a member's body through the boundary; a failure sets the error information of `iid`.
template <class Body>
HRESULT GuardedFor(REFIID iid, Body&& body) noexcept {
  // Each exception that reaches this handler ends as E_UNEXPECTED; the message, if there is one,
  // travels separately as error information. The handler is noexcept, so the conversion of the
  // message, which can throw, needs its own try block.
  return Guarded(std::forward<Body>(body), [&](const Caught& caught) noexcept -> HRESULT {
    if (caught.message != nullptr) {
      try {
        SetErrorInformation(iid, kOrthavel2Class.prog_id, AnsiToWide(caught.message));
      } catch (...) {
        // No memory left even for the message: the caller still gets E_UNEXPECTED.
      }
    }
    return E_UNEXPECTED;
  });
}

// What every object here has: a reference count, the module's object count, and the
// interfaces IUnknown and ISupportErrorInfo; the dispatch ones too when I is a dual interface.
template <class I>
class Counted : public I, public ISupportErrorInfo {
 public:
  // Counting in the constructor and destructor keeps the module's total right even when a derived
  // constructor throws, since this base is then destroyed again.
  Counted() noexcept { ServerModule::ObjectAdded(); }
  virtual ~Counted() { ServerModule::ObjectRemoved(); }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) noexcept override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (IsEqualIID(iid, IidOf<I>()) || IsEqualIID(iid, IID_IUnknown) ||
        (std::is_base_of<IDispatch, I>::value && IsEqualIID(iid, IID_IDispatch)))
      *out = static_cast<I*>(this);
    else if (IsEqualIID(iid, IID_ISupportErrorInfo))
      *out = static_cast<ISupportErrorInfo*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() noexcept override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() noexcept override {
    // The result is kept in a local because refs_ no longer exists after the delete.
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) noexcept override {
    return IsEqualIID(iid, IidOf<I>()) ? S_OK : S_FALSE;
  }

 private:
  // Starts at 0, so an object must get its first reference from Make before anyone calls Release.
  std::atomic<ULONG> refs_{0};
};

// A counted object of the dual interface I, its dispatch from `info`.
template <class I>
class Dispatched : public Counted<I> {
 public:
  explicit Dispatched(ComPtr<ITypeInfo> info) noexcept : info_(std::move(info)) {}

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) noexcept override {
    return DispatchTypeInfoOf(info_.get(), index, out);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) noexcept override {
    return DispatchIdsOfNames(info_.get(), names, count, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception,
                                   UINT* arg_error) noexcept override {
    return DispatchInvoke(info_.get(), static_cast<I*>(this), id, flags, params, result, exception,
                          arg_error);
  }

 private:
  ComPtr<ITypeInfo> info_;
};

// Hands out a new counted object (reference count 1).
template <class Object, class... Args>
ComPtr<Object> Make(Args&&... args) {
  ComPtr<Object> made;
  // attach takes the pointer without counting it; the AddRef that follows brings the count from 0
  // to the 1 that `made` releases.
  made.attach(new Object(std::forward<Args>(args)...));
  made->AddRef();
  return made;
}

// One miss as an object. It depends on neither the collection nor the list, so a client may keep
// it after releasing both.
class MissObject final : public Dispatched<ITextMiss> {
 public:
  MissObject(ComPtr<ITypeInfo> info, const TextMiss& miss)
      : Dispatched(std::move(info)), miss_(miss) {}

  HRESULT STDMETHODCALLTYPE get_Word(BSTR* Value) noexcept override {
    Preset(Value);
    return GuardedFor(IID_ITextMiss, [&] {
      BSTR& value = Result(Value);
      // An empty word allocates nothing and leaves the value as Preset set it.
      if (miss_.word.empty()) return;
      // The length is passed explicitly, so the copy does not depend on a terminating null.
      value = SysAllocStringLen(miss_.word.data(), static_cast<UINT>(miss_.word.size()));
      if (value == nullptr) throw std::bad_alloc();
    });
  }
  HRESULT STDMETHODCALLTYPE get_Start(LONG* Value) noexcept override {
    return GuardedFor(IID_ITextMiss, [&] { Result(Value) = static_cast<LONG>(miss_.start); });
  }
  HRESULT STDMETHODCALLTYPE get_Length(LONG* Value) noexcept override {
    return GuardedFor(IID_ITextMiss, [&] { Result(Value) = static_cast<LONG>(miss_.length); });
  }

 private:
  const TextMiss miss_;
};

// The items of a collection in order, from `next` on.
class MissEnumerator final : public Counted<IEnumVARIANT> {
 public:
  MissEnumerator(Misses misses, ComPtr<ITypeInfo> item_info, size_t next) noexcept
      : misses_(std::move(misses)), item_info_(std::move(item_info)), next_(next) {}

  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) noexcept override {
    if (fetched) *fetched = 0;
    if (count == 0) return S_OK;
    // Without `fetched` a caller asking for several items could not learn how many it got, so null
    // is accepted only for a count of 1.
    if (!items || (count > 1 && !fetched)) return E_POINTER;
    // Declared outside the body so that the failure path knows how many items to clear. With 3
    // misses, next_ at 2 and a count of 2, one item is given, `fetched` becomes 1 and the answer
    // is S_FALSE.
    ULONG given = 0;
    const HRESULT hr = Guarded(
        [&] {
          for (; given < count && next_ < misses_->size(); ++given, ++next_) {
            VariantInit(&items[given]);
            // The object is made before vt is set: if that throws, this VARIANT is still empty and
            // not yet counted in `given`.
            items[given].pdispVal = Make<MissObject>(item_info_, (*misses_)[next_]).detach();
            items[given].vt = VT_DISPATCH;
          }
        },
        &CaughtCode);
    if (FAILED(hr)) {
      // A failed call hands out nothing: the objects already made are released and `fetched` stays
      // 0.
      for (ULONG i = 0; i < given; ++i) VariantClear(&items[i]);
      return hr;
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) noexcept override {
    // next_ never passes the size, so this cannot wrap. With 5 misses and next_ at 3, Skip(4)
    // finds 2 left, moves next_ to 5 and answers S_FALSE.
    const size_t left = misses_->size() - next_;
    next_ += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() noexcept override {
    next_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) noexcept override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The copy starts at the current position and then moves independently; only the list and the
    // type information are shared.
    return Guarded([&] { *out = Make<MissEnumerator>(misses_, item_info_, next_).detach(); },
                   &CaughtCode);
  }

 private:
  const Misses misses_;
  const ComPtr<ITypeInfo> item_info_;
  size_t next_;
};

class MissesObject final : public Dispatched<ITextMisses> {
 public:
  MissesObject(Misses misses, ComPtr<ITypeInfo> info, ComPtr<ITypeInfo> item_info) noexcept
      : Dispatched(std::move(info)), misses_(std::move(misses)), item_info_(std::move(item_info)) {}

  // A script engine may ask for the enumerator as a method: it gets the property.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* arg_error) noexcept override {
    // The method bit stays set; the property-get bit is added beside it.
    if (id == DISPID_NEWENUM && (flags & DISPATCH_METHOD)) flags |= DISPATCH_PROPERTYGET;
    return Dispatched::Invoke(id, iid, locale, flags, params, result, exception, arg_error);
  }

  HRESULT STDMETHODCALLTYPE get_Count(LONG* Value) noexcept override {
    return GuardedFor(IID_ITextMisses, [&] { Result(Value) = static_cast<LONG>(misses_->size()); });
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG Index, ITextMiss** Value) noexcept override {
    if (Value) *Value = nullptr;
    return GuardedFor(IID_ITextMisses, [&] {
      ITextMiss*& value = Result(Value);
      // Index is 1-based: with 3 misses, 1 to 3 are valid and 3 reads element 2. Testing for less
      // than 1 first keeps a negative value from being cast to a huge size_t.
      if (Index < 1 || static_cast<size_t>(Index) > misses_->size())
        throw Failure(std::string("Index out of range"));
      // Each call makes a new object, so asking twice for the same index gives two distinct
      // objects with equal contents.
      value = Make<MissObject>(item_info_, (*misses_)[Index - 1]).detach();
    });
  }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** Value) noexcept override {
    if (Value) *Value = nullptr;
    return GuardedFor(IID_ITextMisses, [&] {
      IUnknown*& value = Result(Value);
      // The cast picks one of the enumerator's two IUnknown bases; without it the conversion would
      // be ambiguous.
      value = static_cast<IEnumVARIANT*>(Make<MissEnumerator>(misses_, item_info_, 0).detach());
    });
  }

 private:
  const Misses misses_;
  const ComPtr<ITypeInfo> item_info_;
};

}  // namespace

ComPtr<ITextMisses> MakeTextMisses(std::vector<TextMiss> misses) {
  auto shared = std::make_shared<const std::vector<TextMiss>>(std::move(misses));
  // Both type descriptions are looked up once here; the item one is passed on to every miss and
  // enumerator made later.
  ComPtr<MissesObject> made =
      Make<MissesObject>(std::move(shared), TypeInfoOf(IID_ITextMisses), TypeInfoOf(IID_ITextMiss));
  ComPtr<ITextMisses> result;
  // Moves the single reference from one pointer type to the other, leaving the count at 1.
  result.attach(made.detach());
  return result;
}

}  // namespace vb
