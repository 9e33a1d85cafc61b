#include "text_words.h"

namespace vb {
namespace {

bool IsCombiningMark(char32_t c) { return c >= 0x300 && c <= 0x36F; }

// Characters that join the two halves of a word without showing (or showing only at a line's
// end, as a soft hyphen does).
bool IsInWordMark(char32_t c) {
  return c == 0xAD || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF;
}

bool IsCyrillic(char32_t c) { return c >= 0x400 && c <= 0x4FF; }

// The letter of code page 1251 that `letter` followed by `mark` writes, or 0.
char32_t Composed(char32_t letter, char32_t mark) {
  static const struct {
    char16_t letter, mark, composed;
  } kPairs[] = {
      {u'е', 0x308, u'ё'}, {u'Е', 0x308, u'Ё'}, {u'і', 0x308, u'ї'}, {u'І', 0x308, u'Ї'},
      {u'и', 0x306, u'й'}, {u'И', 0x306, u'Й'}, {u'у', 0x306, u'ў'}, {u'У', 0x306, u'Ў'},
      {u'г', 0x301, u'ѓ'}, {u'Г', 0x301, u'Ѓ'}, {u'к', 0x301, u'ќ'}, {u'К', 0x301, u'Ќ'},
  };
  for (const auto& pair : kPairs)
    if (pair.letter == letter && pair.mark == mark) return pair.composed;
  return 0;
}

char16_t At(const OLECHAR* text, size_t i) { return static_cast<char16_t>(text[i]); }

}  // namespace

bool IsWordChar(char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  return IsCyrillic(c);
}

bool IsWordJoiner(char32_t c) {
  return c == '-' || c == 0x2010 || c == 0x2011 || c == '\'' || c == 0x2019 || c == 0x2BC;
}

std::vector<TextSpan> SplitTextWords(const OLECHAR* text, size_t length) {
  std::vector<TextSpan> words;
  if (text == nullptr) return words;
  // Every character of a word lies below U+FFFF, so each is one code unit and a surrogate,
  // paired or not, is simply a separator.
  size_t i = 0;
  while (i < length) {
    if (!IsWordChar(At(text, i))) {
      ++i;
      continue;
    }
    const size_t start = i;
    for (++i;;) {
      // A letter, or a mark on the one before it.
      if (i < length && (IsWordChar(At(text, i)) || IsCombiningMark(At(text, i)))) {
        ++i;
        continue;
      }
      // What may stand between two characters of the word, then the next one.
      size_t j = i;
      bool joined = false;
      for (; j < length; ++j) {
        const char16_t c = At(text, j);
        if (!IsInWordMark(c) && (joined || !IsWordJoiner(c))) break;
        joined = joined || IsWordJoiner(c);
      }
      if (j == i || j >= length || !IsWordChar(At(text, j))) break;
      i = j + 1;
    }
    words.push_back(TextSpan{start + 1, i - start});
  }
  return words;
}

WideString LookupForm(const OLECHAR* word, size_t length) {
  WideString form;
  form.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    const char16_t c = At(word, i);
    if (IsInWordMark(c)) continue;
    if (IsWordJoiner(c)) {
      form.push_back(c == '\'' || c == 0x2019 || c == 0x2BC ? '\'' : '-');
      continue;
    }
    if (IsCombiningMark(c) && !form.empty() && IsCyrillic(At(form.data(), form.size() - 1))) {
      const char32_t composed = Composed(At(form.data(), form.size() - 1), c);
      if (composed != 0) {
        form.back() = static_cast<OLECHAR>(composed);
        continue;
      }
      if (c == 0x301 || c == 0x300) continue;  // a stress mark
    }
    form.push_back(static_cast<OLECHAR>(c));
  }
  return form;
}

}  // namespace vb
