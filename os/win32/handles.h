// RAII for Win32 handles, registry keys and COM interface pointers, on the template of
// resource.h. Windows-only code.
#pragma once

#include "automation.h"
#include "resource.h"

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

// A counted reference to a COM interface.
template <class I>
struct ComTraits {
  using Value = I*;
  static I* Empty() noexcept { return nullptr; }
  static void Free(I* value) noexcept { value->Release(); }
};
template <class I>
using ComPtr = Unique<ComTraits<I>>;

}  // namespace vb
