// Self-registration of the server library under HKEY_CLASSES_ROOT.
#pragma once

#include "com_support.h"

namespace vb {

class ServerModule;

// Registering: the type library with RegisterTypeLib (the library file's full path, its folder
// with the trailing separator as help folder); the library's path also under the neutral
// locale, TypeLib\{LIBID}\<version>\0\win64 (win32 for a 32-bit library), unless the library's
// own locale is neutral: the runtime's marshaler asks for the library in the neutral locale,
// and a look-up falls back from a specific locale to its language and then to the neutral one,
// never from the neutral locale to a specific one. Then, for each of the module's classes in
// order, the class's seven keys, built from its class table (ClassTable), each created if
// missing and given its default text value, in this order:
//   CLSID\{CLSID}                   description ("Orthavel Object")
//   CLSID\{CLSID}\InprocServer32    the library's full path (its short form when it holds a
//                                   space and the system can give one)
//   <ProgID>                        description
//   <ProgID>\Clsid                  {CLSID}
//   CLSID\{CLSID}\ProgID            <ProgID> ("Verbarium.Orthavel")
//   CLSID\{CLSID}\Version           the type library's "major.minor"
//   CLSID\{CLSID}\TypeLib           {LIBID}
// No other class value is written. The first failure ends it with E_FAIL; what was written stays.
//
// Unregistering: when the loaded automation runtime has UnRegisterTypeLib, the neutral-locale
// keys (the locale key only when no other platform's subkey is left), then UnRegisterTypeLib
// with the type library's attributes (its result ignored); then each class's seven keys are
// deleted in the reverse order, leaves first, the last class first, one key at a time, failures
// ignored (a key that another party gave a subkey stays). E_FAIL only when the type library's
// attributes cannot be read. The ProgIDs and the type library keys are shared by the 32-bit and
// the 64-bit registry views: while the other view still has a class's InprocServer32 key (the
// library of the other bitness registers it too), that class's two ProgID keys stay, and
// instead of UnRegisterTypeLib only this bitness's entries (<lcid>\win32 or \win64, under the
// library's locale and the neutral one) are deleted, so that the other library keeps working.
HRESULT UpdateRegistration(ServerModule& module, bool do_register) noexcept;

}  // namespace vb
