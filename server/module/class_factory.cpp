#include "class_factory.h"

#include <exception>

#include "codepage.h"
#include "server_module.h"

namespace vb {
namespace {

void ShowCreationError(const std::wstring& text) {
  MessageBoxW(nullptr, text.c_str(), L"Lexivox",
              MB_OK | MB_ICONSTOP | MB_SETFOREGROUND | MB_TASKMODAL);
}

// *out := the type information of the first implemented interface of `coclass` whose default
// and source flags are exactly `wanted`; null when there is none.
HRESULT FindImplemented(ITypeInfo* coclass, int wanted, ITypeInfo** out) {
  *out = nullptr;
  TYPEATTR* attr = nullptr;
  HRESULT hr = coclass->GetTypeAttr(&attr);
  if (FAILED(hr)) return hr;
  const WORD count = attr->cImplTypes;
  coclass->ReleaseTypeAttr(attr);
  for (UINT i = 0; i < count; ++i) {
    INT flags = 0;
    if (FAILED(coclass->GetImplTypeFlags(i, &flags))) continue;
    if ((flags & (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) != wanted) continue;
    HREFTYPE ref = 0;
    hr = coclass->GetRefTypeOfImplType(i, &ref);
    if (FAILED(hr)) return hr;
    return coclass->GetRefTypeInfo(ref, out);
  }
  return S_OK;
}

}  // namespace

std::wstring CreationErrorText(const std::wstring& message) {
  std::wstring text = message;
  if (!text.empty() && text.back() > L'.') text += L'.';
  return text;
}

ClassFactory::ClassFactory(ServerModule& module, REFCLSID clsid, ObjectClass objects) noexcept
    : module_(module), clsid_(clsid), objects_(objects), reporter_(&ShowCreationError) {}

ClassFactory::~ClassFactory() = default;

HRESULT ClassFactory::Make(ServerModule& module, ITypeLib* lib, REFCLSID clsid, ObjectClass objects,
                           ClassFactory** out) {
  *out = nullptr;
  std::unique_ptr<ClassFactory> factory(new ClassFactory(module, clsid, objects));

  HRESULT hr = lib->GetTypeInfoOfGuid(clsid, factory->class_info_.put());
  if (FAILED(hr)) return hr;
  UniqueBstr name, doc;
  hr = factory->class_info_.get()->GetDocumentation(MEMBERID_NIL, name.put(), doc.put(), nullptr,
                                                    nullptr);
  if (FAILED(hr)) return hr;
  factory->class_name_.assign(name.get(), SysStringLen(name.get()));
  factory->description_.assign(doc.get(), SysStringLen(doc.get()));

  hr = FindImplemented(factory->class_info_.get(), IMPLTYPEFLAG_FDEFAULT,
                       factory->dispatch_info_.put());
  if (FAILED(hr)) return hr;
  if (!factory->dispatch_info_) return TYPE_E_ELEMENTNOTFOUND;

  TYPEATTR* attr = nullptr;
  hr = factory->dispatch_info_.get()->GetTypeAttr(&attr);
  if (FAILED(hr)) return hr;
  factory->error_iid_ = attr->guid;
  factory->dispatch_info_.get()->ReleaseTypeAttr(attr);
  if (!objects.implements(factory->error_iid_)) return E_NOINTERFACE;

  // The class has no event interface: its coclass lists no interface flagged both default and
  // source, so nothing more is read.
  *out = factory.release();
  return S_OK;
}

HRESULT ClassFactory::QueryInterface(REFIID iid, void** out) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) return E_NOINTERFACE;
  *out = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

ULONG ClassFactory::AddRef() noexcept { return module_.FactoryAdded(); }
ULONG ClassFactory::Release() noexcept { return module_.FactoryRemoved(); }

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer && !IsEqualIID(iid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;

  // A failed construction is shown to the user; a failure while showing it still answers
  // E_UNEXPECTED.
  ObjectCore* object = nullptr;
  HRESULT made = Guarded([&]() -> HRESULT {
    try {
      object = objects_.create();
      return S_OK;
    } catch (const std::bad_alloc&) {
      if (reporter_) reporter_(CreationErrorText(L"Out of memory"));
    } catch (const std::exception& failure) {
      if (reporter_) reporter_(CreationErrorText(AnsiToWide(failure.what())));
    }
    return E_UNEXPECTED;
  });
  if (FAILED(made) || !object) return E_UNEXPECTED;
  object->AfterCreate(this, outer);

  HRESULT hr = object->InnerUnknown()->QueryInterface(iid, out);
  if (object->RefCount() == 0) delete object;
  return hr;
}

HRESULT ClassFactory::LockServer(BOOL lock) noexcept {
  HRESULT hr = CoLockObjectExternal(static_cast<IClassFactory*>(this), lock, TRUE);
  if (lock)
    module_.ObjectAdded();
  else
    module_.ObjectRemoved();
  return hr;
}

}  // namespace vb
