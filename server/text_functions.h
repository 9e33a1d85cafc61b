// First-letter helpers on single-byte text in the ANSI code page.
#pragma once

#include <string>

namespace vb {

// True when the first byte is 'A'..'Z' (65..90) or 'А'..'Я' of code page 1251 (192..223). A
// fixed byte-range test: no locale, no other capitals ('Ё' 168 is not one). "" gives false.
bool StartsWithCapital(const std::string& text);
// The text with its first character upper-cased by the system's single-byte casing (AnsiUpper);
// the rest unchanged. "" gives "".
std::string CapitalizeFirst(const std::string& text);
// The same with the system's lower-casing (AnsiLower).
std::string LowercaseFirst(const std::string& text);

}  // namespace vb
