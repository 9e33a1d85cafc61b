// The dispatch fuzzer's program: options, the object under test, the crash and hang guard.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "dispatch_fuzz.h"
#include "verbarium_tlb.h"

namespace vb::test {

int RunMalformedCase(int number);  // dispatch_malformed_test.cpp

Options& options() {
  static Options o;
  return o;
}

Server::Server(REFCLSID clsid) {
  if (!library_.loaded()) return;
  ComPtr<IClassFactory> factory;
  if (FAILED(library_.get_class_object(clsid, IID_IClassFactory, factory.put_void()))) return;
  if (FAILED(factory->CreateInstance(nullptr, IID_IOrthavel, early_.put_void()))) return;
  object_ = early_.try_query<IDispatch>();
}

namespace {

// The call in progress, seen by the fault filter and the watchdog.
std::mutex current_mutex;
std::string current;
std::atomic<uint64_t> started_at{0};  // GetTickCount64 when the call began, 0 between calls

void Report(const char* kind, unsigned long code) {
  std::lock_guard<std::mutex> lock(current_mutex);
  std::fprintf(stderr, "\n%s 0x%08lx during: %s\nseed %llu; replay with --seed=%llu\n", kind, code,
               current.c_str(), static_cast<unsigned long long>(options().seed),
               static_cast<unsigned long long>(options().seed));
  std::fflush(stderr);
}

LONG WINAPI OnFault(EXCEPTION_POINTERS* info) {
  Report("FAULT", info->ExceptionRecord->ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;  // no debugger: the process ends with the fault's code
}

void Watch() {
  for (;;) {
    Sleep(250);
    const uint64_t since = started_at.load();
    if (since && GetTickCount64() - since > options().hang_seconds * 1000ull) {
      Report("HANG (seconds)", options().hang_seconds);
      TerminateProcess(GetCurrentProcess(), 3);
    }
  }
}

}  // namespace

CallGuard::CallGuard(const std::string& what) {
  static std::once_flag once;
  std::call_once(once, [] {
    SetUnhandledExceptionFilter(OnFault);
    std::thread(Watch).detach();
  });
  {
    std::lock_guard<std::mutex> lock(current_mutex);
    current = what;
  }
  started_at = GetTickCount64();
}

CallGuard::~CallGuard() { started_at = 0; }

}  // namespace vb::test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  vb::test::Options& o = vb::test::options();
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      const size_t n = std::strlen(name);
      return std::strncmp(arg, name, n) == 0 ? arg + n : nullptr;
    };
    if (const char* v = value("--seed="))
      o.seed = std::strtoull(v, nullptr, 10);
    else if (const char* v = value("--calls="))
      o.calls = std::strtoull(v, nullptr, 10);
    else if (const char* v = value("--first="))
      o.first = std::strtoull(v, nullptr, 10);
    else if (const char* v = value("--hang-seconds="))
      o.hang_seconds = std::atoi(v);
    else if (const char* v = value("--malformed="))
      o.malformed = std::atoi(v);
    else if (std::strcmp(arg, "--verbose") == 0)
      o.verbose = true;
    else {
      std::fprintf(stderr, "unknown argument %s\n", arg);
      return 2;
    }
  }
  if (o.malformed >= 0) return vb::test::RunMalformedCase(o.malformed);
  return RUN_ALL_TESTS();
}
