// Many writer processes on one list, and reader processes during writers: every change
// arrives once, and a word that the list holds throughout is always found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "stress_util.h"
#include "wordlist.h"

namespace vb::test {
namespace {

using Words = std::vector<std::string>;

Words Numbered(const std::string& prefix, int count) {
  Words words;
  for (int i = 0; i < count; ++i) words.push_back(prefix + std::to_string(i));
  return words;
}

void Append(Words* to, const Words& words) { to->insert(to->end(), words.begin(), words.end()); }

Words Sorted(Words words) {
  std::sort(words.begin(), words.end());
  return words;
}

// Eight adders, two removers of words the list held at first, and a merger that merges a
// second list into it again and again while another writer adds to that second list.
TEST(WritersSuite, EveryChangeOfManyWritersArrivesOnce) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic"), source = dir.Path("source.dic");
  const std::string stop = dir.Path("stop");
  const int count = Count(200, 25);
  Words doomed = Numbered("ra", count), doomed_b = Numbered("rb", count);
  Append(&doomed, doomed_b);
  WriteList(list, Sorted(doomed));
  std::vector<std::unique_ptr<Waiting>> writers;
  Words expected;
  for (int i = 0; i < 8; ++i) {
    const std::string prefix = "a" + std::to_string(i) + "-";
    writers.push_back(std::make_unique<Waiting>(
        dir, "go" + std::to_string(i),
        std::vector<std::string>{"add", list, prefix, std::to_string(count)}));
    Append(&expected, Numbered(prefix, count));
  }
  for (const char* prefix : {"ra", "rb"})
    writers.push_back(std::make_unique<Waiting>(
        dir, std::string("go-") + prefix,
        std::vector<std::string>{"drop", list, prefix, std::to_string(count)}));
  writers.push_back(std::make_unique<Waiting>(
      dir, "go-s", std::vector<std::string>{"add", source, "s-", std::to_string(count)}));
  Append(&expected, Numbered("s-", count));
  Waiting merger(dir, "go-m", {"merges", list, source, stop});
  for (auto& writer : writers) writer->Go();
  merger.Go();
  int failed = 0;
  for (auto& writer : writers) failed += writer->process().Wait() != 0;
  WriteBytes(stop, "");
  failed += merger.process().Wait() != 0;
  EXPECT_EQ(failed, 0);
  const Words words = ReadList(list);
  const int present = static_cast<int>(words.size());
  EXPECT_TRUE(IsByteOrdered(words));
  // Compared as counts, with the first few words that are wrong.
  const Words want = Sorted(expected);
  Words lost, extra;
  std::set_difference(want.begin(), want.end(), words.begin(), words.end(),
                      std::back_inserter(lost));
  std::set_difference(words.begin(), words.end(), want.begin(), want.end(),
                      std::back_inserter(extra));
  lost.resize(std::min<size_t>(lost.size(), 5));
  extra.resize(std::min<size_t>(extra.size(), 5));
  EXPECT_EQ(words.size(), want.size());
  EXPECT_EQ(lost, Words{}) << "words lost (the first few)";
  EXPECT_EQ(extra, Words{}) << "words present too often or never added (the first few)";
  EXPECT_FALSE(fs::exists(source));
  const int temp_files = TempFiles(dir.path());
  EXPECT_EQ(temp_files, 0);
  std::printf(
      "writers suite: 8 adders x %d words, 2 removers x %d words, 1 adder of %d words to a "
      "source merged meanwhile: %d writers failed; the list holds %d words of %zu expected, "
      "%s; %d temporary files left\n",
      count, count, count, failed, present, expected.size(),
      IsByteOrdered(words) ? "in byte order" : "OUT OF ORDER", temp_files);
}

TEST(ReadersSuite, AWordPresentThroughoutIsAlwaysFound) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic"), stop = dir.Path("stop");
  const int count = Count(200, 30), readers = 3;
  Words start = Numbered("b", count);
  start.push_back("m-present");
  WriteList(list, Sorted(start));
  std::vector<std::unique_ptr<Waiting>> writers;
  for (int i = 0; i < 3; ++i)
    writers.push_back(std::make_unique<Waiting>(
        dir, "go" + std::to_string(i),
        std::vector<std::string>{"add", list, "a" + std::to_string(i) + "-",
                                 std::to_string(count)}));
  writers.push_back(std::make_unique<Waiting>(
      dir, "go-r", std::vector<std::string>{"drop", list, "b", std::to_string(count)}));
  std::vector<std::unique_ptr<Waiting>> lookers;
  for (int i = 0; i < readers; ++i)
    lookers.push_back(
        std::make_unique<Waiting>(dir, "go-l" + std::to_string(i),
                                  std::vector<std::string>{"read", list, "m-present", stop,
                                                           dir.Path("seen" + std::to_string(i))}));
  for (auto& looker : lookers) looker->Go();
  for (auto& writer : writers) writer->Go();
  int failed = 0;
  for (auto& writer : writers) failed += writer->process().Wait() != 0;
  WriteBytes(stop, "");
  long long lookups = 0, misses = 0;
  for (int i = 0; i < readers; ++i) {
    EXPECT_EQ(lookers[i]->process().Wait(), 0);
    long long n = 0, m = 0;
    std::ifstream(dir.Path("seen" + std::to_string(i))) >> n >> m;
    lookups += n;
    misses += m;
  }
  EXPECT_EQ(failed, 0);
  EXPECT_GT(lookups, 0);
  EXPECT_EQ(misses, 0) << "a reader did not find a word the list held throughout";
  EXPECT_EQ(ReadList(list).size(), 3u * count + 1);
  std::printf(
      "readers suite: %d reader processes during 3 adders and 1 remover of %d words each: "
      "%lld look-ups, %lld false; %d writers failed\n",
      readers, count, lookups, misses, failed);
}

}  // namespace
}  // namespace vb::test
