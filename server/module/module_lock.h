// What keeps the library loaded: its live objects and the server locks of its clients, counted
// in the count of the module in service. Every object the library makes raises the count at birth
// and lowers it at death; the class factory's LockServer does the same. Nothing is counted while
// no module is in service, so that an object outliving the unload touches no count.
#pragma once

#include <atomic>

#include "com_support.h"

namespace vb {

// Raises or lowers the count of the module in service; nothing when none is.
void LockModule() noexcept;
void UnlockModule() noexcept;

// From now on LockModule and UnlockModule change `count` (owned by the module in service, which
// outlives the call that takes it away again); null: no module is in service.
void CountLocksIn(std::atomic<LONG>* count) noexcept;

}  // namespace vb
