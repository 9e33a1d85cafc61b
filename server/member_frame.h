// The frame every member of the spelling classes runs in, written once for both classes: how a
// result parameter is checked and preset, how booleans and path arguments are read.
#pragma once

#include <string>

#include "automation.h"
#include "codepage.h"
#include "status.h"

namespace vb {

// The result parameter of a member; a null one is a failure of the call.
template <class T>
T& Result(T* value) {
  if (value == nullptr) throw Failure(std::string("Invalid pointer to the result"));
  return *value;
}

// Presets a text result to the empty text, before anything else happens.
inline void Preset(BSTR* value) noexcept {
  if (value != nullptr) *value = nullptr;
}

// 0 is false, anything else true; true is returned as -1.
inline bool Flag(VARIANT_BOOL value) { return value != 0; }
inline VARIANT_BOOL Bool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// A path argument counts when it has at least two UTF-16 characters.
inline bool Present(BSTR path) { return SysStringLen(path) >= 2; }

// The path argument, or the property when the argument is absent.
inline std::string PathOr(BSTR path, const std::string& property) {
  return Present(path) ? BstrToAnsi(path) : property;
}

}  // namespace vb
