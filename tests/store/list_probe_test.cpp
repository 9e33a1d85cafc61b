// The cheap look at a file before it is trusted as a list: what it refuses, what it lets pass,
// and that it costs a handful of reads whatever the list's length.
#include "list_probe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fault_env.h"
#include "scratch.h"

namespace vb::test {
namespace {

std::string Swapped(std::string bytes, size_t a, size_t b) {
  for (size_t k = 0; k < 25; ++k) std::swap(bytes[a * 25 + k], bytes[b * 25 + k]);
  return bytes;
}

TEST(ProbeList, RefusesWhatCannotBeAListAndPassesWhatCan) {
  const std::string numbers = RecordBytes(NumberWords(1, 1000));
  std::string padded = RecordBytes({"a", "b", "c"});
  padded[1 + 1 + 5] = 'x';  // a byte after the word: readers ignore it
  std::string long_last = numbers;
  long_last[999 * 25] = 30;
  const std::string text = "Заметки на полях.\nКупить молоко.\n";  // UTF-8
  std::string hunspell = "146270\nкот/ABC\nкошка/DE\n";
  hunspell.resize(75, 'x');
  const struct {
    const char* what;
    std::string bytes;
    std::string fault;
  } cases[] = {
      {"an empty file", "", ""},
      {"one word", RecordBytes({"кот"}), ""},
      {"a thousand words", numbers, ""},
      {"a byte after a word not zero", padded, ""},
      {"a text", text, "size " + std::to_string(text.size()) + " bytes is not a multiple of 25"},
      {"a text of whole records", text.substr(0, 50), "record 1: length byte 208 is over 24"},
      {"a Hunspell dictionary", hunspell, "record 1: length byte 49 is over 24"},
      {"an incomplete last record",
       numbers + "\x03"
                 "ab",
       "size 25003 bytes is not a multiple of 25"},
      {"a long last record", long_last, "record 1000: length byte 30 is over 24"},
      {"the last record first", Swapped(numbers, 0, 999),
       "record 143 does not sort after record 1"},
      {"two words out of order", RecordBytes({"b", "a"}), "record 2 does not sort after record 1"},
      {"a repeated word", RecordBytes({"a", "a"}), ""},  // in order; `verify` tells repeats
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.Path("list.dic");
    WriteBytes(path, c.bytes);
    std::string fault = "unset";
    const Status s = ProbeList(Env::Default(), path, &fault);
    EXPECT_TRUE(s.ok()) << c.what << ": " << s.code();
    EXPECT_EQ(fault, c.fault) << c.what;
  }
}

TEST(ProbeList, ReadsAHandfulOfRecordsWhateverTheListsLength) {
  ScratchDir dir;
  const std::string path = dir.Path("big.dic");
  WriteList(path, NumberWords(1, 200000));
  FaultEnv env(Env::Default());
  std::string fault;
  ASSERT_TRUE(ProbeList(env, path, &fault).ok());
  EXPECT_EQ(fault, "");
  EXPECT_EQ(env.Count("OpenExisting"), 1);
  EXPECT_EQ(env.Count("Size"), 1);
  EXPECT_EQ(env.Count("ReadAt"), kProbedRecords);
  EXPECT_EQ(env.BytesRead(), kProbedRecords * 25);
  EXPECT_EQ(env.Count("Close"), 1);
  // The first and the last record among them.
  std::vector<int64_t> offsets;
  for (const FaultEnv::Call& call : env.calls())
    if (call.op == "ReadAt") offsets.push_back(call.offset);
  EXPECT_EQ(offsets.front(), 0);
  EXPECT_EQ(offsets.back(), (200000 - 1) * 25);
}

TEST(ProbeList, GivesTheFailedStepsCode) {
  ScratchDir dir;
  std::string fault;
  EXPECT_EQ(ProbeList(Env::Default(), dir.Path("missing.dic"), &fault).code(), code::kFileNotFound);
  std::filesystem::create_directory(dir.Path("folder"));
  EXPECT_EQ(ProbeList(Env::Default(), dir.Path("folder"), &fault).code(), code::kAccessDenied);
  const std::string path = dir.Path("list.dic");
  WriteList(path, NumberWords(1, 100));
  FaultEnv env(Env::Default());
  for (long n = 2; n <= 4; ++n) {  // Size, the first read, the second read
    env.Reset();
    env.FailAt(n, code::kSharingViolation);
    EXPECT_EQ(ProbeList(env, path, &fault).code(), code::kSharingViolation) << n;
    EXPECT_EQ(fault, "") << n;
    EXPECT_TRUE(env.fired()) << n;
  }
}

}  // namespace
}  // namespace vb::test
