#include "server_module.h"

#include <algorithm>

#include "class_factory.h"

namespace vb {
namespace {

std::atomic<ServerModule*> g_module{nullptr};

}  // namespace

void FactoryList::Add(ClassFactory* factory) {
  std::unique_lock<std::shared_mutex> hold(mutex_);
  factories_.push_back(factory);
}

void FactoryList::Remove(ClassFactory* factory) {
  std::unique_lock<std::shared_mutex> hold(mutex_);
  factories_.erase(std::remove(factories_.begin(), factories_.end(), factory), factories_.end());
}

ClassFactory* FactoryList::Find(REFCLSID clsid) const {
  std::shared_lock<std::shared_mutex> hold(mutex_);
  for (ClassFactory* factory : factories_)
    if (IsEqualCLSID(factory->clsid(), clsid)) return factory;
  return nullptr;
}

ServerModule::~ServerModule() {
  for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) list_.Remove(it->get());
  owned_.clear();
  type_lib_.reset();
}

std::wstring ServerModule::FileName() const {
  wchar_t path[262];
  DWORD length = GetModuleFileNameW(instance_, path, 262);
  if (length == 0 || length >= 262) return std::wstring();
  return std::wstring(path, length);
}

HRESULT ServerModule::TypeLib(ITypeLib** lib) {
  *lib = nullptr;
  std::lock_guard<std::mutex> hold(type_lib_mutex_);
  if (!type_lib_) {
    std::wstring path = FileName();
    if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
    HRESULT hr = LoadTypeLib(path.c_str(), type_lib_.put());
    if (FAILED(hr)) return hr;
  }
  *lib = type_lib_.get();
  return S_OK;
}

HRESULT ServerModule::AddFactory(REFCLSID clsid, AutomationObject* (*create)()) {
  ITypeLib* lib = nullptr;
  HRESULT hr = TypeLib(&lib);
  if (FAILED(hr)) return hr;
  owned_.reserve(owned_.size() + 1);
  ClassFactory* made = nullptr;
  hr = ClassFactory::Make(*this, lib, clsid, create, &made);
  if (FAILED(hr)) return hr;
  owned_.emplace_back(made);
  list_.Add(made);
  return S_OK;
}

ServerModule* CurrentModule() noexcept { return g_module.load(); }

bool LoadServer(HINSTANCE instance, REFCLSID clsid, AutomationObject* (*create)()) noexcept {
  HRESULT hr = Guarded([&]() -> HRESULT {
    auto module = std::make_unique<ServerModule>(instance);
    HRESULT added = module->AddFactory(clsid, create);
    if (FAILED(added)) return added;  // the module and what it set up are torn down here
    g_module.store(module.release());
    return S_OK;
  });
  return SUCCEEDED(hr);
}

void UnloadServer() noexcept { delete g_module.exchange(nullptr); }

}  // namespace vb
