// Code page 1251 of our own, for hosts without the Windows code-page services: the Unicode
// character of every byte, the reverse of it, and the casing of the code page's letters, which
// is derived from the Unicode mapping rather than written out by hand.
#include <array>

#include "codepage.h"
#include "letter_case.h"

namespace vb {
namespace {

constexpr unsigned char kDefaultChar = '?';

// The Unicode character of the bytes 0x80..0xFF. The code page leaves 0x98 undefined and, as
// the system does, maps it to the control character of the same number.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

constexpr char16_t ToUnicode(unsigned char c) {
  return c < 0x80 ? char16_t{c} : kUpperHalf[c - 0x80];
}

// Unicode simple case pairs of the letters that the code page holds: Latin A-Z, the Cyrillic
// base alphabet U+0410..U+042F, the letters above it U+0400..U+040F, and Ґ U+0490.
constexpr char16_t UnicodeLower(char16_t u) {
  if (u >= u'A' && u <= u'Z') return u + 0x20;
  if (u >= 0x0410 && u <= 0x042F) return u + 0x20;
  if (u >= 0x0400 && u <= 0x040F) return u + 0x50;
  if (u == 0x0490) return 0x0491;
  return u;
}
constexpr char16_t UnicodeUpper(char16_t u) {
  if (u >= u'a' && u <= u'z') return u - 0x20;
  if (u >= 0x0430 && u <= 0x044F) return u - 0x20;
  if (u >= 0x0450 && u <= 0x045F) return u - 0x50;
  if (u == 0x0491) return 0x0490;
  return u;
}

struct Tables {
  std::array<unsigned char, 0x10000> from_unicode{};
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};

  Tables() {
    from_unicode.fill(kDefaultChar);
    for (int c = 0; c < 256; ++c) from_unicode[ToUnicode(static_cast<unsigned char>(c))] = c;
    // A byte changes case only when the other case of its character is in the code page too.
    for (int c = 0; c < 256; ++c) {
      const char16_t u = ToUnicode(static_cast<unsigned char>(c));
      upper[c] = Casing(c, UnicodeUpper(u));
      lower[c] = Casing(c, UnicodeLower(u));
    }
  }

  unsigned char Casing(int c, char16_t other) const {
    if (other == ToUnicode(static_cast<unsigned char>(c))) return static_cast<unsigned char>(c);
    const unsigned char b = from_unicode[other];
    return ToUnicode(b) == other ? b : static_cast<unsigned char>(c);
  }
};

const Tables& Table() {
  static const Tables tables;
  return tables;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string WideToAnsi(const OLECHAR* text, size_t length) {
  std::string out;
  if (text == nullptr) return out;
  out.reserve(length);
  const Tables& t = Table();
  for (size_t i = 0; i < length; ++i) {
    // A surrogate pair is one character outside the code page.
    if (IsHighSurrogate(text[i]) && i + 1 < length && IsLowSurrogate(text[i + 1])) {
      out.push_back(static_cast<char>(kDefaultChar));
      ++i;
      continue;
    }
    out.push_back(static_cast<char>(t.from_unicode[text[i]]));
  }
  return out;
}

WideString AnsiToWide(const std::string& text) {
  WideString out(text.size(), u'\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = ToUnicode(static_cast<unsigned char>(text[i]));
  return out;
}

unsigned char SystemUpper(unsigned char c) { return Table().upper[c]; }
unsigned char SystemLower(unsigned char c) { return Table().lower[c]; }

}  // namespace vb
