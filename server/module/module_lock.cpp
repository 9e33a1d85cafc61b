#include "module_lock.h"

namespace vb {
namespace {

std::atomic<std::atomic<LONG>*> g_count{nullptr};

}  // namespace

void LockModule() noexcept {
  if (std::atomic<LONG>* count = g_count.load()) ++*count;
}

void UnlockModule() noexcept {
  if (std::atomic<LONG>* count = g_count.load()) --*count;
}

void CountLocksIn(std::atomic<LONG>* count) noexcept { g_count.store(count); }

}  // namespace vb
