// The state of the loaded server library: its module handle, the counts that decide whether
// it may be unloaded, its type library, and its one class (the table it is registered from,
// its types and its factory), fixed at load.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "automation_object.h"
#include "class_types.h"
#include "com_support.h"
#include "verbarium_tlb.h"

namespace vb {

class ClassFactory;

class ServerModule {
 public:
  ServerModule(HINSTANCE instance, const ClassTable& table) noexcept;
  ~ServerModule();  // destroys the factory, then releases the types and the type library
  ServerModule(const ServerModule&) = delete;
  ServerModule& operator=(const ServerModule&) = delete;

  HINSTANCE instance() const noexcept { return instance_; }
  // The full path of the library file (read into a 262-character buffer); "" on failure.
  std::wstring FileName() const;

  // The module's type library, loaded from the library's own file on first use (at most once);
  // the pointer stays owned by the module. Failure: the HRESULT of LoadTypeLib.
  HRESULT TypeLib(ITypeLib** lib);

  // Reads the class's types from the type library (ClassTypes::Read) and sets up its factory,
  // making `objects`; called once, at load. Failure: an error HRESULT, and no factory is kept.
  HRESULT SetUpClass(ObjectClass objects);

  // The class as the registry knows it.
  const ClassTable& table() const noexcept { return table_; }
  // The class's types; read by SetUpClass.
  const ClassTypes* types() const noexcept { return &types_; }
  // The class factory; null before SetUpClass succeeded.
  ClassFactory* factory() const noexcept { return factory_.get(); }

  // Live objects made by the factory plus outstanding server locks, counted in one place:
  // ObjectAdded and ObjectRemoved change the count of the current module (CurrentModule), and
  // nothing once none is current, so that an object outliving the unload touches no count.
  LONG objects() const noexcept { return objects_.load(); }
  static void ObjectAdded() noexcept;
  static void ObjectRemoved() noexcept;
  // References to the class factory held by clients.
  LONG factory_refs() const noexcept { return factory_refs_.load(); }
  LONG FactoryAdded() noexcept { return ++factory_refs_; }
  LONG FactoryRemoved() noexcept { return --factory_refs_; }

 private:
  HINSTANCE instance_;
  const ClassTable& table_;
  std::atomic<LONG> objects_{0};
  std::atomic<LONG> factory_refs_{0};
  std::mutex type_lib_mutex_;
  ComPtr<ITypeLib> type_lib_;
  ClassTypes types_;
  std::unique_ptr<ClassFactory> factory_;
};

// The module state of the loaded library: null before the load and once unloading has begun.
ServerModule* CurrentModule() noexcept;

// Process attach: creates the module state for `instance` and sets up the class `table`,
// whose objects `objects` makes. On failure everything set up is torn down again and false is
// returned.
bool LoadServer(HINSTANCE instance, const ClassTable& table, ObjectClass objects) noexcept;
// Process detach: destroys the factory, releases the type library and destroys the module
// state. Objects destroyed later no longer touch any count.
void UnloadServer() noexcept;

}  // namespace vb
