#include "letter_case.h"

#include <algorithm>

namespace vb {
namespace {

// ASCII lower-casing of one byte, by table: comparisons without case take no branch on it.
struct LowerTable {
  unsigned char of[256] = {};
  constexpr LowerTable() {
    for (int c = 0; c < 256; ++c)
      of[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
};
constexpr LowerTable kAsciiLower;

}  // namespace

std::array<unsigned char, 256> SystemUpperTable() {
  std::array<unsigned char, 256> upper{};
  for (int c = 0; c < 256; ++c) upper[c] = SystemUpper(static_cast<unsigned char>(c));
  return upper;
}

bool IsCapital(unsigned char c) { return SystemLower(c) != c; }
bool IsSmall(unsigned char c) { return SystemUpper(c) != c; }

bool AllCapitals(const std::string& word) {
  bool capital = false;
  for (const char c : word) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (IsSmall(u)) return false;
    capital = capital || IsCapital(u);
  }
  return capital;
}

std::string SystemLowerText(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(SystemLower(static_cast<unsigned char>(c)));
  return out;
}

bool StartsWithCapital(const std::string& text) {
  if (text.empty()) return false;
  const unsigned char c = static_cast<unsigned char>(text[0]);
  return (c >= 0xC0 && c <= 0xDF) || (c >= 'A' && c <= 'Z');
}

std::string CapitalizeFirst(const std::string& text) {
  std::string result = text;
  if (!result.empty())
    result[0] = static_cast<char>(SystemUpper(static_cast<unsigned char>(result[0])));
  return result;
}

std::string LowercaseFirst(const std::string& text) {
  std::string result = text;
  if (!result.empty())
    result[0] = static_cast<char>(SystemLower(static_cast<unsigned char>(result[0])));
  return result;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool HasAsciiLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), IsAsciiLetter);
}

std::string AsciiLower(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(kAsciiLower.of[static_cast<unsigned char>(c)]);
  return out;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsAsciiLowered(const char* text, size_t length, const std::string& lower_word) {
  if (length != lower_word.size()) return false;
  unsigned differ = 0;
  for (size_t i = 0; i < length; ++i)
    differ |= kAsciiLower.of[static_cast<unsigned char>(text[i])] ^
              static_cast<unsigned char>(lower_word[i]);
  return differ == 0;
}

}  // namespace vb
