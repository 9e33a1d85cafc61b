// The thread's error information through the system's error-information objects.
#include <windows.h>

#include "errorinfo.h"
#include "handles.h"

namespace vb {
namespace {

// Moves error details between plain strings and the COM error object that the system keeps for
// each thread. Setting replaces the thread's object; taking also clears it, so a second take
// returns false until another error is set.
WideString Text(BSTR text) { return WideString(text, SysStringLen(text)); }

}  // namespace

void SetErrorInformation(const GUID& iid, const WideString& source, const WideString& description) {
  ComPtr<ICreateErrorInfo> create;
  // On failure the thread keeps whatever error information it had before.
  if (FAILED(CreateErrorInfo(create.put()))) return;
  create->SetGUID(iid);
  create->SetSource(const_cast<LPOLESTR>(source.c_str()));
  create->SetDescription(const_cast<LPOLESTR>(description.c_str()));
  create->SetHelpContext(0);
  create->SetHelpFile(nullptr);
  // SetErrorInfo holds its own reference, so the object outlives these local pointers.
  if (ComPtr<IErrorInfo> info = create.try_query<IErrorInfo>()) SetErrorInfo(0, info.get());
}

bool TakeErrorInformation(ErrorInformation* out) {
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return false;
  ErrorInformation result;
  info->GetGUID(&result.iid);
  UniqueBstr text;
  // A getter that fails leaves its field at the default, and the call still reports success.
  if (SUCCEEDED(info->GetSource(text.put()))) result.source = Text(text.get());
  if (SUCCEEDED(info->GetDescription(text.put()))) result.description = Text(text.get());
  if (SUCCEEDED(info->GetHelpFile(text.put()))) result.helpFile = Text(text.get());
  DWORD context = 0;
  if (SUCCEEDED(info->GetHelpContext(&context))) result.helpContext = context;
  *out = std::move(result);
  return true;
}

void ClearErrorInformation() { SetErrorInfo(0, nullptr); }

}  // namespace vb
