// Shared parts of the dispatch fuzzer's program: its options, the object under test loaded
// from the built Lexivox.dll, and the guard that reports a crash or a hang of one call.
#pragma once

#include <oaidl.h>

#include <cstdint>
#include <string>

#include "com_support.h"
#include "lexivox_library.h"
#include "verbarium_tlb.h"

namespace vb::test {

// From the command line: --seed=<n> --calls=<n> --first=<n> --hang-seconds=<n>
// --verbose (print every call and its outcome) --malformed=<case> (run one case of the
// malformed-call table and exit).
struct Options {
  uint64_t seed = 20261222;
  uint64_t calls = 2000;
  uint64_t first = 0;  // the number of the first call; a call is replayed by its number alone
  unsigned hang_seconds = 60;
  bool verbose = false;
  int malformed = -1;
};
Options& options();

// Lexivox.dll, loaded from the build, and one object of the class `clsid` made by its class
// factory.
class Server {
 public:
  explicit Server(REFCLSID clsid = CLSID_Orthavel);
  bool ok() const { return static_cast<bool>(object_); }
  IDispatch* dispatch() { return object_.get(); }
  IOrthavel* early() { return early_.get(); }

 private:
  LexivoxLibrary library_;
  ComPtr<IDispatch> object_;
  ComPtr<IOrthavel> early_;
};

// While one call runs: an unhandled fault or a call that outlasts options().hang_seconds
// prints `what` and ends the process (exit code: the fault's code, or 3 for a hang).
class CallGuard {
 public:
  explicit CallGuard(const std::string& what);
  ~CallGuard();
};

}  // namespace vb::test
