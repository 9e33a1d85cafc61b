// Single-byte text through the system's own code-page services: the ANSI code page (CP_ACP),
// and the system's casing of one byte. Characters outside the code page become its default
// character: without WC_NO_BEST_FIT_CHARS the system would put a look-alike in their place
// (a for ä, e for é), and a word or path would silently become another one.
#include <windows.h>

#include <climits>
#include <new>

#include "codepage.h"
#include "letter_case.h"
#include "status.h"

namespace vb {
namespace {

int CheckedLength(size_t length) {
  if (length > static_cast<size_t>(INT_MAX)) throw std::bad_alloc();
  return static_cast<int>(length);
}

}  // namespace

std::string WideToAnsi(const OLECHAR* text, size_t length) {
  std::string out;
  if (text == nullptr || length == 0) return out;
  const int wide_length = CheckedLength(length);
  const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, wide_length, nullptr, 0,
                                        nullptr, nullptr);
  if (bytes <= 0) throw Failure(Status(static_cast<int>(GetLastError())));
  out.resize(static_cast<size_t>(bytes));
  if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, wide_length, &out[0], bytes, nullptr,
                          nullptr) != bytes)
    throw Failure(Status(static_cast<int>(GetLastError())));
  return out;
}

WideString AnsiToWide(const std::string& text) {
  WideString out;
  if (text.empty()) return out;
  const int length = CheckedLength(text.size());
  const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (wide <= 0) throw Failure(Status(static_cast<int>(GetLastError())));
  out.resize(static_cast<size_t>(wide));
  if (MultiByteToWideChar(CP_ACP, 0, text.data(), length, &out[0], wide) != wide)
    throw Failure(Status(static_cast<int>(GetLastError())));
  return out;
}

unsigned char SystemUpper(unsigned char c) {
  char one = static_cast<char>(c);
  CharUpperBuffA(&one, 1);
  return static_cast<unsigned char>(one);
}

unsigned char SystemLower(unsigned char c) {
  char one = static_cast<char>(c);
  CharLowerBuffA(&one, 1);
  return static_cast<unsigned char>(one);
}

}  // namespace vb
