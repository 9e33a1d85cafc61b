/*
 * Converts between UTF-8 and UTF-16 one character at a time. NextUtf8Char decodes and validates a
 * character and moves the index; Utf8ToWide repeats it, appending through AppendWide, and gives up
 * at the first malformed sequence. WideToUtf8 joins surrogate pairs and writes through AppendUtf8.
 * The index moves on malformed input too, so a caller that carries on after an error still reaches
 * the end.
 */
#include "utf8.h"

namespace vb {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void AppendUtf8(char32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // U+0416 gives 0xD0 0x96: the upper bits 0x10 go into the lead, the low six bits 0x16 into the
    // continuation.
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

char32_t NextUtf8Char(const std::string& text, size_t* i) {
  // Where char is signed, bytes from 0x80 up would be negative without the cast and pass for ASCII
  // below.
  const unsigned char lead = static_cast<unsigned char>(text[*i]);
  size_t extra;
  char32_t cp, min;
  if (lead < 0x80) {
    ++*i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    ++*i;
    return kInvalidUtf8;
  }
  // Counts the bytes left after the lead, so the loop below cannot read past the end.
  if (text.size() - *i - 1 < extra) {
    ++*i;
    return kInvalidUtf8;
  }
  for (size_t k = 1; k <= extra; ++k) {
    const unsigned char c = static_cast<unsigned char>(text[*i + k]);
    if (!IsContinuation(c)) {
      // Skips the lead alone, because the byte that broke the sequence may start a valid
      // character.
      ++*i;
      return kInvalidUtf8;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  // `min` is the smallest value that needs this length: 0xC0 0x80 decodes to 0, below 0x80, and is
  // refused as overlong.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++*i;
    return kInvalidUtf8;
  }
  *i += extra + 1;
  return cp;
}

void AppendWide(char32_t cp, WideString* out) {
  if (cp >= 0x10000) {
    // U+1F600 leaves 0xF600, whose upper bits 0x3D and low ten bits 0x200 give the pair 0xD83D
    // 0xDE00.
    cp -= 0x10000;
    out->push_back(static_cast<OLECHAR>(0xD800 + (cp >> 10)));
    out->push_back(static_cast<OLECHAR>(0xDC00 + (cp & 0x3FF)));
  } else {
    out->push_back(static_cast<OLECHAR>(cp));
  }
}

bool Utf8ToWide(const std::string& text, WideString* out) {
  out->clear();
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = NextUtf8Char(text, &i);
    if (cp == kInvalidUtf8) return false;
    AppendWide(cp, out);
  }
  return true;
}

std::string WideToUtf8(const WideString& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = static_cast<char16_t>(text[i]);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
      const char32_t low = static_cast<char16_t>(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), &out);
        ++i;
        continue;
      }
    }
    // A surrogate that gets here has no partner. Only this unit is replaced; the next one is
    // looked at on its own.
    AppendUtf8(unit >= 0xD800 && unit <= 0xDFFF ? char32_t{0xFFFD} : unit, &out);
  }
  return out;
}

}  // namespace vb
