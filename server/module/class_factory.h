// ClassFactory: the one factory of the server's class, set up at load from the type library.
// Every object it makes is a new one, for any number of clients (the class is multi-use). Its
// reference count is the module's factory count; it never destroys itself (the module owns
// it).
#pragma once

#include <string>

#include "automation_object.h"
#include "com_support.h"

namespace vb {

class ServerModule;

class ClassFactory final : public IClassFactory {
 public:
  // Shows the text of a failed construction to the user.
  using ErrorReporter = void (*)(const std::wstring& text);

  // The set-up steps: the coclass `clsid` of `lib` gives the class name and description; its
  // first implemented interface flagged default and not source gives the dispatch type
  // information, whose GUID must be one the object class `objects` implements and becomes the
  // error interface ID. Failure: the type library's HRESULT, or TYPE_E_ELEMENTNOTFOUND when the
  // coclass or its default interface is missing, E_NOINTERFACE when the object class lacks
  // that interface.
  static HRESULT Make(ServerModule& module, ITypeLib* lib, REFCLSID clsid, ObjectClass objects,
                      ClassFactory** out);
  ~ClassFactory();

  REFCLSID clsid() const noexcept { return clsid_; }
  const std::wstring& class_name() const noexcept { return class_name_; }
  const std::wstring& description() const noexcept { return description_; }
  REFIID error_iid() const noexcept { return error_iid_; }
  ITypeInfo* class_type_info() const noexcept { return class_info_.get(); }
  ITypeInfo* dispatch_type_info() const noexcept { return dispatch_info_.get(); }
  ServerModule& module() const noexcept { return module_; }

  // Replaces the box that shows a failed construction (for tests); null shows nothing.
  void set_error_reporter(ErrorReporter reporter) noexcept { reporter_ = reporter; }

  // IUnknown: IUnknown and IClassFactory; AddRef/Release change the module's factory count
  // and return its new value.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) noexcept override;
  ULONG STDMETHODCALLTYPE AddRef() noexcept override;
  ULONG STDMETHODCALLTYPE Release() noexcept override;

  // Makes one new object: E_POINTER for a null out, CLASS_E_NOAGGREGATION for an outer with
  // an interface other than IUnknown, E_UNEXPECTED (after reporting the failure) when the
  // object cannot be made, E_NOINTERFACE (and the object is gone again) for an interface the
  // object lacks.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid,
                                           void** out) noexcept override;
  // CoLockObjectExternal on the factory (last unlock releases), then the object count is
  // raised for a lock and lowered for an unlock. Returns CoLockObjectExternal's result.
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) noexcept override;

 private:
  ClassFactory(ServerModule& module, REFCLSID clsid, ObjectClass objects) noexcept;

  ServerModule& module_;
  CLSID clsid_;
  ObjectClass objects_;
  ErrorReporter reporter_;
  std::wstring class_name_;
  std::wstring description_;
  IID error_iid_{};
  ComPtr<ITypeInfo> class_info_;
  ComPtr<ITypeInfo> dispatch_info_;
};

// The text that the creation error box shows for `message`: a full stop is appended when the
// message is not empty and its last character sorts after '.'.
std::wstring CreationErrorText(const std::wstring& message);

}  // namespace vb
