// Where the words of a UTF-8 text stand, as `check` reports them: the text is checked as
// UTF-16 (text_check.h) and each word's place is told as a line and a column.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "codepage.h"

namespace vb {

// A place in a text: its line (from 1, lines ending at '\n') and its column (characters from 1).
struct TextPlace {
  size_t line;
  size_t column;
};

// `text` decoded from UTF-8 to UTF-16 as Utf8ToWide does it, except that each byte not
// belonging to valid UTF-8 becomes U+FFFD (one character, which no word holds, so the words
// around it are still checked) and its place is added to *invalid, in text order.
WideString DecodeUtf8Text(const std::string& text, std::vector<TextPlace>* invalid);

// Lines and columns of places in a UTF-16 text: a line ends at '\n'; the column counts
// characters from 1 (a surrogate pair is one character).
class TextPlaces {
 public:
  explicit TextPlaces(const WideString& text) : text_(text) {}
  // *line and *column of the code unit `start` (counted from 1, as TextSpan::start). Each call
  // goes on from the place of the one before, so places asked in text order cost one pass over
  // the text in all; an earlier place starts again from the beginning.
  void Locate(size_t start, size_t* line, size_t* column);

 private:
  const WideString& text_;
  size_t at_ = 0;      // the code unit reached, from 0
  size_t line_ = 1;    // its line
  size_t column_ = 0;  // the characters before it on its line
};

}  // namespace vb
