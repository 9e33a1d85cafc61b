// Letter case of single-byte text: every test and change of case, in the two casings the code
// base knows. The system's casing (SystemUpper, SystemLower: the backend's, locale-dependent) is
// what the spelling rules follow; the ASCII casing ('A'..'Z' against 'a'..'z', nothing else) is
// what the store compares without case. Why both live here: docs/design/letter-case.md.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace vb {

// The system's locale-dependent upper- and lower-casing of one character (the backend's).
unsigned char SystemUpper(unsigned char c);
unsigned char SystemLower(unsigned char c);
// The 256 bytes as SystemUpper gives them, read from the system at each call.
std::array<unsigned char, 256> SystemUpperTable();

// A capital: a character the system's lower-casing changes; a small letter: one its
// upper-casing changes.
bool IsCapital(unsigned char c);
bool IsSmall(unsigned char c);
// True when `word` holds a capital and no small letter ("USB", "НАТО-2"); "" gives false.
bool AllCapitals(const std::string& word);
// `text` with every character lower-cased by SystemLower.
std::string SystemLowerText(const std::string& text);

// True when the first byte is 'A'..'Z' (65..90) or 'А'..'Я' of code page 1251 (192..223). A
// fixed byte-range test: no locale, no other capitals ('Ё' 168 is not one). "" gives false.
bool StartsWithCapital(const std::string& text);
// The text with its first character upper-cased by SystemUpper; the rest unchanged. "" gives "".
std::string CapitalizeFirst(const std::string& text);
// The same with SystemLower.
std::string LowercaseFirst(const std::string& text);

// ASCII casing: true for 'A'..'Z' and 'a'..'z'.
bool IsAsciiLetter(char c);
// True when `text` holds an ASCII letter, so that it has case variants other than itself.
bool HasAsciiLetter(const std::string& text);
// 'A'..'Z' become 'a'..'z'; every other byte, Cyrillic included, is unchanged.
std::string AsciiLower(const std::string& text);
// 'a'..'z' become 'A'..'Z'; every other byte is unchanged.
char AsciiUpper(char c);
// True when the `length` bytes at `text`, ASCII lower-cased, equal `lower_word` (lower-cased
// already, AsciiLower). Takes no branch on a byte's case.
bool EqualsAsciiLowered(const char* text, size_t length, const std::string& lower_word);

}  // namespace vb
