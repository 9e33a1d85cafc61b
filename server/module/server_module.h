// The state of the loaded server library: its module handle, the counts that decide whether
// it may be unloaded, its type library and its one class factory, fixed at load.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "automation_object.h"
#include "com_support.h"

namespace vb {

class ClassFactory;

class ServerModule {
 public:
  explicit ServerModule(HINSTANCE instance) noexcept;
  ~ServerModule();  // destroys the factory, then releases the type library
  ServerModule(const ServerModule&) = delete;
  ServerModule& operator=(const ServerModule&) = delete;

  HINSTANCE instance() const noexcept { return instance_; }
  // The full path of the library file (read into a 262-character buffer); "" on failure.
  std::wstring FileName() const;

  // The module's type library, loaded from the library's own file on first use (at most once);
  // the pointer stays owned by the module. Failure: the HRESULT of LoadTypeLib.
  HRESULT TypeLib(ITypeLib** lib);

  // Sets up the class factory of `clsid` from the type library, making `objects`; called once,
  // at load. Failure: an error HRESULT, and no factory is kept.
  HRESULT SetUpFactory(REFCLSID clsid, ObjectClass objects);

  // The class factory; null before SetUpFactory succeeded.
  ClassFactory* factory() const noexcept { return factory_.get(); }

  // Live objects made by the factory plus outstanding server locks.
  LONG objects() const noexcept { return objects_.load(); }
  void ObjectAdded() noexcept { ++objects_; }
  void ObjectRemoved() noexcept { --objects_; }
  // References to the class factory held by clients.
  LONG factory_refs() const noexcept { return factory_refs_.load(); }
  LONG FactoryAdded() noexcept { return ++factory_refs_; }
  LONG FactoryRemoved() noexcept { return --factory_refs_; }

 private:
  HINSTANCE instance_;
  std::atomic<LONG> objects_{0};
  std::atomic<LONG> factory_refs_{0};
  std::mutex type_lib_mutex_;
  ComPtr<ITypeLib> type_lib_;
  std::unique_ptr<ClassFactory> factory_;
};

// The module state of the loaded library: null before the load and once unloading has begun.
ServerModule* CurrentModule() noexcept;

// Process attach: creates the module state for `instance` and sets up the factory of `clsid`.
// On failure everything set up is torn down again and false is returned.
bool LoadServer(HINSTANCE instance, REFCLSID clsid, ObjectClass objects) noexcept;
// Process detach: destroys the factory, releases the type library and destroys the module
// state. Objects destroyed later no longer touch any count.
void UnloadServer() noexcept;

}  // namespace vb
