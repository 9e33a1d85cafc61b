// What a merge holds in memory, counted by this program's own operator new: a source in byte
// order streams through fixed buffers whatever its length; only a source out of order is held
// whole, and finding that out late in the source leaves no temporary file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "scratch.h"
#include "wordlist.h"

namespace {

// Bytes allocated through operator new and not yet freed, and the most of them since Reset.
std::atomic<long long> g_live{0}, g_peak{0};

constexpr size_t kHeader = alignof(std::max_align_t);

void* Allocate(size_t n) {
  void* block = std::malloc(n + kHeader);
  if (!block) throw std::bad_alloc();
  *static_cast<size_t*>(block) = n;
  const long long live = g_live += static_cast<long long>(n);
  for (long long peak = g_peak; live > peak && !g_peak.compare_exchange_weak(peak, live);) {
  }
  return static_cast<char*>(block) + kHeader;
}

void Free(void* p) {
  if (!p) return;
  void* block = static_cast<char*>(p) - kHeader;
  g_live -= static_cast<long long>(*static_cast<size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }

namespace vb::test {
namespace {

// The most bytes held at once during `call`, beyond what was held before it.
template <class Call>
long long PeakGrowth(Call call) {
  const long long before = g_live;
  g_peak = before;
  call();
  return g_peak - before;
}

// Sources of 3,000 to 300,000 records, in byte order, with equal neighbours: the merge holds
// the same few blocks for every one of them.
TEST(MergeMemory, ASourceInByteOrderStreams) {
  ScratchDir dir;
  const std::string main = dir.Path("main.dic"), custom = dir.Path("custom.dic");
  std::vector<long long> peaks;
  for (int count : {3000, 30000, 300000}) {
    SCOPED_TRACE(count);
    std::vector<std::string> source = NumberWords(1, count);
    source.insert(source.begin() + count / 2, source[count / 2]);
    WriteList(main, NumberWords(count / 2, count / 2 + 5000));
    WriteList(custom, source);
    peaks.push_back(PeakGrowth([&] { EXPECT_TRUE(MergeWordList(main, custom)); }));
    EXPECT_EQ(ReadList(main).size(), static_cast<size_t>(std::max(count, count / 2 + 5000)));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"main.dic"});
    EXPECT_LT(peaks.back(), 512 * 1024);
  }
  EXPECT_LE(peaks.back(), peaks.front() + 1024);  // a longer path or so, no more
}

// The last record of the source breaks the order: the merge starts again from memory, and its
// peak grows with the source; the list comes out as from a sorted source.
TEST(MergeMemory, OnlyASourceOutOfOrderIsHeldWhole) {
  ScratchDir dir;
  const std::string main = dir.Path("main.dic"), custom = dir.Path("custom.dic");
  std::vector<std::string> source = NumberWords(1, 100000);
  source.push_back("0");
  WriteList(main, {"a", "b"});
  WriteList(custom, source);
  const long long peak = PeakGrowth([&] { EXPECT_TRUE(MergeWordList(main, custom)); });
  EXPECT_GT(peak, static_cast<long long>(source.size() * sizeof(std::string)));
  std::sort(source.begin(), source.end());
  source.push_back("a");
  source.push_back("b");
  EXPECT_EQ(ReadList(main), source);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"main.dic"});
}

}  // namespace
}  // namespace vb::test
