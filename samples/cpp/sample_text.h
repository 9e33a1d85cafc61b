// The part that both C++ samples share and that has nothing to do with Verbarium: reading a
// UTF-8 text, finding its words, printing UTF-8.
#pragma once

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sample {

// The file's UTF-8 text as UTF-16 lines (CRs dropped); false when it cannot be read.
inline bool ReadLines(const char* path, std::vector<std::wstring>* lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  std::wstring wide(text.size(), L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                    &wide[0], static_cast<int>(wide.size()));
  wide.resize(n > 0 ? n : 0);
  lines->clear();
  std::wstring line;
  for (wchar_t c : wide) {
    if (c == L'\n') {
      lines->push_back(line);
      line.clear();
    } else if (c != L'\r') {
      line += c;
    }
  }
  if (!line.empty()) lines->push_back(line);
  return true;
}

struct Word {
  size_t column;  // from 1
  std::wstring text;
};

// Letters (Latin, Cyrillic with Yo) and digits, with an inner hyphen or apostrophe.
inline bool IsLetter(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
         (c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451;
}

inline std::vector<Word> Words(const std::wstring& line) {
  std::vector<Word> words;
  for (size_t i = 0; i < line.size();) {
    if (!IsLetter(line[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < line.size() &&
           (IsLetter(line[end]) ||
            ((line[end] == L'-' || line[end] == L'\'') && end + 1 < line.size() &&
             IsLetter(line[end + 1]) && IsLetter(line[end - 1]))))
      ++end;
    words.push_back({i + 1, line.substr(i, end - i)});
    i = end;
  }
  return words;
}

// Prints UTF-16 text as UTF-8 (the console is switched to UTF-8 by the samples).
inline void Print(const std::wstring& text) {
  std::string out(text.size() * 3 + 1, '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0],
                                    static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(n > 0 ? n : 0);
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

// A wide copy of a command-line argument in the ANSI code page.
inline std::wstring Widen(const char* text) {
  std::wstring wide(std::char_traits<char>::length(text) + 1, L'\0');
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], static_cast<int>(wide.size()));
  wide.resize(n > 0 ? n - 1 : 0);
  return wide;
}

}  // namespace sample
