/*
 * Turns lines of UTF-8 text into words of the ANSI code page, or into a fault with its reason.
 * WordsFromText cuts the text at '\n' and hands each line to WordFromUtf8, which decodes it to
 * UTF-16, trims and checks it there, then converts it and measures the resulting bytes. A refused
 * line goes to the error list unless it is blank, and reading goes on with the next one.
 */
#include "textlist.h"

#include "codepage.h"
#include "utf8.h"
#include "wordlist.h"

namespace vb {
namespace {

// The result is false in every case, so a caller can set both outputs and fail in one return
// statement.
bool Fault(WordFault fault, std::string reason, WordFault* fault_out, std::string* reason_out) {
  *fault_out = fault;
  *reason_out = std::move(reason);
  return false;
}

bool IsWhiteSpace(char32_t c) {
  // The first range takes in '\r', so trimming also removes what a "\r\n" line end leaves behind.
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Control characters, and the invisible ones that would make two equal-looking words differ.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || c == 0x2060 ||
         c == 0xFEFF;
}

std::string CodePoint(char32_t c) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "U+";
  // Four digits hold one UTF-16 unit, which is what the callers pass: 0xA0 gives "U+00A0".
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
  return out;
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

bool WordFromUtf8(const std::string& utf8, std::string* word, WordFault* fault,
                  std::string* reason) {
  WideString wide;
  if (!Utf8ToWide(utf8, &wide))
    return Fault(WordFault::kInvalidUtf8, "invalid UTF-8", fault, reason);
  size_t first = 0, last = wide.size();
  while (first < last && IsWhiteSpace(wide[first])) ++first;
  while (last > first && IsWhiteSpace(wide[last - 1])) --last;
  if (first == last) return Fault(WordFault::kEmpty, "no word", fault, reason);
  wide = wide.substr(first, last - first);
  for (const OLECHAR c : wide) {
    if (IsWhiteSpace(c)) {
      return Fault(WordFault::kSpaceInside, "white space (" + CodePoint(c) + ") inside the word",
                   fault, reason);
    }
    if (IsControl(c)) {
      return Fault(WordFault::kControl, "control character " + CodePoint(c) + " in the word", fault,
                   reason);
    }
  }
  *word = WideToAnsi(wide.data(), wide.size());
  // Converting back shows a loss: a character the code page lacks does not return as itself. By
  // now *word is already overwritten, so after this fault or the next it holds a refused word.
  if (AnsiToWide(*word) != wide)
    return Fault(WordFault::kOutsideCodePage, "character outside code page 1251", fault, reason);
  // The limit applies to converted bytes: 24 Cyrillic letters take 48 bytes in UTF-8 but 24 here,
  // and pass.
  if (word->size() > static_cast<size_t>(kMaxWordLength)) {
    return Fault(WordFault::kTooLong,
                 "word longer than 24 bytes (" + std::to_string(word->size()) + ")", fault, reason);
  }
  return true;
}

std::vector<std::string> WordsFromText(const std::string& text, std::vector<LineError>* errors,
                                       const std::function<void(size_t)>& progress) {
  std::vector<std::string> words;
  size_t number = 0;
  // A mark left in place would decode to U+FEFF, and IsControl would refuse the first word.
  size_t start = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // After a last line without '\n' this is one past the size, which ends the loop.
    start = end + 1;
    ++number;
    if (progress && number % 65536 == 0) progress(number);
    std::string word, reason;
    // Set only when the conversion fails, so it may be read only in the else branch.
    WordFault fault;
    if (WordFromUtf8(line, &word, &fault, &reason)) {
      words.push_back(std::move(word));
    } else if (fault != WordFault::kEmpty) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      errors->push_back(LineError{number, fault, std::move(reason), std::move(line)});
    }
  }
  return words;
}

std::string WordToUtf8(const std::string& word) { return WideToUtf8(AnsiToWide(word)); }

}  // namespace vb
