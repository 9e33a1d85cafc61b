#include "server_module.h"

#include "class_factory.h"
#include "module_lock.h"

namespace vb {
namespace {

// Owns the module. It is stored only after every class has been set up, so no reader meets a
// half-built one.
std::atomic<ServerModule*> g_module{nullptr};

// What process attach recorded for the set-up on first use.
struct Recorded {
  HINSTANCE instance;
  const ServedClass* classes;
  size_t count;
};
Recorded g_recorded = {nullptr, nullptr, 0};

// The system's one-time initialisation rather than a lock of the C++ runtime: it needs no
// thread-local storage of the runtime's thread library, and a callback that fails leaves it
// uninitialised, so that the next caller runs the set-up again.
INIT_ONCE g_set_up = INIT_ONCE_STATIC_INIT;

BOOL CALLBACK SetUpOnce(PINIT_ONCE, PVOID result, PVOID*) {
  // `result` points at the hr of the UseServer call that runs the set-up; callers that waited keep
  // their own S_OK.
  HRESULT& hr = *static_cast<HRESULT*>(result);
  hr = SetUpServer(g_recorded.instance, g_recorded.classes, g_recorded.count);
  return SUCCEEDED(hr) ? TRUE : FALSE;
}

}  // namespace

ServerModule::ServerModule(HINSTANCE instance) noexcept : instance_(instance) {}

ServerModule::~ServerModule() {
  // The factories go first because each was built with references to this module and to its
  // class's types.
  for (auto& served : classes_) served->factory.reset();
  classes_.clear();
  type_lib_.reset();
}

std::wstring ServerModule::FileName() const {
  wchar_t path[262];
  DWORD length = GetModuleFileNameW(instance_, path, 262);
  // A return value equal to the buffer size means the path was cut off, so it counts as a failure.
  if (length == 0 || length >= 262) return std::wstring();
  return std::wstring(path, length);
}

HRESULT ServerModule::TypeLib(ITypeLib** lib) {
  *lib = nullptr;
  // Held across the load, so that simultaneous callers share one library. A failed load leaves
  // type_lib_ null, and the next call tries again.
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

HRESULT ServerModule::InterfaceTypeInfo(REFIID iid, ITypeInfo** out) {
  *out = nullptr;
  ITypeLib* lib = nullptr;
  HRESULT hr = TypeLib(&lib);
  if (FAILED(hr)) return hr;
  return lib->GetTypeInfoOfGuid(iid, out);
}

HRESULT ServerModule::SetUpClass(const ServedClass& served) {
  ITypeLib* lib = nullptr;
  HRESULT hr = TypeLib(&lib);
  if (FAILED(hr)) return hr;
  auto added = std::unique_ptr<Class>(new Class{served.table, ClassTypes(), nullptr});
  hr = ClassTypes::Read(lib, served.table.clsid, served.objects, &added->types);
  if (FAILED(hr)) return hr;
  added->factory = std::make_unique<ClassFactory>(factory_refs_, added->types, served.objects);
  classes_.push_back(std::move(added));
  return S_OK;
}

ClassFactory* ServerModule::FactoryOf(REFCLSID clsid) const noexcept {
  for (const auto& served : classes_)
    if (IsEqualCLSID(served->table.clsid, clsid)) return served->factory.get();
  return nullptr;
}

void ServerModule::CountLocks() noexcept { CountLocksIn(&objects_); }

ServerModule* CurrentModule() noexcept { return g_module.load(); }

HRESULT SetUpServer(HINSTANCE instance, const ServedClass* classes, size_t count) noexcept {
  return Guarded(
      [&]() -> HRESULT {
        auto module = std::make_unique<ServerModule>(instance);
        for (size_t i = 0; i < count; ++i) {
          HRESULT made = module->SetUpClass(classes[i]);
          if (FAILED(made)) return made;  // the module and what it set up are torn down here
        }
        module->CountLocks();
        g_module.store(module.release());
        return S_OK;
      },
      &CaughtCode);
}

bool LoadServer(HINSTANCE instance, const ServedClass* classes, size_t count) noexcept {
  return SUCCEEDED(SetUpServer(instance, classes, count));
}

bool LoadServer(HINSTANCE instance, const ClassTable& table, ObjectClass objects) noexcept {
  // The local may go out of scope after set-up: the module keeps a reference to `table` itself,
  // not to `served`.
  const ServedClass served = {table, objects};
  return LoadServer(instance, &served, 1);
}

void RecordServer(HINSTANCE instance, const ServedClass* classes, size_t count) noexcept {
  g_recorded = {instance, classes, count};
}

HRESULT UseServer(ServerModule** module) noexcept {
  *module = nullptr;
  HRESULT hr = S_OK;  // stays so when the set-up was done before
  if (!InitOnceExecuteOnce(&g_set_up, &SetUpOnce, &hr, nullptr)) return FAILED(hr) ? hr : E_FAIL;
  *module = CurrentModule();
  return *module ? S_OK : E_UNEXPECTED;  // unloading has begun
}

void UnloadServer() noexcept {
  ServerModule* module = g_module.exchange(nullptr);
  CountLocksIn(nullptr);
  delete module;
}

}  // namespace vb
