// The check of a raised Failure, shared by the OS layer's and the store's suites.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "status.h"

namespace vb::test {

// Runs `call` and checks that it raises Failure with `code` and the message `message`.
inline void ExpectFailure(const std::function<void()>& call, int code, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no failure raised; expected code " << code;
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.status().code(), code);
    EXPECT_EQ(std::string(failure.what()), message);
  }
}

}  // namespace vb::test
