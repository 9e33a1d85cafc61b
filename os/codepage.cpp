// The BSTR forms of the conversions, the same on every host: they stand on the backend's
// WideToAnsi and AnsiToWide.
#include "codepage.h"

#include <limits>
#include <new>

namespace vb {

std::string BstrToAnsi(BSTR text) { return WideToAnsi(text, SysStringLen(text)); }

BSTR AnsiToBstr(const std::string& text) {
  if (text.empty()) return nullptr;
  const WideString wide = AnsiToWide(text);
  if (wide.size() > std::numeric_limits<UINT>::max()) throw std::bad_alloc();
  BSTR result = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (result == nullptr) throw std::bad_alloc();
  return result;
}

}  // namespace vb
