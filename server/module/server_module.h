// The state of the loaded server library: its module handle, the counts that decide whether
// it may be unloaded, its type library and its list of class factories.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "com_support.h"

namespace vb {

class ClassFactory;
class AutomationObject;

// The class factories of the module, searched by class GUID. Look-ups run side by side;
// adding, removing and walking the list exclude every other use.
class FactoryList {
 public:
  void Add(ClassFactory* factory);
  void Remove(ClassFactory* factory);
  // The factory whose class ID is `clsid`, or null.
  ClassFactory* Find(REFCLSID clsid) const;
  // Calls visit(factory) for each factory in order, holding the list exclusively; stops at
  // and returns the first failed HRESULT, S_OK otherwise.
  template <class Visit>
  HRESULT Walk(Visit&& visit) {
    std::unique_lock<std::shared_mutex> hold(mutex_);
    for (ClassFactory* factory : factories_) {
      HRESULT hr = visit(factory);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }

 private:
  mutable std::shared_mutex mutex_;
  std::vector<ClassFactory*> factories_;
};

class ServerModule {
 public:
  explicit ServerModule(HINSTANCE instance) noexcept : instance_(instance) {}
  ~ServerModule();  // destroys the factories, then releases the type library
  ServerModule(const ServerModule&) = delete;
  ServerModule& operator=(const ServerModule&) = delete;

  HINSTANCE instance() const noexcept { return instance_; }
  // The full path of the library file (read into a 262-character buffer); "" on failure.
  std::wstring FileName() const;

  // The module's type library, loaded from the library's own file on first use (at most once);
  // the pointer stays owned by the module. Failure: the HRESULT of LoadTypeLib.
  HRESULT TypeLib(ITypeLib** lib);

  // Sets up the class factory of `clsid` from the type library; objects come from `create`.
  // The module owns the factory and enters it in the list. Failure: an error HRESULT, and
  // nothing is kept.
  HRESULT AddFactory(REFCLSID clsid, AutomationObject* (*create)());

  FactoryList& factories() noexcept { return list_; }

  // Live objects made by the factories plus outstanding server locks.
  LONG objects() const noexcept { return objects_.load(); }
  void ObjectAdded() noexcept { ++objects_; }
  void ObjectRemoved() noexcept { --objects_; }
  // References to the class factories held by clients.
  LONG factory_refs() const noexcept { return factory_refs_.load(); }
  LONG FactoryAdded() noexcept { return ++factory_refs_; }
  LONG FactoryRemoved() noexcept { return --factory_refs_; }

 private:
  HINSTANCE instance_;
  std::atomic<LONG> objects_{0};
  std::atomic<LONG> factory_refs_{0};
  std::mutex type_lib_mutex_;
  ComPtr<ITypeLib> type_lib_;
  FactoryList list_;
  std::vector<std::unique_ptr<ClassFactory>> owned_;
};

// The module state of the loaded library: null before the load and once unloading has begun.
ServerModule* CurrentModule() noexcept;

// Process attach: creates the module state for `instance` and sets up the factory of `clsid`.
// On failure everything set up is torn down again and false is returned.
bool LoadServer(HINSTANCE instance, REFCLSID clsid, AutomationObject* (*create)()) noexcept;
// Process detach: removes and destroys the factories, releases the type library and destroys
// the module state. Objects destroyed later no longer touch any count.
void UnloadServer() noexcept;

}  // namespace vb
