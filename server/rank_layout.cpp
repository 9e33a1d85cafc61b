#include "rank_layout.h"

#include <algorithm>
#include <cstring>

#include "sound_key.h"

namespace vb {
namespace {

constexpr char kMagicStem[] = "VBRANK";

}  // namespace

std::string MagicOf(int layout) {
  return std::string(kMagicStem) + static_cast<char>('0' + layout) + '\n';
}

int LayoutOf(const unsigned char* bytes) {
  for (int layout = kOldestLayout; layout <= kLayout; ++layout)
    if (std::memcmp(bytes, MagicOf(layout).data(), 8) == 0) return layout;
  return 0;
}

void Put64(std::string* out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out->push_back(static_cast<char>(v >> (8 * i)));
}

std::uint64_t Get64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::string PaddedKey(const std::string& key) {
  std::string padded = key.substr(0, kKey);
  padded.resize(kKey, '\0');
  return padded;
}

bool HasShortKeys(const std::string& key) {
  return key.size() >= 2 && key.size() <= kKey && !KeyHoldsVowels(key);
}

std::string PaddedWithoutSound(const std::string& key, size_t at) {
  std::string padded(kKey, '\0');
  const size_t kept = std::min(key.size(), kKey + 1);
  for (size_t i = 0, to = 0; i < kept; ++i)
    if (i != at && to < kKey) padded[to++] = key[i];
  return padded;
}

}  // namespace vb
