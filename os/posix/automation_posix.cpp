// Length-prefixed UTF-16 strings laid out as the automation runtime lays them out: a 32-bit
// byte count, the characters, one zero character. The pointer handed out addresses the first
// character.
#include "automation_posix.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using Prefix = std::uint32_t;

Prefix* PrefixOf(BSTR text) { return reinterpret_cast<Prefix*>(text) - 1; }

}  // namespace

bool operator==(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // The byte count must fit the prefix, and the block must fit a size_t.
  if (length > (std::numeric_limits<Prefix>::max() - sizeof(OLECHAR)) / sizeof(OLECHAR))
    return nullptr;
  const size_t bytes = size_t{length} * sizeof(OLECHAR);
  void* block = std::malloc(sizeof(Prefix) + bytes + sizeof(OLECHAR));
  if (block == nullptr) return nullptr;
  auto* prefix = static_cast<Prefix*>(block);
  *prefix = static_cast<Prefix>(bytes);
  auto* chars = reinterpret_cast<OLECHAR*>(prefix + 1);
  if (text != nullptr)
    std::memcpy(chars, text, bytes);
  else
    std::memset(chars, 0, bytes);
  chars[length] = 0;
  return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (text == nullptr) return nullptr;
  size_t length = 0;
  while (text[length] != 0) ++length;
  if (length > std::numeric_limits<UINT>::max()) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(length));
}

void SysFreeString(BSTR text) {
  if (text != nullptr) std::free(PrefixOf(text));
}

UINT SysStringLen(BSTR text) { return text == nullptr ? 0 : *PrefixOf(text) / sizeof(OLECHAR); }
