/*
 * Decodes text that may hold invalid bytes, and finds the line and column of positions in UTF-16
 * text. Both count a surrogate pair as one column.
 */
#include "words.h"

#include "utf8.h"

namespace vb {

WideString DecodeUtf8Text(const std::string& text, std::vector<TextPlace>* invalid) {
  WideString wide;
  // Enough for any input, as no character takes more UTF-16 units than UTF-8 bytes.
  wide.reserve(text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < text.size();) {
    char32_t c = NextUtf8Char(text, &i);
    if (c == kInvalidUtf8) {
      invalid->push_back(TextPlace{line, column});
      c = 0xFFFD;
    }
    AppendWide(c, &wide);
    if (c == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return wide;
}

void TextPlaces::Locate(size_t start, size_t* line, size_t* column) {
  const size_t to = start - 1;
  if (to < at_) at_ = 0, line_ = 1, column_ = 0;
  for (; at_ < to && at_ < text_.size(); ++at_) {
    const char16_t unit = static_cast<char16_t>(text_[at_]);
    if (unit == '\n') {
      ++line_;
      column_ = 0;
    } else if (!(unit >= 0xDC00 && unit <= 0xDFFF && at_ > 0 &&
                 static_cast<char16_t>(text_[at_ - 1]) >= 0xD800 &&
                 static_cast<char16_t>(text_[at_ - 1]) <= 0xDBFF)) {
      // The second half of a pair was counted with the first.
      ++column_;
    }
  }
  *line = line_;
  *column = column_ + 1;
}

}  // namespace vb
