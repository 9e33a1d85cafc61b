#include "text_misses.h"

#include <memory>
#include <string>
#include <utility>

#include "com_object.h"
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

class Miss : public ITextMiss {
 public:
  explicit Miss(const TextMiss& miss) : miss_(miss) {}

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

using MissObject = AnswerObject<Miss, IID_ITextMiss>;

class MissEnumerator;
using EnumeratorObject = AnswerObject<MissEnumerator, IID_IEnumVARIANT>;

// The items of a collection in order, from `next` on.
class MissEnumerator : public IEnumVARIANT {
 public:
  MissEnumerator(Misses misses, ComPtr<ITypeInfo> item_info, size_t next) noexcept
      : misses_(std::move(misses)), item_info_(std::move(item_info)), next_(next) {}

  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) noexcept override {
    if (fetched) *fetched = 0;
    if (count == 0) return S_OK;
    if (!items || (count > 1 && !fetched)) return E_POINTER;
    ULONG given = 0;
    const HRESULT hr = Guarded(
        [&] {
          for (; given < count && next_ < misses_->size(); ++given, ++next_) {
            VariantInit(&items[given]);
            items[given].pdispVal =
                MakeAnswer<MissObject>(item_info_.get(), (*misses_)[next_]).detach();
            items[given].vt = VT_DISPATCH;
          }
        },
        &CaughtCode);
    if (FAILED(hr)) {
      for (ULONG i = 0; i < given; ++i) VariantClear(&items[i]);
      return hr;
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) noexcept override {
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
    return Guarded(
        [&] { *out = MakeAnswer<EnumeratorObject>(nullptr, misses_, item_info_, next_).detach(); },
        &CaughtCode);
  }

 private:
  const Misses misses_;
  const ComPtr<ITypeInfo> item_info_;
  size_t next_;
};

class MissList : public ITextMisses {
 public:
  MissList(Misses misses, ComPtr<ITypeInfo> item_info) noexcept
      : misses_(std::move(misses)), item_info_(std::move(item_info)) {}

  HRESULT STDMETHODCALLTYPE get_Count(LONG* Value) noexcept override {
    return GuardedFor(IID_ITextMisses, [&] { Result(Value) = static_cast<LONG>(misses_->size()); });
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG Index, ITextMiss** Value) noexcept override {
    if (Value) *Value = nullptr;
    return GuardedFor(IID_ITextMisses, [&] {
      ITextMiss*& value = Result(Value);
      if (Index < 1 || static_cast<size_t>(Index) > misses_->size())
        throw Failure(std::string("Index out of range"));
      value = MakeAnswer<MissObject>(item_info_.get(), (*misses_)[Index - 1]).detach();
    });
  }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** Value) noexcept override {
    if (Value) *Value = nullptr;
    return GuardedFor(IID_ITextMisses, [&] {
      IUnknown*& value = Result(Value);
      value = static_cast<IEnumVARIANT*>(
          MakeAnswer<EnumeratorObject>(nullptr, misses_, item_info_, 0).detach());
    });
  }

 private:
  const Misses misses_;
  const ComPtr<ITypeInfo> item_info_;
};

using MissesObject = AnswerObject<MissList, IID_ITextMisses>;

}  // namespace

ComPtr<ITextMisses> MakeTextMisses(std::vector<TextMiss> misses) {
  auto shared = std::make_shared<const std::vector<TextMiss>>(std::move(misses));
  ComPtr<MissesObject> made = MakeAnswer<MissesObject>(
      TypeInfoOf(IID_ITextMisses).get(), std::move(shared), TypeInfoOf(IID_ITextMiss));
  ComPtr<ITextMisses> result;
  result.attach(made.detach());
  return result;
}

}  // namespace vb
