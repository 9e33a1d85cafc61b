// 32-bit builds only: the thread-local storage slots that the statically linked threads runtime
// takes are given back when the library is unloaded.
//
// On 32-bit Windows the library registers its unwind tables when it loads, under a lock of the
// threads runtime whose first use allocates a TLS slot; the runtime never frees it. A host that
// loads and unloads the server would lose one slot a cycle and abort once the process has none
// left (1,088 in all). The runtime reaches TlsAlloc through its import pointer, so this file
// provides that pointer itself: every slot taken is noted, and freed at process detach. Nothing
// else in the library takes a slot; 64-bit builds register no unwind tables and do not need it.
#include <windows.h>

#include <atomic>

namespace {

constexpr int kMaxSlots = 8;
std::atomic<int> slot_count{0};
DWORD slots[kMaxSlots];

// Called under the threads runtime's own locks: it takes none itself (no guarded statics).
DWORD WINAPI NotedTlsAlloc() {
  using TlsAllocFn = DWORD(WINAPI*)();
  const auto real = reinterpret_cast<TlsAllocFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "TlsAlloc")));
  const DWORD slot = real ? real() : TLS_OUT_OF_INDEXES;
  if (slot != TLS_OUT_OF_INDEXES) {
    const int i = slot_count.fetch_add(1);
    if (i < kMaxSlots) slots[i] = slot;
  }
  return slot;
}

// A TLS callback: runs at process detach after the runtime's own callback, when no more code
// of the library runs on other threads.
void NTAPI ReleaseSlots(PVOID, DWORD reason, PVOID) {
  if (reason != DLL_PROCESS_DETACH) return;
  const int n = slot_count.exchange(0);
  for (int i = 0; i < n && i < kMaxSlots; ++i) TlsFree(slots[i]);
}

}  // namespace

// The import pointer the linker would otherwise take from kernel32's import library.
extern "C" DWORD(WINAPI* const vb_tls_alloc_import)() __asm__("__imp__TlsAlloc@0");
extern "C" DWORD(WINAPI* const vb_tls_alloc_import)() = &NotedTlsAlloc;

extern "C" __attribute__((section(".CRT$XLY"), used))
const PIMAGE_TLS_CALLBACK vb_release_tls_slots = &ReleaseSlots;
