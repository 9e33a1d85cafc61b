#include "words.h"

#include "utf8.h"

namespace vb {

size_t FirstInvalidUtf8Line(const std::string& text) {
  size_t line = 1;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextUtf8Char(text, &i);
    if (c == kInvalidUtf8) return line;
    if (c == '\n') ++line;
  }
  return 0;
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
