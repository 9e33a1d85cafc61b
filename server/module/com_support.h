// Windows-only helpers of the automation server: RAII traits for the system's handles, keys,
// variants and interface pointers (on the template of resource.h), and the one boundary that
// turns a C++ failure into an HRESULT.
#pragma once

#include <ocidl.h>

#include <new>
#include <utility>

#include "handles.h"
#include "resource.h"

namespace vb {

// A VARIANT that owns its content; VT_EMPTY is empty. Converts to VARIANT* for out-parameters
// (through put()).
struct OwnedVariant : VARIANT {
  OwnedVariant() noexcept { VariantInit(this); }
  friend bool operator!=(const OwnedVariant& a, const OwnedVariant& b) noexcept {
    return a.vt != b.vt;
  }
};
struct VariantTraits {
  using Value = OwnedVariant;
  static OwnedVariant Empty() noexcept { return OwnedVariant(); }
  static void Free(OwnedVariant& value) noexcept { VariantClear(&value); }
};
using UniqueVariant = Unique<VariantTraits>;

// Adds a reference and hands the pointer out through *out.
template <class I>
HRESULT HandOut(I* value, I** out) noexcept {
  if (value) value->AddRef();
  *out = value;
  return value ? S_OK : E_UNEXPECTED;
}

// The one boundary of the module's COM methods: runs body() and turns anything it raises into
// an HRESULT (E_OUTOFMEMORY for exhausted memory, E_UNEXPECTED for the rest).
template <class Body>
HRESULT Guarded(Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace vb
