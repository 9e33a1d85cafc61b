// The state of the loaded server library: its module handle, the counts that decide whether
// it may be unloaded, its type library, and its classes (for each the table it is registered
// from, its types and its factory), fixed when it is set up.
//
// Process attach runs under the loader lock, where nothing may load a library: LoadTypeLib may,
// so attach only records the module handle and the classes (RecordServer). The module state is
// set up on the library's first use, the first DllGetClassObject, DllRegisterServer or
// DllUnregisterServer (UseServer), once, however many threads ask at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "class_types.h"
#include "com_object.h"
#include "com_support.h"
#include "verbarium_tlb.h"

namespace vb {

class ClassFactory;

// A class the library serves: the table it is registered from and the objects it makes.
struct ServedClass {
  const ClassTable& table;
  ObjectClass objects;
};

class ServerModule {
 public:
  explicit ServerModule(HINSTANCE instance) noexcept;
  ~ServerModule();  // destroys the factories, then releases the types and the type library
  ServerModule(const ServerModule&) = delete;
  ServerModule& operator=(const ServerModule&) = delete;

  HINSTANCE instance() const noexcept { return instance_; }
  // The full path of the library file (read into a 262-character buffer); "" on failure.
  std::wstring FileName() const;

  // The module's type library, loaded from the library's own file on first use (at most once);
  // the pointer stays owned by the module. Failure: the HRESULT of LoadTypeLib.
  HRESULT TypeLib(ITypeLib** lib);
  // The type information of the interface `iid` in the type library (reference added): what
  // the objects that the classes' members hand out answer their dispatch from.
  HRESULT InterfaceTypeInfo(REFIID iid, ITypeInfo** out);

  // Reads the class's types from the type library (ClassTypes::Read) and sets up its factory,
  // making `served.objects`; called once for each class, at set-up, in the order the classes are
  // registered. Failure: an error HRESULT, and the class is not kept.
  HRESULT SetUpClass(const ServedClass& served);

  // The classes set up, in order; the first is the one table(), types() and factory() name.
  size_t class_count() const noexcept { return classes_.size(); }
  // The class `index` as the registry knows it.
  const ClassTable& table(size_t index = 0) const noexcept { return classes_[index]->table; }
  // The class's types; read by SetUpClass.
  const ClassTypes* types(size_t index = 0) const noexcept { return &classes_[index]->types; }
  // The class's factory.
  ClassFactory* factory(size_t index = 0) const noexcept { return classes_[index]->factory.get(); }
  // The factory of the class `clsid`; null when the module serves no such class.
  ClassFactory* FactoryOf(REFCLSID clsid) const noexcept;

  // Live objects made by the factories or handed out by the objects' members, plus outstanding
  // server locks: the count that LockModule and UnlockModule change (module_lock.h) while this
  // module is the current one (CurrentModule).
  LONG objects() const noexcept { return objects_.load(); }
  // Makes objects() the count that LockModule and UnlockModule change: called as the module
  // becomes the current one.
  void CountLocks() noexcept;
  // References to the class factories held by clients.
  LONG factory_refs() const noexcept { return factory_refs_.load(); }

 private:
  struct Class {
    const ClassTable& table;
    ClassTypes types;
    std::unique_ptr<ClassFactory> factory;
  };

  HINSTANCE instance_;
  std::atomic<LONG> objects_{0};
  std::atomic<LONG> factory_refs_{0};
  std::mutex type_lib_mutex_;
  ComPtr<ITypeLib> type_lib_;
  std::vector<std::unique_ptr<Class>> classes_;
};

// The module state of the loaded library: null before it is set up (and while set-up fails) and
// once unloading has begun.
ServerModule* CurrentModule() noexcept;

// Creates the module state for `instance` and sets up the `count` classes of `classes` in
// order. On failure everything set up is torn down again, no module is current and the
// failure's HRESULT is returned (that of LoadTypeLib for a type library that cannot be loaded).
HRESULT SetUpServer(HINSTANCE instance, const ServedClass* classes, size_t count) noexcept;
// SetUpServer, answering whether it succeeded.
bool LoadServer(HINSTANCE instance, const ServedClass* classes, size_t count) noexcept;
// The same for the one class `table`, whose objects `objects` makes.
bool LoadServer(HINSTANCE instance, const ClassTable& table, ObjectClass objects) noexcept;
// Process attach: records the library's module handle and the `count` classes of `classes`
// (static tables, which must outlive the library) for UseServer. Nothing else runs.
void RecordServer(HINSTANCE instance, const ServedClass* classes, size_t count) noexcept;
// First use: *module := the module state, set up from what RecordServer recorded by the first
// caller (SetUpServer) while any others that come meanwhile wait for it. Failure: the HRESULT
// of the set-up, *module null; nothing is kept, so the next call tries again (a type library
// that could not be loaded for want of memory, say, may load then).
HRESULT UseServer(ServerModule** module) noexcept;
// Process detach: destroys the factories, releases the type library and destroys the module
// state, if it was set up. Objects destroyed later no longer touch any count.
void UnloadServer() noexcept;

}  // namespace vb
