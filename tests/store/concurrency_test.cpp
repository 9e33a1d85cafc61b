// Updaters of one list that run at the same time, in threads and in processes: every change
// arrives, and a reader meanwhile always sees a whole list in byte order.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "env.h"
#include "scratch.h"
#include "wordlist.h"

namespace vb::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Numbered(const std::string& prefix, int count) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back(prefix + std::to_string(i));
  return words;
}

std::vector<std::string> Sorted(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  return words;
}

TEST(StoreConcurrency, ThreadsInsertingAndRemovingLoseNothing) {
  ScratchDir dir;
  const std::string list = dir.Path("list.dic");
  const std::vector<std::string> doomed = Numbered("r", 60);
  WriteList(list, Sorted(doomed));
  std::vector<std::thread> threads;
  for (const char* prefix : {"a", "b", "c"}) {
    threads.emplace_back([&, prefix] {
      for (const std::string& word : Numbered(prefix, 60)) EXPECT_TRUE(InsertWord(word, list));
    });
  }
  threads.emplace_back([&] {
    for (const std::string& word : doomed) EXPECT_TRUE(RemoveWord(word, list, false));
  });
  for (std::thread& thread : threads) thread.join();
  std::vector<std::string> expected;
  for (const char* prefix : {"a", "b", "c"}) {
    std::vector<std::string> words = Numbered(prefix, 60);
    expected.insert(expected.end(), words.begin(), words.end());
  }
  EXPECT_EQ(ReadList(list), Sorted(expected));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"list.dic"});
}

std::string Command(const std::string& list, const std::string& go, const std::string& prefix,
                    int count) {
  return fs::path(VB_STORE_ADDER).make_preferred().string() + " " + list + " " + go + " " + prefix +
         " " + std::to_string(count);
}

TEST(StoreConcurrency, ProcessesAddingToOneListLoseNothing) {
  ScratchDir dir;
  // The list is missing at first, so both processes may try to create it.
  const std::string list = dir.Path("list.dic"), go = dir.Path("go");
  constexpr int kCount = 150;
  std::vector<int> exit_codes(2, -1);
  std::vector<std::thread> children;
  const char* prefixes[] = {"p", "q"};
  for (int i = 0; i < 2; ++i) {
    children.emplace_back(
        [&, i] { exit_codes[i] = std::system(Command(list, go, prefixes[i], kCount).c_str()); });
  }
  WriteBytes(go, "");
  // Meanwhile every look at the list shows a whole list in byte order that only grows.
  std::atomic<bool> done{false};
  std::thread reader([&] {
    size_t seen = 0;
    while (!done) {
      // Read as the store's readers do, sharing the file with its updaters.
      std::unique_ptr<File> file;
      if (!Env::Default().OpenExisting(list, Access::kRead, &file).ok()) continue;
      int64_t size = 0;
      ASSERT_TRUE(file->Size(&size).ok());
      std::string bytes(static_cast<size_t>(size), '\0');
      size_t got = 0;
      ASSERT_TRUE(file->ReadAt(0, bytes.data(), bytes.size(), &got).ok());
      ASSERT_EQ(got, bytes.size());
      std::vector<std::string> words;
      for (size_t at = 0; at + 25 <= bytes.size(); at += 25)
        words.push_back(bytes.substr(at + 1, static_cast<unsigned char>(bytes[at])));
      EXPECT_TRUE(IsByteOrdered(words));
      EXPECT_GE(words.size(), seen);
      seen = std::max(seen, words.size());
    }
  });
  for (std::thread& child : children) child.join();
  done = true;
  reader.join();
  EXPECT_EQ(exit_codes, (std::vector<int>{0, 0}));
  std::vector<std::string> expected = Numbered("p", kCount);
  std::vector<std::string> q = Numbered("q", kCount);
  expected.insert(expected.end(), q.begin(), q.end());
  EXPECT_EQ(ReadList(list), Sorted(expected));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"go", "list.dic"}));
}

}  // namespace
}  // namespace vb::test
