#include "server_module.h"

#include "class_factory.h"

namespace vb {
namespace {

std::atomic<ServerModule*> g_module{nullptr};

}  // namespace

ServerModule::ServerModule(HINSTANCE instance, const ClassTable& table) noexcept
    : instance_(instance), table_(table) {}

ServerModule::~ServerModule() {
  factory_.reset();
  types_ = ClassTypes();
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

HRESULT ServerModule::SetUpClass(ObjectClass objects) {
  ITypeLib* lib = nullptr;
  HRESULT hr = TypeLib(&lib);
  if (FAILED(hr)) return hr;
  hr = ClassTypes::Read(lib, table_.clsid, objects, &types_);
  if (FAILED(hr)) return hr;
  factory_ = std::make_unique<ClassFactory>(*this, objects);
  return S_OK;
}

void ServerModule::ObjectAdded() noexcept {
  if (ServerModule* module = CurrentModule()) ++module->objects_;
}

void ServerModule::ObjectRemoved() noexcept {
  if (ServerModule* module = CurrentModule()) --module->objects_;
}

ServerModule* CurrentModule() noexcept { return g_module.load(); }

bool LoadServer(HINSTANCE instance, const ClassTable& table, ObjectClass objects) noexcept {
  const HRESULT hr = Guarded(
      [&]() -> HRESULT {
        auto module = std::make_unique<ServerModule>(instance, table);
        HRESULT made = module->SetUpClass(objects);
        if (FAILED(made)) return made;  // the module and what it set up are torn down here
        g_module.store(module.release());
        return S_OK;
      },
      &CaughtCode);
  return SUCCEEDED(hr);
}

void UnloadServer() noexcept { delete g_module.exchange(nullptr); }

}  // namespace vb
