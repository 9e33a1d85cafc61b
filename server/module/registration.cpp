#include "registration.h"

#include <cwchar>
#include <string>
#include <vector>

#include "class_factory.h"
#include "server_module.h"

namespace vb {
namespace {

// A GUID in registry form: braces, upper-case hexadecimal groups 8-4-4-4-12.
std::wstring GuidText(REFGUID guid) {
  LPOLESTR text = nullptr;
  if (FAILED(StringFromCLSID(guid, &text))) throw std::bad_alloc();
  std::wstring result(text);
  CoTaskMemFree(text);
  return result;
}

// The loaded type library's attributes, copied.
struct LibraryAttributes {
  GUID guid;
  LCID lcid;
  SYSKIND syskind;
  WORD major;
  WORD minor;
};

HRESULT ReadAttributes(ITypeLib* lib, LibraryAttributes* out) {
  TLIBATTR* attr = nullptr;
  HRESULT hr = lib->GetLibAttr(&attr);
  if (FAILED(hr)) return hr;
  *out = {attr->guid, attr->lcid, attr->syskind, attr->wMajorVerNum, attr->wMinorVerNum};
  lib->ReleaseTLibAttr(attr);
  return S_OK;
}

std::wstring LibraryName(ITypeLib* lib) {
  UniqueBstr name;
  if (FAILED(lib->GetDocumentation(MEMBERID_NIL, name.put(), nullptr, nullptr, nullptr)))
    return std::wstring();
  return std::wstring(name.get(), SysStringLen(name.get()));
}

// Creates HKEY_CLASSES_ROOT\<key> if missing and sets its default value to `value`.
bool WriteKey(const std::wstring& key, const std::wstring& value) {
  UniqueHkey handle;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_WRITE, nullptr, handle.put(), nullptr) != ERROR_SUCCESS)
    return false;
  const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(handle.get(), nullptr, 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

// The path as the registry keeps it: its short form when it holds a space.
std::wstring ServerPath(const std::wstring& path) {
  if (path.find(L' ') == std::wstring::npos) return path;
  wchar_t short_path[260];
  DWORD length = GetShortPathNameW(path.c_str(), short_path, 260);
  if (length == 0 || length >= 260) return path;
  return std::wstring(short_path, length);
}

struct Keys {
  std::wstring clsid_text, class_key, prog_id;
};

Keys KeysOf(const ClassFactory& factory, const std::wstring& server_name) {
  Keys keys;
  keys.clsid_text = GuidText(factory.clsid());
  keys.class_key = L"CLSID\\" + keys.clsid_text;
  keys.prog_id = server_name + L"." + factory.class_name();
  return keys;
}

HRESULT Register(ServerModule& module, ITypeLib* lib) {
  std::wstring path = module.FileName();
  if (path.empty()) return E_FAIL;
  std::wstring help_dir = path.substr(0, path.find_last_of(L"\\/") + 1);
  if (FAILED(RegisterTypeLib(lib, &path[0], &help_dir[0]))) return E_FAIL;

  LibraryAttributes attr;
  if (FAILED(ReadAttributes(lib, &attr))) return E_FAIL;
  wchar_t version[16];
  std::swprintf(version, 16, L"%d.%d", attr.major, attr.minor);
  const std::wstring libid = GuidText(attr.guid);
  const std::wstring server_name = LibraryName(lib);
  const std::wstring server_path = ServerPath(path);

  return module.factories().Walk([&](ClassFactory* factory) -> HRESULT {
    if (factory->instancing() == Instancing::kInternal) return S_OK;
    const Keys keys = KeysOf(*factory, server_name);
    const std::pair<std::wstring, std::wstring> entries[] = {
        {keys.class_key, factory->description()},
        {keys.class_key + L"\\InprocServer32", server_path},
        {keys.prog_id, factory->description()},
        {keys.prog_id + L"\\Clsid", keys.clsid_text},
        {keys.class_key + L"\\ProgID", keys.prog_id},
        {keys.class_key + L"\\Version", version},
        {keys.class_key + L"\\TypeLib", libid},
    };
    for (const auto& entry : entries)
      if (!WriteKey(entry.first, entry.second)) return E_FAIL;
    return S_OK;
  });
}

// Whether the other registry view (the library of the other bitness) still registers the class.
bool OtherViewServes(const Keys& keys) {
  const REGSAM other_view = sizeof(void*) == 8 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
  UniqueHkey handle;
  return RegOpenKeyExW(HKEY_CLASSES_ROOT, (keys.class_key + L"\\InprocServer32").c_str(), 0,
                       KEY_READ | other_view, handle.put()) == ERROR_SUCCESS;
}

// Removes only this bitness's entries of the type library's registration, leaves first.
void RemoveOwnTypeLibEntries(const LibraryAttributes& attr) {
  wchar_t version[16];
  std::swprintf(version, 16, L"%d.%d", attr.major, attr.minor);
  const std::wstring base = L"TypeLib\\" + GuidText(attr.guid) + L"\\" + version + L"\\";
  const wchar_t* platform = attr.syskind == SYS_WIN64 ? L"win64" : L"win32";
  wchar_t lcid[16];
  std::swprintf(lcid, 16, L"%x", static_cast<unsigned>(attr.lcid));
  for (const std::wstring& locale : {std::wstring(lcid), std::wstring(L"0")}) {
    RegDeleteKeyW(HKEY_CLASSES_ROOT, (base + locale + L"\\" + platform).c_str());
    RegDeleteKeyW(HKEY_CLASSES_ROOT, (base + locale).c_str());  // only when left empty
  }
}

HRESULT Unregister(ServerModule& module, ITypeLib* lib) {
  const std::wstring server_name = LibraryName(lib);
  // The ProgID and the type library's keys are shared by both registry views. While the library
  // of the other bitness still registers the class they stay, and of the type library only
  // this bitness's entries go.
  bool shared_in_use = false;
  module.factories().Walk([&](ClassFactory* factory) -> HRESULT {
    if (factory->instancing() != Instancing::kInternal &&
        OtherViewServes(KeysOf(*factory, server_name)))
      shared_in_use = true;
    return S_OK;
  });
  LibraryAttributes attr;
  if (FAILED(ReadAttributes(lib, &attr))) return E_FAIL;
  if (shared_in_use) {
    RemoveOwnTypeLibEntries(attr);
  } else {
    using UnRegisterTypeLibFn = HRESULT(WINAPI*)(REFGUID, WORD, WORD, LCID, SYSKIND);
    if (HMODULE oleaut = GetModuleHandleW(L"oleaut32.dll")) {
      auto unregister = reinterpret_cast<UnRegisterTypeLibFn>(
          reinterpret_cast<void*>(GetProcAddress(oleaut, "UnRegisterTypeLib")));
      if (unregister) unregister(attr.guid, attr.major, attr.minor, attr.lcid, attr.syskind);
    }
  }
  return module.factories().Walk([&](ClassFactory* factory) -> HRESULT {
    if (factory->instancing() == Instancing::kInternal) return S_OK;
    const Keys keys = KeysOf(*factory, server_name);
    const std::wstring doomed[] = {
        keys.class_key + L"\\TypeLib",
        keys.class_key + L"\\Version",
        keys.class_key + L"\\ProgID",
        keys.prog_id + L"\\Clsid",
        keys.prog_id,
        keys.class_key + L"\\InprocServer32",
        keys.class_key,
    };
    for (const std::wstring& key : doomed) {
      if (shared_in_use && (key == keys.prog_id || key == keys.prog_id + L"\\Clsid")) continue;
      RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
    }
    return S_OK;
  });
}

}  // namespace

HRESULT UpdateRegistration(ServerModule& module, bool do_register) noexcept {
  HRESULT hr = Guarded([&]() -> HRESULT {
    ITypeLib* lib = nullptr;
    if (FAILED(module.TypeLib(&lib))) return E_FAIL;
    return do_register ? Register(module, lib) : Unregister(module, lib);
  });
  return FAILED(hr) ? E_FAIL : S_OK;
}

}  // namespace vb
