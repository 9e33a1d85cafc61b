// Env::RunTogether on the system's thread pool rather than on threads of its own: the pool keeps
// its threads from one call to the next, where starting and ending threads for every call would
// cost a suggestion scan more than its reads (under Wine most of all). A helper the pool has not
// begun by the time the caller's own run returns is called off, so a pool that is busy or out of
// threads delays nobody; a helper that began is waited for, and only once it has returned from
// this library's code does the wait end, so a caller may unload the library right after.
#include "thread_pool_win32.h"

#include <windows.h>

namespace vb {
namespace {

VOID CALLBACK RunHelper(PTP_CALLBACK_INSTANCE /*instance*/, PVOID context, PTP_WORK /*work*/) {
  (*static_cast<const std::function<void()>*>(context))();
}

}  // namespace

void RunOnThreadPool(unsigned helpers, const std::function<void()>& work) {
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
