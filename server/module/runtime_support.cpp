#include "runtime_support.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Frees the C++ runtime's block for exceptions thrown when memory runs out.
namespace __gnu_cxx {
void __freeres();
}  // namespace __gnu_cxx

namespace {

// The compiler's description of one thread-local variable (the layout of its emulated
// thread-local storage).
struct TlsVariable {
  std::uintptr_t size;
  std::uintptr_t align;
  union {
    std::uintptr_t index;  // 1-based once the variable has been met, 0 before
    void* pointer;
  } loc;
  const void* initial;  // the initial bytes, or null for zeros
};

// One thread's variables. All threads' blocks are in one list, so that the unload frees them.
struct Block {
  Block* next;
  Block* previous;
  std::uintptr_t count;
  void* values[1];
};

SRWLOCK g_lock = SRWLOCK_INIT;
std::uintptr_t g_variables = 0;
DWORD g_slot = TLS_OUT_OF_INDEXES;
Block* g_blocks = nullptr;

void* NewValue(const TlsVariable& variable) {
  const std::uintptr_t align = variable.align > sizeof(void*) ? variable.align : sizeof(void*);
  void* value = _aligned_malloc(variable.size, align);
  if (!value) std::abort();  // as the runtime's own storage does
  if (variable.initial)
    std::memcpy(value, variable.initial, variable.size);
  else
    std::memset(value, 0, variable.size);
  return value;
}

// Both under g_lock.
void Link(Block* block) {
  block->previous = nullptr;
  block->next = g_blocks;
  if (g_blocks) g_blocks->previous = block;
  g_blocks = block;
}
void Unlink(Block* block) {
  if (block->previous)
    block->previous->next = block->next;
  else
    g_blocks = block->next;
  if (block->next) block->next->previous = block->previous;
}

void FreeBlock(Block* block) {
  for (std::uintptr_t i = 0; i < block->count; ++i) _aligned_free(block->values[i]);
  std::free(block);
}

// The variable's index, given on first use.
std::uintptr_t IndexOf(TlsVariable* variable) {
  std::uintptr_t index = __atomic_load_n(&variable->loc.index, __ATOMIC_ACQUIRE);
  if (index != 0) return index;
  AcquireSRWLockExclusive(&g_lock);
  if (g_slot == TLS_OUT_OF_INDEXES) g_slot = TlsAlloc();
  index = variable->loc.index;
  if (index == 0) {
    index = ++g_variables;
    __atomic_store_n(&variable->loc.index, index, __ATOMIC_RELEASE);
  }
  const bool have_slot = g_slot != TLS_OUT_OF_INDEXES;
  ReleaseSRWLockExclusive(&g_lock);
  if (!have_slot) std::abort();
  return index;
}

// The calling thread's block, grown to hold `index`.
Block* BlockFor(std::uintptr_t index) {
  Block* block = static_cast<Block*>(TlsGetValue(g_slot));
  if (block && block->count >= index) return block;
  AcquireSRWLockExclusive(&g_lock);
  const std::uintptr_t count = g_variables > index ? g_variables : index;
  auto* grown = static_cast<Block*>(std::calloc(1, sizeof(Block) + (count - 1) * sizeof(void*)));
  if (!grown) std::abort();
  grown->count = count;
  if (block) {
    std::memcpy(grown->values, block->values, block->count * sizeof(void*));
    Unlink(block);
    std::free(block);
  }
  Link(grown);
  ReleaseSRWLockExclusive(&g_lock);
  TlsSetValue(g_slot, grown);
  return grown;
}

}  // namespace

// The compiler's entry point of emulated thread-local storage: the calling thread's copy of
// `variable`, made (from its initial bytes) on the thread's first use.
extern "C" void* __emutls_get_address(TlsVariable* variable) {
  const std::uintptr_t index = IndexOf(variable);
  void*& value = BlockFor(index)->values[index - 1];
  if (!value) value = NewValue(*variable);
  return value;
}

namespace vb {

void RuntimeThreadDetach() noexcept {
  if (g_slot == TLS_OUT_OF_INDEXES) return;
  Block* block = static_cast<Block*>(TlsGetValue(g_slot));
  if (!block) return;
  AcquireSRWLockExclusive(&g_lock);
  Unlink(block);
  ReleaseSRWLockExclusive(&g_lock);
  TlsSetValue(g_slot, nullptr);
  FreeBlock(block);
}

void RuntimeUnload() noexcept {
  AcquireSRWLockExclusive(&g_lock);
  while (Block* block = g_blocks) {
    Unlink(block);
    FreeBlock(block);
  }
  if (g_slot != TLS_OUT_OF_INDEXES) TlsFree(g_slot);
  g_slot = TLS_OUT_OF_INDEXES;
  ReleaseSRWLockExclusive(&g_lock);
  __gnu_cxx::__freeres();
}

}  // namespace vb
