// The one boundary between C++ and a caller that only understands an HRESULT: every noexcept
// COM method and every export of the server library whose body may raise, and every handler of
// the self-check window, runs that body through Guarded. What differs between them is only what
// a failure answers, and that is what each caller passes in.
#pragma once

#include <exception>
#include <new>
#include <type_traits>
#include <utility>

#include "automation.h"

namespace vb {

// What the body raised, as far as the boundary can tell: E_OUTOFMEMORY with the message
// "Out of memory" for exhausted memory; E_UNEXPECTED with what() for any other std::exception
// (a vb::Failure among them); E_UNEXPECTED without a message (null) for anything else.
struct Caught {
  HRESULT code;
  const char* message;
};

// Runs body() and returns its HRESULT, or S_OK when it returns nothing. When it raises,
// returns failed(caught) for what it raised. `failed` is called inside the handler, so a
// caller that knows a type of exception of its own can read it with `throw;` there; should
// `failed` itself raise, the answer is E_UNEXPECTED.
template <class Body, class Failed>
HRESULT Guarded(Body&& body, Failed&& failed) noexcept;

// The outcome that answers what the boundary caught: E_OUTOFMEMORY or E_UNEXPECTED.
inline HRESULT CaughtCode(const Caught& caught) noexcept { return caught.code; }

// The outcome that answers `code` whatever was caught.
struct Answer {
  HRESULT code;
  HRESULT operator()(const Caught&) const noexcept { return code; }
};

namespace boundary_detail {

// Reads the exception being handled. Called only inside a handler.
inline Caught CaughtNow() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return {E_OUTOFMEMORY, "Out of memory"};
  } catch (const std::exception& failure) {
    return {E_UNEXPECTED, failure.what()};
  } catch (...) {
    return {E_UNEXPECTED, nullptr};
  }
}

}  // namespace boundary_detail

template <class Body, class Failed>
HRESULT Guarded(Body&& body, Failed&& failed) noexcept {
  try {
    if constexpr (std::is_void_v<decltype(std::forward<Body>(body)())>) {
      std::forward<Body>(body)();
      return S_OK;
    } else {
      return std::forward<Body>(body)();
    }
  } catch (...) {
    try {
      return std::forward<Failed>(failed)(boundary_detail::CaughtNow());
    } catch (...) {
      return E_UNEXPECTED;
    }
  }
}

}  // namespace vb
