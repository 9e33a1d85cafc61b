#include "list_fingerprint.h"

#include "record.h"

namespace vb {
namespace {

// The final mix of a 64-bit hash: every bit of the input moves about half of the output's, so
// that the sum over the blocks does not cancel a change out.
std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9u;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBu;
  return x ^ (x >> 31);
}

}  // namespace

std::uint64_t BlockFingerprint::Value() const {
  alignas(16) std::uint64_t lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sum_);
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes + 2), sums_);
  return Mix(lanes[0] ^ Mix(lanes[1] ^ Mix(lanes[2] ^ Mix(lanes[3] ^ count_))));
}

std::uint64_t FingerprintOf(const char* records, size_t count) {
  BlockFingerprint print;
  for (size_t r = 0; r < count; ++r) print.Add(records + r * kRecordSize);
  return print.Value();
}

}  // namespace vb
