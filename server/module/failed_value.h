// What a failed call of a default member leaves in its result, for the script hosts that go on
// with the result of a call that failed.
//
// Wine's VBScript drops the failure of a default member called with arguments on an object held
// in a variable (`r(0)`, `o.CheckText(t)(0)`): it keeps the call's error information for Err but
// goes on with whatever the result holds. Left empty, the next step (`r(0).Word`) fails with
// 80004005 and no description, which replaces the call's own error. Holding a FailedValue, that
// step fails again with the call's own error, so the script sees the documented error whichever
// way it asks. A host that honours the failure ignores or clears the result and never calls it.
#pragma once

#include <oaidl.h>

namespace vb {

// A new object (reference count 1) whose every dispatch call fails with DISP_E_EXCEPTION and a
// copy of `exception`, and whose GetIDsOfNames knows every name. It is counted in the module's
// object count while it lives, so a host that keeps it keeps the library loaded. Null when
// memory runs out.
IDispatch* MakeFailedValue(const EXCEPINFO& exception) noexcept;

}  // namespace vb
