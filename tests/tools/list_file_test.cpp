// The tool's whole-list reads and writes: the words as the list holds them, and each of their
// file steps failed in turn, which fails the whole read or write with that step's code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env.h"
#include "fault_env.h"
#include "scratch.h"
#include "status.h"
#include "textlist.h"

namespace vb::test {
namespace {

constexpr int kCode = code::kInvalidHandle;

class WholeList : public ::testing::Test {
 protected:
  // More than one block of records, so that reads and writes come in several calls.
  void SetUp() override {
    for (int i = 0; i < 3000; ++i) words_.push_back("word" + std::to_string(10000 + i));
    WriteList(path_, {"old"});
  }
  ScratchDir dir_;
  const std::string path_ = dir_.Path("list.dic");
  std::vector<std::string> words_;
  FaultEnv env_{Env::Default()};
};

TEST_F(WholeList, ReadGivesTheRecordsAndFailsWithEveryFailedStep) {
  WriteBytes(path_, RecordBytes(words_) +
                        "\x03"
                        "abc");  // an incomplete last record
  EXPECT_EQ(ReadWordList(path_, env_), words_);
  const std::vector<FaultEnv::Call> calls = env_.calls();
  EXPECT_GE(env_.Count("ReadAt"), 2);
  for (size_t n = 1; n <= calls.size(); ++n) {
    SCOPED_TRACE("call " + std::to_string(n) + ": " + calls[n - 1].op);
    env_.Reset();
    env_.FailAt(static_cast<long>(n), kCode);
    try {
      ReadWordList(path_, env_);
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.status().code(), kCode);
    }
  }
  try {
    ReadWordList(dir_.Path("missing.dic"), Env::Default());
    ADD_FAILURE() << "no failure for a missing list";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.status().code(), code::kFileNotFound);
  }
}

TEST_F(WholeList, WriteReplacesTheListOrFailsWithTheFailedStepAndLeavesIt) {
  WriteWordList(path_, words_, env_);
  EXPECT_EQ(ReadList(path_), words_);
  const std::vector<FaultEnv::Call> calls = env_.calls();
  const long writes = env_.Count("WriteAt");
  EXPECT_GE(writes, 2);
  long failed_writes = 0;
  for (size_t n = 1; n <= calls.size(); ++n) {
    const std::string op = calls[n - 1].op;
    SCOPED_TRACE("call " + std::to_string(n) + ": " + op);
    WriteList(path_, {"old"});
    env_.Reset();
    env_.FailAt(static_cast<long>(n), kCode);
    try {
      WriteWordList(path_, words_, env_);
      // Only a step the change can go ahead without (taking the folder's turn) may fail
      // without failing it; the temporary file and its writes may not.
      EXPECT_NE(op, "WriteAt");
      EXPECT_NE(op, "CreateTemp");
      EXPECT_EQ(ReadList(path_), words_);
    } catch (const Failure& failure) {
      ++failed_writes;
      EXPECT_EQ(failure.status().code(), kCode);
      EXPECT_EQ(ReadList(path_), std::vector<std::string>{"old"});
    }
    EXPECT_TRUE(env_.fired());
  }
  EXPECT_GE(failed_writes, writes + 1);  // every write and the temporary file's creation
}

}  // namespace
}  // namespace vb::test
