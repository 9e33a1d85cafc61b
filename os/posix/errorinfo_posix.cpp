// The thread's error information where there is no automation runtime: one slot per thread.
#include <optional>
#include <utility>

#include "errorinfo.h"

namespace vb {
namespace {

thread_local std::optional<ErrorInformation> slot;

}  // namespace

void SetErrorInformation(const GUID& iid, const WideString& source, const WideString& description) {
  slot.reset();
  try {
    ErrorInformation info;
    info.iid = iid;
    info.source = source;
    info.description = description;
    slot = std::move(info);
  } catch (...) {
    // Out of memory: the thread is left without error information.
  }
}

bool TakeErrorInformation(ErrorInformation* info) {
  if (!slot) return false;
  *info = std::move(*slot);
  slot.reset();
  return true;
}

void ClearErrorInformation() { slot.reset(); }

}  // namespace vb
