// The built Lexivox.dll loaded into the test process, and its four exports.
#pragma once

#include <string>

#include "com_support.h"

namespace vb {

using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using ServerFn = HRESULT(STDAPICALLTYPE*)();

// The library's path as the build left it (VB_LEXIVOX_DLL, set by the build).
inline std::wstring LexivoxPath() { return VB_LEXIVOX_DLL; }

class LexivoxLibrary {
 public:
  explicit LexivoxLibrary(const std::wstring& path = LexivoxPath())
      : handle_(LoadLibraryW(path.c_str())) {
    if (!handle_) return;
    get_class_object = reinterpret_cast<GetClassObjectFn>(
        reinterpret_cast<void*>(GetProcAddress(handle_, "DllGetClassObject")));
    can_unload_now = Export("DllCanUnloadNow");
    register_server = Export("DllRegisterServer");
    unregister_server = Export("DllUnregisterServer");
  }
  ~LexivoxLibrary() {
    if (handle_) FreeLibrary(handle_);
  }
  LexivoxLibrary(const LexivoxLibrary&) = delete;
  LexivoxLibrary& operator=(const LexivoxLibrary&) = delete;

  bool loaded() const {
    return handle_ && get_class_object && can_unload_now && register_server && unregister_server;
  }
  HMODULE handle() const { return handle_; }
  // The full path the system reports for the loaded library.
  std::wstring FileName() const {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(handle_, path, MAX_PATH);
    return std::wstring(path, length);
  }

  GetClassObjectFn get_class_object = nullptr;
  ServerFn can_unload_now = nullptr;
  ServerFn register_server = nullptr;
  ServerFn unregister_server = nullptr;

 private:
  ServerFn Export(const char* name) {
    return reinterpret_cast<ServerFn>(reinterpret_cast<void*>(GetProcAddress(handle_, name)));
  }
  HMODULE handle_;
};

}  // namespace vb
