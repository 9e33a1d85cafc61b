// ClassFactory: the factory of one of the server's classes. Every object it makes is a new one, for
// any number of clients (the class is multi-use), bound to the module's class types. Its
// reference count is the module's factory count; it never destroys itself (the module owns
// it).
#pragma once

#include <atomic>
#include <string>

#include "com_object.h"
#include "com_support.h"

namespace vb {

struct ClassTypes;

class ClassFactory final : public IClassFactory {
 public:
  // Shows the text of a failed construction to the user.
  using ErrorReporter = void (*)(const std::wstring& text);

  // Makes the objects of `objects`, bound to the class types `types` (read already, owned by the
  // module, as is `refs`, the module's factory count).
  ClassFactory(std::atomic<LONG>& refs, const ClassTypes& types, ObjectClass objects) noexcept;

  // Replaces the box that shows a failed construction (for tests); null shows nothing.
  void set_error_reporter(ErrorReporter reporter) noexcept { reporter_ = reporter; }

  // IUnknown: IUnknown and IClassFactory; AddRef/Release change the module's factory count
  // and return its new value.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) noexcept override;
  ULONG STDMETHODCALLTYPE AddRef() noexcept override;
  ULONG STDMETHODCALLTYPE Release() noexcept override;

  // Makes one new object: E_POINTER for a null out, CLASS_E_NOAGGREGATION for an outer with
  // an interface other than IUnknown, E_UNEXPECTED when the object cannot be made (a failure
  // with a message is shown first: "Out of memory" or the failure's own, through
  // CreationErrorText), E_NOINTERFACE (and the object is gone again) for an interface the
  // object lacks.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid,
                                           void** out) noexcept override;
  // CoLockObjectExternal on the factory (last unlock releases), then the module's object count
  // is raised for a lock and lowered for an unlock (module_lock.h). Returns CoLockObjectExternal's
  // result.
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) noexcept override;

 private:
  std::atomic<LONG>& refs_;
  const ClassTypes& types_;
  ObjectClass objects_;
  ErrorReporter reporter_;
};

// The text that the creation error box shows for `message`: a full stop is appended when the
// message is not empty and its last character sorts after '.'.
std::wstring CreationErrorText(const std::wstring& message);

}  // namespace vb
