// RAII for the system's resources: one small template, specialised by a traits type that knows
// the resource's empty value and how to free it. Used for BSTR here, and for HANDLE, HKEY and
// VARIANT values in the Windows-only code.
#pragma once

#include <utility>

#include "automation.h"

namespace vb {

template <class Traits>
class Unique {
 public:
  using Value = typename Traits::Value;

  Unique() noexcept : value_(Traits::Empty()) {}
  explicit Unique(Value value) noexcept : value_(value) {}
  Unique(Unique&& other) noexcept : value_(other.release()) {}
  Unique& operator=(Unique&& other) noexcept {
    reset(other.release());
    return *this;
  }
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;
  ~Unique() { reset(); }

  Value get() const noexcept { return value_; }
  explicit operator bool() const noexcept { return value_ != Traits::Empty(); }
  // Frees the current value (if any) and takes `value`.
  void reset(Value value = Traits::Empty()) noexcept {
    if (value_ != Traits::Empty()) Traits::Free(value_);
    value_ = value;
  }
  // Gives the value up without freeing it.
  Value release() noexcept { return std::exchange(value_, Traits::Empty()); }
  // For out-parameters: frees the current value and hands out the slot.
  Value* put() noexcept {
    reset();
    return &value_;
  }

 private:
  Value value_;
};

struct BstrTraits {
  using Value = BSTR;
  static BSTR Empty() noexcept { return nullptr; }
  static void Free(BSTR value) noexcept { SysFreeString(value); }
};
using UniqueBstr = Unique<BstrTraits>;

}  // namespace vb
