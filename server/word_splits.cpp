#include "word_splits.h"

#include <cstring>

#include "letter_case.h"

namespace vb {
namespace {

// The words of one letter that the two languages have (code page 1251, small letters).
bool IsOneLetterWord(char c) {
  const unsigned char b = SystemLower(static_cast<unsigned char>(c));
  return b == 'a' || b == 'i' || std::memchr("\xE0\xE2\xE8\xEA\xEE\xF1\xF3\xFF", b, 8) != nullptr;
}

bool HasLetter(const std::string& part) {
  for (char c : part)
    if (SystemLower(static_cast<unsigned char>(c)) != SystemUpper(static_cast<unsigned char>(c)))
      return true;
  return false;
}

// A word of its own: of letters (99999 is no two numbers run together), and of two or more
// characters or one of the words of one letter.
bool CanStandAlone(const std::string& part) {
  return HasLetter(part) && (part.size() >= 2 || (part.size() == 1 && IsOneLetterWord(part[0])));
}

std::string Lowered(const std::string& text) {
  std::string out;
  for (char c : text) out += static_cast<char>(SystemLower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool WordSplit::Hyphenated() const {
  // то, либо, нибудь, ка, таки; кое, кой; из-за, из-под (из before any other word stands
  // apart: из дома).
  static const char* const kHyphenRight[] = {
      "\xF2\xEE", "\xEB\xE8\xE1\xEE", "\xED\xE8\xE1\xF3\xE4\xFC", "\xEA\xE0", "\xF2\xE0\xEA\xE8"};
  static const char* const kHyphenLeft[] = {"\xEA\xEE\xE5", "\xEA\xEE\xE9"};
  const std::string lowered_left = Lowered(left), lowered_right = Lowered(right);
  bool hyphen = lowered_left == "\xE8\xE7" &&
                (lowered_right == "\xE7\xE0" || lowered_right == "\xEF\xEE\xE4");
  for (const char* p : kHyphenRight) hyphen = hyphen || lowered_right == p;
  for (const char* p : kHyphenLeft) hyphen = hyphen || lowered_left == p;
  return hyphen;
}

std::string WordSplit::Text() const { return left + (Hyphenated() ? "-" : " ") + right; }

std::vector<WordSplit> SplitsOf(const std::string& word) {
  std::vector<WordSplit> splits;
  for (size_t cut = 1; cut < word.size(); ++cut) {
    WordSplit split{word.substr(0, cut), word.substr(cut), false};
    if (CanStandAlone(split.left) && CanStandAlone(split.right)) splits.push_back(split);
    // A letter typed twice at the joint: either side of the cut may lose it.
    if (word[cut - 1] == word[cut]) {
      WordSplit shorter_left{word.substr(0, cut - 1), word.substr(cut), true};
      if (CanStandAlone(shorter_left.left) && CanStandAlone(shorter_left.right))
        splits.push_back(shorter_left);
      WordSplit shorter_right{word.substr(0, cut), word.substr(cut + 1), true};
      if (CanStandAlone(shorter_right.left) && CanStandAlone(shorter_right.right))
        splits.push_back(shorter_right);
    }
  }
  return splits;
}

}  // namespace vb
