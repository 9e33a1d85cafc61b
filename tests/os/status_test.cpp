// The messages of the store's and Env's failures, and the failure that carries them.
#include "status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb::test {
namespace {

TEST(Status, EveryCodeHasItsMessage) {
  const struct {
    int code;
    const char* message;
  } cases[] = {
      {code::kFileNotFound, "File not found"},
      {code::kPathNotFound, "Invalid filename"},
      {code::kTooManyOpenFiles, "Too many open files"},
      {code::kAccessDenied, "File access denied"},
      {code::kSharingViolation, "I/O error 32"},
      {code::kReadBeyondEnd, "Read beyond end of file"},
      {code::kShortWrite, "Disk full"},
      {code::kFileNotOpen, "I/O error 103"},
      {code::kInvalidNumeric, "Invalid numeric input"},
      {code::kDiskFull, "I/O error 112"},
      {4711, "I/O error 4711"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const Status status(c.code);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.Message(), c.message);
    const Failure failure(status);
    EXPECT_EQ(failure.status().code(), c.code);
    EXPECT_STREQ(failure.what(), c.message);
  }
}

TEST(Status, AFailureNeverCarriesSuccess) {
  EXPECT_TRUE(Status::OK().ok());
  const Failure from_ok(Status::OK());
  EXPECT_EQ(from_ok.status().code(), code::kGeneralFailure);
  EXPECT_STREQ(from_ok.what(), "I/O error 31");
  const Failure from_text(std::string("Invalid pointer to the result"));
  EXPECT_EQ(from_text.status().code(), code::kGeneralFailure);
  EXPECT_STREQ(from_text.what(), "Invalid pointer to the result");
  try {
    ThrowIfFailed(Status(code::kShortWrite));
    ADD_FAILURE() << "Check let a failure through";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.status().code(), code::kShortWrite);
  }
  ThrowIfFailed(Status::OK());
}

}  // namespace
}  // namespace vb::test
