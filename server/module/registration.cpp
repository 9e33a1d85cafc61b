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

// The seven keys of the class, each with its default text value, in the order they are written;
// they are deleted in the reverse order, leaves first.
struct Key {
  std::wstring name, value;
};
using KeyTable = std::vector<Key>;

// The keys of the factory's class. `version` and `libid` come from the type library.
KeyTable ClassKeys(const ClassFactory& factory, const std::wstring& server_name,
                   const std::wstring& server_path, const std::wstring& version,
                   const std::wstring& libid) {
  const std::wstring clsid = GuidText(factory.clsid());
  const std::wstring class_key = L"CLSID\\" + clsid;
  const std::wstring prog_id = server_name + L"." + factory.class_name();
  // clang-format off
  return {
      {class_key, factory.description()},
      {class_key + L"\\InprocServer32", server_path},
      {prog_id, factory.description()},
      {prog_id + L"\\Clsid", clsid},
      {class_key + L"\\ProgID", prog_id},
      {class_key + L"\\Version", version},
      {class_key + L"\\TypeLib", libid},
  };
  // clang-format on
}

// TypeLib\{LIBID}\<major.minor in hexadecimal>\0 and its platform subkey: where a look-up
// for the neutral locale finds the library.
struct NeutralKeys {
  std::wstring locale, platform;
};
NeutralKeys NeutralLocaleKeys(const LibraryAttributes& attr) {
  wchar_t version[16];
  std::swprintf(version, 16, L"%x.%x", attr.major, attr.minor);
  const std::wstring locale = L"TypeLib\\" + GuidText(attr.guid) + L"\\" + version + L"\\0";
  const wchar_t* platform = attr.syskind == SYS_WIN64 ? L"win64" : L"win32";
  return {locale, locale + L"\\" + platform};
}

std::wstring VersionText(const LibraryAttributes& attr) {
  wchar_t version[16];
  std::swprintf(version, 16, L"%d.%d", attr.major, attr.minor);
  return version;
}

HRESULT Register(ServerModule& module, ITypeLib* lib) {
  std::wstring path = module.FileName();
  if (path.empty()) return E_FAIL;
  std::wstring help_dir = path.substr(0, path.find_last_of(L"\\/") + 1);
  if (FAILED(RegisterTypeLib(lib, &path[0], &help_dir[0]))) return E_FAIL;

  LibraryAttributes attr;
  if (FAILED(ReadAttributes(lib, &attr))) return E_FAIL;
  if (attr.lcid != LOCALE_NEUTRAL && !WriteKey(NeutralLocaleKeys(attr).platform, path))
    return E_FAIL;
  const KeyTable keys = ClassKeys(*module.factory(), LibraryName(lib), ServerPath(path),
                                  VersionText(attr), GuidText(attr.guid));
  for (const Key& key : keys)
    if (!WriteKey(key.name, key.value)) return E_FAIL;
  return S_OK;
}

HRESULT Unregister(ServerModule& module, ITypeLib* lib) {
  using UnRegisterTypeLibFn = HRESULT(WINAPI*)(REFGUID, WORD, WORD, LCID, SYSKIND);
  if (HMODULE oleaut = GetModuleHandleW(L"oleaut32.dll")) {
    auto unregister = reinterpret_cast<UnRegisterTypeLibFn>(
        reinterpret_cast<void*>(GetProcAddress(oleaut, "UnRegisterTypeLib")));
    if (unregister) {
      LibraryAttributes attr;
      if (FAILED(ReadAttributes(lib, &attr))) return E_FAIL;
      // The neutral locale's keys go first, so that the runtime finds the version key empty of
      // anything but its own and removes it. The locale key stays while it holds another
      // platform's registration.
      if (attr.lcid != LOCALE_NEUTRAL) {
        const NeutralKeys neutral = NeutralLocaleKeys(attr);
        RegDeleteKeyW(HKEY_CLASSES_ROOT, neutral.platform.c_str());
        RegDeleteKeyW(HKEY_CLASSES_ROOT, neutral.locale.c_str());
      }
      unregister(attr.guid, attr.major, attr.minor, attr.lcid, attr.syskind);
    }
  }
  // Only the names count here.
  const KeyTable keys = ClassKeys(*module.factory(), LibraryName(lib), L"", L"", L"");
  for (auto key = keys.rbegin(); key != keys.rend(); ++key)
    RegDeleteKeyW(HKEY_CLASSES_ROOT, key->name.c_str());
  return S_OK;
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
