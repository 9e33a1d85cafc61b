/*
 * Works on the first byte alone: the capital test uses fixed ranges, while both case changes ask
 * the system's casing and return an altered copy.
 */
#include "text_functions.h"

#include "codepage.h"

namespace vb {

bool StartsWithCapital(const std::string& text) {
  if (text.empty()) return false;
  // Where char is signed, byte 0xC0 would read as -64 and miss the first range without this cast.
  const unsigned char c = static_cast<unsigned char>(text[0]);
  return (c >= 0xC0 && c <= 0xDF) || (c >= 'A' && c <= 'Z');
}

std::string CapitalizeFirst(const std::string& text) {
  std::string result = text;
  if (!result.empty())
    result[0] = static_cast<char>(AnsiUpper(static_cast<unsigned char>(result[0])));
  return result;
}

std::string LowercaseFirst(const std::string& text) {
  std::string result = text;
  if (!result.empty())
    result[0] = static_cast<char>(AnsiLower(static_cast<unsigned char>(result[0])));
  return result;
}

}  // namespace vb
