#include "class_factory.h"

#include "class_types.h"
#include "codepage.h"
#include "module_lock.h"

namespace vb {
namespace {

void ShowCreationError(const std::wstring& text) {
  MessageBoxW(nullptr, text.c_str(), L"Lexivox",
              MB_OK | MB_ICONSTOP | MB_SETFOREGROUND | MB_TASKMODAL);
}

}  // namespace

std::wstring CreationErrorText(const std::wstring& message) {
  std::wstring text = message;
  // Compares character codes: "Out of memory" gains a stop, while "Failed!" does not because '!'
  // sorts before '.'.
  if (!text.empty() && text.back() > L'.') text += L'.';
  return text;
}

ClassFactory::ClassFactory(std::atomic<LONG>& refs, const ClassTypes& types,
                           ObjectClass objects) noexcept
    : refs_(refs), types_(types), objects_(objects), reporter_(&ShowCreationError) {}

HRESULT ClassFactory::QueryInterface(REFIID iid, void** out) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) return E_NOINTERFACE;
  *out = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

ULONG ClassFactory::AddRef() noexcept { return ++refs_; }
ULONG ClassFactory::Release() noexcept { return --refs_; }

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer && !IsEqualIID(iid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;

  // A failed construction is shown to the user; a failure while showing it still answers
  // E_UNEXPECTED.
  ObjectCore* object = nullptr;
  const HRESULT made = Guarded([&] { object = objects_.create(); },
                               [&](const Caught& caught) {
                                 if (caught.message && reporter_)
                                   reporter_(CreationErrorText(AnsiToWide(caught.message)));
                                 return E_UNEXPECTED;
                               });
  if (FAILED(made) || !object) return E_UNEXPECTED;
  object->Bind(types_.dispatch.get(), types_.coclass.get(), outer);

  HRESULT hr = object->InnerUnknown()->QueryInterface(iid, out);
  if (object->RefCount() == 0) delete object;
  return hr;
}

HRESULT ClassFactory::LockServer(BOOL lock) noexcept {
  HRESULT hr = CoLockObjectExternal(static_cast<IClassFactory*>(this), lock, TRUE);
  if (lock)
    LockModule();
  else
    UnlockModule();
  return hr;
}

}  // namespace vb
