// A host that loads and unloads the registered server again and again, with a call that
// answers and one that fails (a C++ failure inside the library) in every round: the library
// goes as DllCanUnloadNow allows, the host's private bytes stay where they were, and every load
// and unload gives back the thread-local storage slots it took (the rounds outnumber the
// host's 1,088 slots many times over).
#include <windows.h>
// after windows.h
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "com_test.h"
#include "verbarium_tlb.h"

namespace vb {
namespace {

constexpr wchar_t kLibrary[] = L"Lexivox.dll";

// The process's private bytes in KiB.
double PrivateKiB() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
  return counters.PagefileUsage / 1024.0;
}

// The number of thread-local storage slots the process can still allocate.
int FreeTlsSlots() {
  std::vector<DWORD> taken;
  for (DWORD slot; (slot = TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(slot);
  for (DWORD slot : taken) TlsFree(slot);
  return static_cast<int>(taken.size());
}

// One round: the object is made and called twice, the runtime is asked to free unused libraries
// while it lives (the library must stay) and after its release (it must go).
::testing::AssertionResult Round() {
  ComPtr<IOrthavel> object;
  HRESULT hr = CoCreateInstance(CLSID_Orthavel, nullptr, CLSCTX_INPROC_SERVER, IID_IOrthavel,
                                object.put_void());
  if (FAILED(hr)) return ::testing::AssertionFailure() << "CoCreateInstance " << hr;
  UniqueBstr word = Bstr(L"word"), list = Bstr(L"C:\\no such folder\\main.dic");
  VARIANT_BOOL found = VARIANT_TRUE;
  hr = object->CheckSpelling(word.get(), VARIANT_TRUE, VARIANT_FALSE, list.get(), nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             &found);
  if (hr != S_OK || found != VARIANT_FALSE)
    return ::testing::AssertionFailure() << "CheckSpelling " << hr;
  VARIANT_BOOL added = VARIANT_TRUE;
  hr = object->AddWordToCustDictionary(word.get(), list.get(), &added);
  if (hr != E_UNEXPECTED) return ::testing::AssertionFailure() << "AddWordToCustDictionary " << hr;
  CoFreeUnusedLibrariesEx(0, 0);
  if (!GetModuleHandleW(kLibrary))
    return ::testing::AssertionFailure() << "unloaded while an object lives";
  object.reset();
  CoFreeUnusedLibrariesEx(0, 0);
  if (GetModuleHandleW(kLibrary))
    return ::testing::AssertionFailure() << "still loaded with nothing alive";
  return ::testing::AssertionSuccess();
}

class UnloadTest : public ComTest {};

TEST_F(UnloadTest, LoadingAndUnloadingLeavesNothingBehind) {
  // The first rounds bring the runtime's own caches up to size.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(Round()) << "round " << i;
  constexpr int kRounds = 12000;
  const double before = PrivateKiB();
  const int free_slots = FreeTlsSlots();
  for (int i = 1; i <= kRounds; ++i) {
    ASSERT_TRUE(Round()) << "round " << i;
    if (i % 1000 == 0) {
      ASSERT_EQ(FreeTlsSlots(), free_slots) << "after " << i << " rounds";
    }
  }
  const double after = PrivateKiB();
  ASSERT_GT(before, 0);
  const double per_round = (after - before) / kRounds;
  RecordProperty("KiBPerRound", std::to_string(per_round));
  std::printf("%.3f KiB per round (%.0f KiB before, %.0f KiB after)\n", per_round, before, after);
  EXPECT_LE(per_round, 1.0) << before << " KiB before, " << after << " KiB after";
}

}  // namespace
}  // namespace vb
