// The encodings of the texts the word-list tool reads: UTF-8, UTF-16 and single-byte tables, the
// same on every host (no system conversion is involved), and how a text given without a name
// for its encoding is recognised.
#pragma once

#include <string>
#include <vector>

#include "codepage.h"
#include "words.h"

namespace vb {

// The encoding of a text given without a name for it, judged from its bytes:
// - a byte-order mark: "utf-8", "utf-16le" or "utf-16be";
// - UTF-16 without a mark, by its zero bytes (the high halves of the ASCII characters: spaces,
//   line ends, digits): an even length, at least two pairs and one in 32 with a zero in one
//   half, and at most one sixteenth as many zeros in the other;
// - "utf-8" for UTF-8, also for one with a few faulty bytes (no more of them than characters
//   of two bytes or more among the first 4096 that are not ASCII): a damaged UTF-8 text, whose
//   faults are told one by one;
// - otherwise the text is in a single-byte code page (*single_byte := true) and the answer is
//   the one it most looks like: among cp1251, koi8-r, cp866, iso-8859-5 and mac-cyrillic the one
//   that reads most of its upper-half bytes as small Cyrillic letters, or cp1252 when those
//   bytes mostly stand alone between ASCII letters (accents of a Western text, "café").
std::string SniffEncoding(const std::string& bytes, bool* single_byte);

// `bytes` read in the encoding `name` (EncodingNames, case ignored) as UTF-16 in *out, without
// a byte-order mark of that encoding at its start (which is no character of the text). UTF-8
// as DecodeUtf8Text: a byte not belonging to valid UTF-8 becomes U+FFFD and its place goes to
// *invalid. UTF-16 ("utf-16": by its mark, little-endian without one) keeps an unpaired
// surrogate as it is; an odd last byte becomes U+FFFD, told in *invalid. In a single-byte
// table a byte that it leaves undefined becomes U+FFFD, which no word list can hold. False,
// *out untouched, for an unknown name.
bool DecodeText(const std::string& name, const std::string& bytes, WideString* out,
                std::vector<TextPlace>* invalid);

// Converts `text` from the encoding `name` to UTF-8 in *out, as `build` reads its input: UTF-8
// is copied unchanged (it is checked later, line by line), every other encoding goes through
// DecodeText. False, *out untouched, for an unknown name.
bool DecodeToUtf8(const std::string& name, const std::string& text, std::string* out);

// True for a name DecodeText knows (case ignored).
bool IsEncoding(const std::string& name);
// True for the names of UTF-16.
bool IsUtf16(const std::string& name);

// The names DecodeToUtf8 knows, for the help text.
std::vector<std::string> EncodingNames();

}  // namespace vb
