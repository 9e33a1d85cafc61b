// UTF-8 text and the UTF-16 of the code-page layer (vb::WideString), converted both ways.
#pragma once

#include <string>

#include "codepage.h"

namespace vb {

// What NextUtf8Char gives for a malformed sequence.
constexpr char32_t kInvalidUtf8 = 0xFFFFFFFF;

// The character at text[*i] (*i < text.size()), moving *i past it. For a malformed sequence (a
// stray or missing continuation byte, an overlong form, an encoded surrogate, a value above
// U+10FFFF) kInvalidUtf8, and *i moves one byte.
char32_t NextUtf8Char(const std::string& text, size_t* i);

// Appends the character `cp` (at most U+10FFFF) to *out as UTF-16: one unit, or a surrogate
// pair above U+FFFF.
void AppendWide(char32_t cp, WideString* out);

// Decodes UTF-8 into UTF-16 (characters above U+FFFF as surrogate pairs). False, with *out
// unspecified, for malformed input: a stray or missing continuation byte, an overlong form, an
// encoded surrogate, or a value above U+10FFFF.
bool Utf8ToWide(const std::string& text, WideString* out);

// Encodes UTF-16 as UTF-8. An unpaired surrogate becomes U+FFFD.
std::string WideToUtf8(const WideString& text);

}  // namespace vb
