// The input encodings of the word-list tool besides UTF-8: single-byte tables, the same on
// every host (no system conversion is involved).
#pragma once

#include <string>
#include <vector>

namespace vb {

// Converts `text` from the encoding `name` (case ignored: "utf-8", "cp1251"/"windows-1251",
// "koi8-r", "koi8-u", "iso-8859-5", "cp866"/"ibm866", "mac-cyrillic", "iso-8859-1"/"latin1",
// "cp1252"/"windows-1252") to UTF-8 in *out. A byte that the encoding leaves undefined becomes
// U+FFFD, which no word list can hold. UTF-8 is copied unchanged (it is checked later, line by
// line). False, *out untouched, for an unknown name.
bool DecodeToUtf8(const std::string& name, const std::string& text, std::string* out);

// The names DecodeToUtf8 knows, for the help text.
std::vector<std::string> EncodingNames();

}  // namespace vb
