// The answers of the ispell pipe (ispell_pipe.h): lines of text checked against the lists as
// `check` checks a text, each word told as ispell tells it, and the words a session accepts.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "codepage.h"

namespace dictool {

// How text crosses the pipe: UTF-8, or a single-byte encoding of those `build --encoding`
// knows (the names ispell and its peers give them, "ISO8859-5", "microsoft-cp1251", "KOI8-R",
// are taken too).
class PipeEncoding {
 public:
  // False, the encoding unchanged, for a name that is none of them.
  bool Choose(const std::string& name);
  // Bytes that are not text in the encoding become U+FFFD, which no word holds.
  vb::WideString Decode(const std::string& bytes) const;
  // A character the encoding cannot hold becomes '?'.
  std::string Encode(const vb::WideString& text) const;

 private:
  bool utf8_ = true;
  std::vector<char32_t> decode_;              // single-byte: the character of each byte
  std::map<char32_t, unsigned char> encode_;  // and back
};

// A line to check, as it came (without its line end) but for a leading '^', which `shift`
// counts: offsets are told in characters of the line as sent.
struct PipeLine {
  vb::WideString text;
  size_t shift = 0;
};

// The lists of a session: the main list (-d), and the personal list (-p, "" for none), where the
// words added with '*' go when the session saves them.
struct PipeLists {
  std::string main;
  std::string personal;
};

class PipeAnswers {
 public:
  PipeAnswers(PipeLists lists, const PipeEncoding& encoding, size_t suggestions);

  // Appends to *out, for each line in turn, a line for each of its words (none for a word found
  // in terse mode), then a blank line:
  //   *                                a word found
  //   & WORD COUNT OFFSET: S1, S2, ...  a word not found, with COUNT suggestions, best first
  //   # WORD OFFSET                    a word not found, with none
  // OFFSET counts the characters of the line before the word, from 0. The lines are checked
  // together, each list opened once for them.
  void Answer(const std::vector<PipeLine>& lines, bool terse, std::string* out);

  // The words of `text` not found, one a line, every occurrence (ispell -l).
  void ListMisses(const vb::WideString& text, std::string* out);

  // Accepts `word` from now on: for this session, or (`personal`) added to the personal list,
  // which Save writes. `lower`: its lower-case form instead (ispell's '&'). A word that no list
  // can hold (empty, too long, outside the code page) is accepted for the session only.
  void Accept(const vb::WideString& word, bool personal, bool lower);
  // Adds the personal words accepted since the last save to the personal list. A word that
  // cannot be added is told on standard error and kept for the next save.
  void Save();

 private:
  bool Accepted(const vb::WideString& word) const;
  // The answer for a word not found: its '&' or '#' line, without the line end.
  std::string Miss(const vb::WideString& word, size_t offset);

  PipeLists lists_;
  const PipeEncoding& encoding_;
  size_t suggestions_;
  std::vector<std::string> paths_;                            // main, then personal
  std::set<vb::WideString> accepted_;                         // '@', '*' and '&' words
  std::vector<std::string> unsaved_;                          // '*' and '&' words, ANSI
  std::map<vb::WideString, std::vector<std::string>> asked_;  // suggestions, by word
};

}  // namespace dictool
