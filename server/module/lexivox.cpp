// Lexivox.dll: load and unload, and the four exported entry points of the in-process server.
#include "class_factory.h"
#include "com_object.h"
#include "orthavel.h"
#include "registration.h"
#include "runtime_support.h"
#include "served_orthavel2.h"
#include "server_module.h"

namespace {

// The objects of the library's classes: the spelling objects under the automation object. The
// second class's object answers for its interface and for the one it derives from.
using OrthavelObject = vb::AutomationObject<vb::TOrthavel, IID_IOrthavel>;
using Orthavel2Object = vb::AutomationObject<vb::ServedOrthavel2, IID_IOrthavel2, IID_IOrthavel>;

// The classes the library serves, in the order they are registered.
const vb::ServedClass kClasses[] = {
    {kOrthavelClass, vb::ClassOf<OrthavelObject>()},
    {kOrthavel2Class, vb::ClassOf<Orthavel2Object>()},
};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      // Under the loader lock: the type library is loaded on first use (server_module.h).
      vb::RecordServer(instance, kClasses, sizeof kClasses / sizeof kClasses[0]);
      break;
    case DLL_THREAD_DETACH:
      vb::RuntimeThreadDetach();
      break;
    case DLL_PROCESS_DETACH:
      vb::UnloadServer();
      // Unloaded while the host goes on (not at its exit): the runtime's memory goes back.
      if (!reserved) vb::RuntimeUnload();
      break;
    default:
      break;
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  vb::ServerModule* module = nullptr;
  const HRESULT ready = vb::UseServer(&module);
  if (FAILED(ready)) return ready;  // the type library's error, say
  vb::ClassFactory* factory = module->FactoryOf(clsid);
  if (!factory) return CLASS_E_CLASSNOTAVAILABLE;
  return factory->QueryInterface(iid, out);
}

STDAPI DllCanUnloadNow() {
  vb::ServerModule* module = vb::CurrentModule();
  if (!module) return S_OK;
  return module->objects() == 0 && module->factory_refs() == 0 ? S_OK : S_FALSE;
}

// A module that cannot be set up fails registration as any other step does, with E_FAIL.
STDAPI DllRegisterServer() {
  vb::ServerModule* module = nullptr;
  return SUCCEEDED(vb::UseServer(&module)) ? vb::UpdateRegistration(*module, true) : E_FAIL;
}

STDAPI DllUnregisterServer() {
  vb::ServerModule* module = nullptr;
  return SUCCEEDED(vb::UseServer(&module)) ? vb::UpdateRegistration(*module, false) : E_FAIL;
}
