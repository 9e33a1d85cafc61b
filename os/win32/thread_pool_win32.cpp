// Env::RunTogether on the system's thread pool rather than on threads of its own: the pool keeps
// its threads from one call to the next, where starting and ending threads for every call would
// cost a suggestion scan more than its reads (under Wine most of all). A helper the pool has not
// begun by the time the caller's own run returns is called off, so a pool that is busy or out of
// threads delays nobody; a helper that began is waited for, and only once it has returned from
// this library's code does the wait end, so a caller may unload the library right after.
//
// Under Wine the reads of one process do not run side by side, whatever handles they go
// through: with more than kWineHelpers the runs of a scan mostly wait for each other's reads
// and the scan grows slower, where on Windows each thread reads at its own pace. One helper
// still scores what it has read while the caller reads.
#include "thread_pool_win32.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace vb {
namespace {

constexpr unsigned kWineHelpers = 1;

// Whether the library runs under Wine, learnt on first use (0: not yet). An atomic rather than
// a local static, which would take a lock of the thread runtime on its first use.
std::atomic<int> g_under_wine{0};

bool UnderWine() {
  int known = g_under_wine.load(std::memory_order_relaxed);
  if (known == 0) {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    known = ntdll && GetProcAddress(ntdll, "wine_get_version") ? 1 : 2;
    g_under_wine.store(known, std::memory_order_relaxed);
  }
  return known == 1;
}

VOID CALLBACK RunHelper(PTP_CALLBACK_INSTANCE /*instance*/, PVOID context, PTP_WORK /*work*/) {
  (*static_cast<const std::function<void()>*>(context))();
}

}  // namespace

void RunOnThreadPool(unsigned helpers, const std::function<void()>& work) {
  if (UnderWine()) helpers = std::min(helpers, kWineHelpers);
  PTP_WORK pool_work = nullptr;
  if (helpers > 0)
    pool_work = CreateThreadpoolWork(RunHelper, const_cast<std::function<void()>*>(&work), nullptr);
  // Without a work object (no memory for it) the caller's run does everything.
  if (pool_work)
    for (unsigned i = 0; i < helpers; ++i) SubmitThreadpoolWork(pool_work);
  work();
  if (pool_work) {
    WaitForThreadpoolWorkCallbacks(pool_work, TRUE);
    CloseThreadpoolWork(pool_work);
  }
}

}  // namespace vb
