#include "registration.h"

#include <cwchar>
#include <string>
#include <vector>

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

// The keys of the class `table`; `version` comes from the type library.
KeyTable ClassKeys(const ClassTable& table, const std::wstring& server_path,
                   const std::wstring& version) {
  const std::wstring clsid = GuidText(table.clsid);
  const std::wstring class_key = L"CLSID\\" + clsid;
  const std::wstring prog_id = table.prog_id;
  // clang-format off
  return {
      {class_key, table.description},
      {class_key + L"\\InprocServer32", server_path},
      {prog_id, table.description},
      {prog_id + L"\\Clsid", clsid},
      {class_key + L"\\ProgID", prog_id},
      {class_key + L"\\Version", version},
      {class_key + L"\\TypeLib", GuidText(table.libid)},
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
  for (size_t c = 0; c < module.class_count(); ++c) {
    const KeyTable keys = ClassKeys(module.table(c), ServerPath(path), VersionText(attr));
    for (const Key& key : keys)
      if (!WriteKey(key.name, key.value)) return E_FAIL;
  }
  return S_OK;
}

// Whether the other registry view (the library of the other bitness) still registers the class
// `class_key` names.
bool OtherViewServes(const std::wstring& class_key) {
  const REGSAM other_view = sizeof(void*) == 8 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
  UniqueHkey handle;
  return RegOpenKeyExW(HKEY_CLASSES_ROOT, (class_key + L"\\InprocServer32").c_str(), 0,
                       KEY_READ | other_view, handle.put()) == ERROR_SUCCESS;
}

// Removes only this bitness's entries of the type library's registration, leaves first: the
// platform subkey under the library's locale and under the neutral one, and each locale key
// once it is left empty.
void RemoveOwnTypeLibEntries(const LibraryAttributes& attr) {
  wchar_t version[16];
  std::swprintf(version, 16, L"%x.%x", attr.major, attr.minor);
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
  LibraryAttributes attr;
  if (FAILED(ReadAttributes(lib, &attr))) return E_FAIL;
  // Only the names count here.
  std::vector<KeyTable> classes;
  for (size_t c = 0; c < module.class_count(); ++c)
    classes.push_back(ClassKeys(module.table(c), L"", L""));
  // The ProgIDs and the type library's keys are shared by both registry views. While the
  // library of the other bitness still registers a class, that class's ProgID stays, and of the
  // type library only this bitness's entries go.
  std::vector<bool> served_there;
  bool shared_in_use = false;
  for (const KeyTable& keys : classes) {
    served_there.push_back(OtherViewServes(keys.front().name));
    shared_in_use = shared_in_use || served_there.back();
  }
  if (shared_in_use) {
    RemoveOwnTypeLibEntries(attr);
  } else {
    using UnRegisterTypeLibFn = HRESULT(WINAPI*)(REFGUID, WORD, WORD, LCID, SYSKIND);
    HMODULE oleaut = GetModuleHandleW(L"oleaut32.dll");
    auto unregister = oleaut == nullptr
                          ? nullptr
                          : reinterpret_cast<UnRegisterTypeLibFn>(reinterpret_cast<void*>(
                                GetProcAddress(oleaut, "UnRegisterTypeLib")));
    if (unregister) {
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
  for (size_t c = classes.size(); c-- > 0;) {
    const KeyTable& keys = classes[c];
    const std::wstring& prog_id = keys[2].name;
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
      const bool shared = key->name == prog_id || key->name == prog_id + L"\\Clsid";
      if (served_there[c] && shared) continue;
      RegDeleteKeyW(HKEY_CLASSES_ROOT, key->name.c_str());
    }
  }
  return S_OK;
}

}  // namespace

HRESULT UpdateRegistration(ServerModule& module, bool do_register) noexcept {
  return Guarded(
      [&]() -> HRESULT {
        ITypeLib* lib = nullptr;
        if (FAILED(module.TypeLib(&lib))) return E_FAIL;
        return do_register ? Register(module, lib) : Unregister(module, lib);
      },
      Answer{E_FAIL});
}

}  // namespace vb
