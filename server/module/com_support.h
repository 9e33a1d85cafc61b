// Windows-only helpers of the automation server: RAII for the system's handles, keys, variants
// and interface pointers (handles.h, on the template of resource.h), the one boundary that turns
// a C++ failure into an HRESULT (boundary.h), and the interface IDs of the library's own
// interfaces for typed queries.
#pragma once

#include <ocidl.h>

#include "boundary.h"
#include "handles.h"
#include "resource.h"
#include "verbarium_tlb.h"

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

template <>
inline REFIID IidOf<IOrthavel>() noexcept {
  return IID_IOrthavel;
}
template <>
inline REFIID IidOf<IOrthavel2>() noexcept {
  return IID_IOrthavel2;
}
template <>
inline REFIID IidOf<ITextMisses>() noexcept {
  return IID_ITextMisses;
}
template <>
inline REFIID IidOf<ITextMiss>() noexcept {
  return IID_ITextMiss;
}

}  // namespace vb
