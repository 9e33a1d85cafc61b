// The one boundary: what a body's result or its exception becomes, and how the outcome a caller
// passes decides the answer to a failure.
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "boundary.h"
#include "com_test.h"
#include "status.h"

namespace vb {
namespace {

// A failure type of a caller's own, which only its outcome knows.
struct OwnError {
  HRESULT code;
};

TEST(Boundary, ABodyThatReturnsAnswersItselfAndOneThatRaisesIsHandedToTheOutcome) {
  const struct Case {
    const char* what;
    std::function<HRESULT()> body;  // null: the body returns nothing and raises nothing
    bool outcome_called;
    HRESULT code;         // what the outcome is given
    const char* message;  // null: no message
    HRESULT answer;
  } cases[] = {
      {"returns nothing", nullptr, false, 0, nullptr, S_OK},
      {"returns S_FALSE", [] { return S_FALSE; }, false, 0, nullptr, S_FALSE},
      {"returns a failure", [] { return E_FAIL; }, false, 0, nullptr, E_FAIL},
      {"raises a Failure", []() -> HRESULT { throw Failure(Status(code::kAccessDenied)); }, true,
       E_UNEXPECTED, "File access denied", 0x0BAD},
      {"raises bad_alloc", []() -> HRESULT { throw std::bad_alloc(); }, true, E_OUTOFMEMORY,
       "Out of memory", 0x0BAD},
      {"raises another std::exception", []() -> HRESULT { throw std::runtime_error("ran out"); },
       true, E_UNEXPECTED, "ran out", 0x0BAD},
      {"raises an int", []() -> HRESULT { throw 42; }, true, E_UNEXPECTED, nullptr, 0x0BAD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool called = false;
    Caught seen{S_OK, nullptr};
    std::string message;
    auto outcome = [&](const Caught& caught) {
      called = true;
      seen = caught;
      if (caught.message) message = caught.message;
      return static_cast<HRESULT>(0x0BAD);
    };
    const HRESULT answer = c.body ? Guarded(c.body, outcome) : Guarded([] {}, outcome);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(called, c.outcome_called);
    if (!c.outcome_called) continue;
    EXPECT_EQ(seen.code, c.code);
    EXPECT_EQ(seen.message == nullptr, c.message == nullptr);
    if (c.message) {
      EXPECT_EQ(message, c.message);
    }
  }
}

TEST(Boundary, TheOutcomesACallerPasses) {
  const auto raise = [](auto failure) { return [failure]() -> HRESULT { throw failure; }; };
  const struct Case {
    const char* what;
    HRESULT answer;
    HRESULT expected;
  } cases[] = {
      {"the caught code for exhausted memory", Guarded(raise(std::bad_alloc()), &CaughtCode),
       E_OUTOFMEMORY},
      {"the caught code for a Failure", Guarded(raise(Failure("x")), &CaughtCode), E_UNEXPECTED},
      {"a fixed answer", Guarded(raise(std::bad_alloc()), Answer{E_FAIL}), E_FAIL},
      {"a fixed answer to a type the boundary does not know", Guarded(raise(7), Answer{E_FAIL}),
       E_FAIL},
      {"an outcome that reads a type of its own",
       Guarded(raise(OwnError{DISP_E_EXCEPTION}),
               [](const Caught&) -> HRESULT {
                 try {
                   throw;
                 } catch (const OwnError& own) {
                   return own.code;
                 }
               }),
       DISP_E_EXCEPTION},
      {"an outcome that raises",
       Guarded(raise(Failure("x")), [](const Caught&) -> HRESULT { throw std::bad_alloc(); }),
       E_UNEXPECTED},
  };
  for (const Case& c : cases) EXPECT_EQ(c.answer, c.expected) << c.what;
}

}  // namespace
}  // namespace vb
