// RAII for Win32 handles, registry keys and COM interface pointers, on the template of
// resource.h. Windows-only code.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "automation.h"
#include "resource.h"
#include "status.h"

namespace vb {

// A kernel object (mutex, process, ...); null is empty.
struct HandleTraits {
  using Value = HANDLE;
  static HANDLE Empty() noexcept { return nullptr; }
  static void Free(HANDLE value) noexcept { CloseHandle(value); }
};
using UniqueHandle = Unique<HandleTraits>;

// A file handle; INVALID_HANDLE_VALUE is empty.
struct FileHandleTraits {
  using Value = HANDLE;
  static HANDLE Empty() noexcept { return INVALID_HANDLE_VALUE; }
  static void Free(HANDLE value) noexcept { CloseHandle(value); }
};
using UniqueFileHandle = Unique<FileHandleTraits>;

// An open registry key.
struct HkeyTraits {
  using Value = HKEY;
  static HKEY Empty() noexcept { return nullptr; }
  static void Free(HKEY value) noexcept { RegCloseKey(value); }
};
using UniqueHkey = Unique<HkeyTraits>;

// The interface ID of I: the system's for its own interfaces; an interface of ours specialises
// this next to its declaration's Windows-only users.
template <class I>
REFIID IidOf() noexcept {
  return __uuidof(I);
}

// A counted reference to a COM interface. Copying adds a reference, moving hands the one held
// over, and the last holder releases it. put() (put_void() for the void** of a query) hands out
// the empty slot of an out-parameter; attach() takes over a reference the caller holds and
// detach() gives the held one up unreleased.
template <class I>
class ComPtr {
 public:
  ComPtr() noexcept = default;
  ComPtr(std::nullptr_t) noexcept {}  // NOLINT: converts like a null pointer
  ComPtr(const ComPtr& other) noexcept : ptr_(other.ptr_) {
    if (ptr_) ptr_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }
  ~ComPtr() { reset(); }

  I* get() const noexcept { return ptr_; }
  I* operator->() const noexcept { return ptr_; }
  explicit operator bool() const noexcept { return ptr_ != nullptr; }

  void reset() noexcept {
    if (I* old = std::exchange(ptr_, nullptr)) old->Release();
  }
  void attach(I* value) noexcept {
    reset();
    ptr_ = value;
  }
  I* detach() noexcept { return std::exchange(ptr_, nullptr); }
  I** put() noexcept {
    reset();
    return &ptr_;
  }
  void** put_void() noexcept { return reinterpret_cast<void**>(put()); }

  // The same object's interface J (its reference added): try_query gives an empty pointer when
  // the object lacks it, query raises Failure. The pointer must not be empty.
  template <class J>
  ComPtr<J> try_query() const noexcept {
    ComPtr<J> result;
    if (FAILED(ptr_->QueryInterface(IidOf<J>(), result.put_void()))) result.reset();
    return result;
  }
  template <class J>
  ComPtr<J> query() const {
    ComPtr<J> result = try_query<J>();
    if (!result) throw Failure(std::string("No such interface supported"));
    return result;
  }

 private:
  I* ptr_ = nullptr;
};

}  // namespace vb
