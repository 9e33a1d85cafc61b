// Where the words of a UTF-8 text stand, as `check` reports them: the text is checked as
// UTF-16 (text_check.h) and each word's place is told as a line and a column.
#pragma once

#include <cstddef>
#include <string>

#include "codepage.h"

namespace vb {

// 0 when `text` is valid UTF-8, otherwise the number of the first line (counted from 1, lines
// ending at '\n') that holds a byte not belonging to valid UTF-8.
size_t FirstInvalidUtf8Line(const std::string& text);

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
