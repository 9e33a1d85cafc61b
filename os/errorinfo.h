// The thread's error information, as the automation runtime keeps it. Windows: the system's
// error-information object (CreateErrorInfo / SetErrorInfo / GetErrorInfo). Other hosts: a
// per-thread slot of our own with the same four fields.
#pragma once

#include "automation.h"
#include "codepage.h"

namespace vb {

struct ErrorInformation {
  GUID iid{};
  WideString source;
  WideString description;
  WideString helpFile;
  unsigned long helpContext = 0;
};

// Replaces the thread's error information with iid, source and description, help context 0
// and no help file. Never fails (a failure of the runtime leaves no error information).
void SetErrorInformation(const GUID& iid, const WideString& source, const WideString& description);

// Moves the thread's error information into *info and clears it; false when there is none.
bool TakeErrorInformation(ErrorInformation* info);

// Clears the thread's error information.
void ClearErrorInformation();

}  // namespace vb
