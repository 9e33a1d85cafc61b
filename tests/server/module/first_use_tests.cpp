// Lexivox.dll loaded and first used: loading runs nothing but recording the module (its type
// library is loaded on the first request, where the loader lock is not held), many threads
// may load it and make its first request at once, and a library whose type library cannot be
// loaded still loads and answers that request with the type library's error.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "com_test.h"
#include "lexivox_library.h"
#include "verbarium_tlb.h"

namespace vb {
namespace {

// The variable that makes the race below run in this process: set for the child process that
// the test starts, so that the library's first use there is the first since the process began.
constexpr wchar_t kChildVariable[] = L"VB_FIRST_USE_CHILD";
constexpr int kThreads = 16;

// One thread of the race, once `go` is set: loads the library, gets both classes' factories,
// makes an object of each and looks a member up through its type information. S_OK, or the
// first failure.
HRESULT LoadAndUse(HANDLE go, std::atomic<int>* waiting) {
  const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  --*waiting;
  WaitForSingleObject(go, INFINITE);
  HRESULT hr = S_OK;
  {
    LexivoxLibrary library;
    if (!library.loaded()) hr = HRESULT_FROM_WIN32(GetLastError());
    for (const CLSID* clsid : {&CLSID_Orthavel, &CLSID_Orthavel2}) {
      if (FAILED(hr)) break;
      ComPtr<IClassFactory> factory;
      hr = library.get_class_object(*clsid, IID_IClassFactory, factory.put_void());
      if (FAILED(hr)) break;
      ComPtr<IDispatch> object;
      hr = factory->CreateInstance(nullptr, IID_IDispatch, object.put_void());
      if (SUCCEEDED(hr) && DispIdOf(object.get(), L"CheckSpelling") != 5) hr = E_FAIL;
    }
  }
  if (SUCCEEDED(apartment)) CoUninitialize();
  return hr;
}

// Starts this test program again for the test `name` alone, in the child's part of it; its
// exit code (0: the test passed there).
DWORD RunChild(const char* name) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=";
  for (const char* c = name; *c; ++c) command += static_cast<wchar_t>(*c);
  SetEnvironmentVariableW(kChildVariable, L"1");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      nullptr, &startup, &process);
  SetEnvironmentVariableW(kChildVariable, nullptr);
  if (!started) return 0x100;
  DWORD code = 0x101;
  if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &code);
  else
    TerminateProcess(process.hProcess, code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

TEST(FirstUse, ManyThreadsLoadTheLibraryAndUseItAtOnce) {
  if (!GetEnvironmentVariableW(kChildVariable, nullptr, 0)) {
    EXPECT_EQ(RunChild("FirstUse.ManyThreadsLoadTheLibraryAndUseItAtOnce"), 0u)
        << "the race failed in the child process (its output is above)";
    return;
  }
  ASSERT_EQ(GetModuleHandleW(L"Lexivox.dll"), nullptr) << "not a fresh process";
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(go, nullptr);
  std::atomic<int> waiting{kThreads};
  std::vector<HRESULT> results(kThreads, E_PENDING);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] { results[i] = LoadAndUse(go, &waiting); });
  while (waiting > 0) Sleep(1);
  SetEvent(go);
  for (std::thread& thread : threads) thread.join();
  CloseHandle(go);
  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(results[i], S_OK) << "thread " << i;
  EXPECT_EQ(GetModuleHandleW(L"Lexivox.dll"), nullptr) << "the last FreeLibrary unloads";
}

class FirstUseTest : public ComTest {};

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR languages) {
  reinterpret_cast<std::vector<WORD>*>(languages)->push_back(language);
  return TRUE;
}

// A copy of the library whose type library is spoilt: it loads, and every request that needs the
// type library fails, each time again, with what LoadTypeLib answers for that file (the
// registration calls with their one failure code); nothing keeps it loaded.
TEST_F(FirstUseTest, ALibraryWhoseTypeLibraryCannotLoadLoadsAndFailsOnFirstUse) {
  wchar_t folder[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
  const std::wstring copy = std::wstring(folder) + L"vb-spoilt-typelib-" +
                            std::to_wstring(GetCurrentProcessId()) + L".dll";
  ASSERT_TRUE(CopyFileW(LexivoxPath().c_str(), copy.c_str(), FALSE));
  // The type library resource, in whatever language it was given, holds bytes of no type
  // library.
  std::vector<WORD> languages;
  {
    HMODULE data = LoadLibraryExW(copy.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(data, nullptr);
    EnumResourceLanguagesW(data, L"TYPELIB", MAKEINTRESOURCEW(1), &AddLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    FreeLibrary(data);
  }
  ASSERT_FALSE(languages.empty());
  HANDLE update = BeginUpdateResourceW(copy.c_str(), FALSE);
  ASSERT_NE(update, nullptr);
  char junk[] = "no type library";
  for (WORD language : languages)
    ASSERT_TRUE(
        UpdateResourceW(update, L"TYPELIB", MAKEINTRESOURCEW(1), language, junk, sizeof junk));
  ASSERT_TRUE(EndUpdateResourceW(update, FALSE));
  HRESULT expected = S_OK;
  {
    ComPtr<ITypeLib> none;
    expected = LoadTypeLib(copy.c_str(), none.put());
  }
  ASSERT_TRUE(FAILED(expected)) << "the copy still has a type library";
  {
    LexivoxLibrary library(copy);
    ASSERT_TRUE(library.loaded()) << "loading the library needs its type library";
    for (int call = 1; call <= 2; ++call) {
      SCOPED_TRACE(call);
      void* out = reinterpret_cast<void*>(1);
      EXPECT_EQ(library.get_class_object(CLSID_Orthavel, IID_IClassFactory, &out), expected);
      EXPECT_EQ(out, nullptr);
      EXPECT_EQ(library.register_server(), E_FAIL);
      EXPECT_EQ(library.unregister_server(), E_FAIL);
      EXPECT_EQ(library.can_unload_now(), S_OK);
    }
  }
  EXPECT_TRUE(DeleteFileW(copy.c_str()));
}

}  // namespace
}  // namespace vb
