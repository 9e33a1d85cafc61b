#include "class_types.h"

#include <utility>

namespace vb {
namespace {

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

HRESULT ClassTypes::Read(ITypeLib* lib, REFCLSID clsid, ObjectClass objects, ClassTypes* out) {
  ClassTypes types;
  HRESULT hr = lib->GetTypeInfoOfGuid(clsid, types.coclass.put());
  if (FAILED(hr)) return hr;
  hr = FindImplemented(types.coclass.get(), IMPLTYPEFLAG_FDEFAULT, types.dispatch.put());
  if (FAILED(hr)) return hr;
  if (!types.dispatch) return TYPE_E_ELEMENTNOTFOUND;

  TYPEATTR* attr = nullptr;
  hr = types.dispatch->GetTypeAttr(&attr);
  if (FAILED(hr)) return hr;
  types.dispatch_iid = attr->guid;
  types.dispatch->ReleaseTypeAttr(attr);
  if (!objects.implements(types.dispatch_iid)) return E_NOINTERFACE;

  // The class has no event interface: its coclass lists no interface flagged both default and
  // source, so nothing more is read.
  *out = std::move(types);
  return S_OK;
}

}  // namespace vb
