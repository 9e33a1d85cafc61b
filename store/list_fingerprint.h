// A list's fingerprint: what a file built beside a list records of it, so that a reader can tell
// whether the list is still the one the file was built from.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace vb {

// The fingerprint of one block of a list (the records kBlockRecords * b to
// kBlockRecords * (b + 1) - 1, or the list's last ones), taken record by record in their order.
// The fingerprint of a list is the sum (modulo 2^64) of those of its blocks, so that blocks read
// in any order add up to the same. It covers each record's length byte and its next 16 bytes,
// and their order inside the block: any change of a word's length or of its first 16 letters,
// any word added or taken away, changes it (but for a chance of 2^-64), and a change of a
// word's letters past the sixteenth alone does not.
class BlockFingerprint {
 public:
  // The next record: `length` its byte 0, `word` its bytes 1 to 16. A scan that loads them
  // for its own tests adds them from there.
  void Add(unsigned char length, __m128i word) {
    sum_ = _mm_add_epi64(sum_, word);
    sums_ = _mm_add_epi64(sums_, _mm_xor_si128(sum_, _mm_cvtsi32_si128(length)));
    ++count_;
  }
  void Add(const char* record) {
    Add(static_cast<unsigned char>(record[0]),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(record + 1)));
  }
  std::uint64_t Value() const;

 private:
  __m128i sum_ = _mm_setzero_si128();
  __m128i sums_ = _mm_setzero_si128();
  std::uint64_t count_ = 0;
};

// The fingerprint of the block of `count` records at `records`.
std::uint64_t FingerprintOf(const char* records, size_t count);

}  // namespace vb
