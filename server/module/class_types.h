// The type information of the server's class, read once from the type library at load: what
// the dispatch interface and the class information of every object answer from.
#pragma once

#include "com_object.h"
#include "com_support.h"

namespace vb {

struct ClassTypes {
  ComPtr<ITypeInfo> coclass;   // the coclass
  ComPtr<ITypeInfo> dispatch;  // its default interface, the dual one
  IID dispatch_iid{};          // that interface's ID, also the ID of the error information

  // Reads the coclass `clsid` of `lib` and its first implemented interface flagged default and
  // not source, whose ID must be one that the object class `objects` implements. Failure: the
  // type library's HRESULT, or TYPE_E_ELEMENTNOTFOUND when the coclass lacks that interface,
  // E_NOINTERFACE when the object class does; *out is then left as it was.
  static HRESULT Read(ITypeLib* lib, REFCLSID clsid, ObjectClass objects, ClassTypes* out);
};

}  // namespace vb
