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

HRESULT Unregister(ServerModule& module, ITypeLib* lib) {
  using UnRegisterTypeLibFn = HRESULT(WINAPI*)(REFGUID, WORD, WORD, LCID, SYSKIND);
  if (HMODULE oleaut = GetModuleHandleW(L"oleaut32.dll")) {
    auto unregister = reinterpret_cast<UnRegisterTypeLibFn>(
        reinterpret_cast<void*>(GetProcAddress(oleaut, "UnRegisterTypeLib")));
    if (unregister) {
      LibraryAttributes attr;
      if (FAILED(ReadAttributes(lib, &attr))) return E_FAIL;
      unregister(attr.guid, attr.major, attr.minor, attr.lcid, attr.syskind);
    }
  }
  const std::wstring server_name = LibraryName(lib);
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
    for (const std::wstring& key : doomed) RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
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
