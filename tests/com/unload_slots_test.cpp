// A host that creates and releases the registered server many times, unloading it in between,
// keeps its thread-local storage: every load and unload gives back what it took.
#include <windows.h>

#include "Verbarium_TLB.h"
#include "com_test.h"

namespace vb {
namespace {

// The number of thread-local storage slots the process can still allocate.
int FreeTlsSlots() {
  std::vector<DWORD> taken;
  for (DWORD slot; (slot = TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(slot);
  for (DWORD slot : taken) TlsFree(slot);
  return static_cast<int>(taken.size());
}

// One cycle: the object made through the runtime, one call, released, the library unloaded.
void CreateCallRelease() {
  IDispatch* object = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_Orthavel, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             reinterpret_cast<void**>(&object)),
            S_OK);
  ASSERT_NE(DispIdOf(object, L"CheckSpelling"), DISPID_UNKNOWN);
  object->Release();
  CoFreeUnusedLibrariesEx(0, 0);
}

class UnloadTest : public ComTest {};

TEST_F(UnloadTest, CreateReleaseCyclesKeepEveryTlsSlot) {
  CreateCallRelease();  // the runtime's own first-use allocations happen here
  ASSERT_EQ(GetModuleHandleW(L"Lexivox.dll"), nullptr) << "the library was not unloaded";
  const int before = FreeTlsSlots();
  constexpr int kCycles = 12000;
  for (int i = 1; i <= kCycles; ++i) {
    CreateCallRelease();
    if (HasFatalFailure()) return;
    if (i % 1000 == 0) {
      ASSERT_EQ(FreeTlsSlots(), before) << "after " << i << " cycles";
    }
  }
  EXPECT_EQ(GetModuleHandleW(L"Lexivox.dll"), nullptr);
}

}  // namespace
}  // namespace vb
