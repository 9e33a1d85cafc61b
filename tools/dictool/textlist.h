// Word lists as text: the lines a person writes, the words a list file holds, and the steps
// between them that the word-list tool takes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "env.h"

namespace vb {

// Why a text cannot be a word of a list.
enum class WordFault {
  kInvalidUtf8,
  kOutsideCodePage,
  kTooLong,
  kSpaceInside,  // white space between its characters
  kControl,      // a control or invisible character (U+0000..U+001F, U+007F..U+009F, U+200B...)
  kEmpty,        // nothing, or white space only
};

// A line of the input that cannot become a word, with its number (counted from 1, blank lines
// included), the fault, the reason in words and the line itself.
struct LineError {
  size_t line;
  WordFault fault;
  std::string reason;
  std::string text;
};

// Converts one word from UTF-8 to single-byte text of the ANSI code page in *word, without the
// white space around it (spaces, tabs, no-break spaces, the other Unicode spaces). False, with
// *fault and *reason set, for invalid UTF-8, nothing left, white space or a control character
// inside, a character the code page cannot represent, or more than 24 bytes after conversion:
// no record holds such a word where a look-up of what a person types would find it.
bool WordFromUtf8(const std::string& utf8, std::string* word, WordFault* fault,
                  std::string* reason);

// Splits UTF-8 text into lines at '\n' (a byte-order mark at its start dropped), skips lines
// that are empty or white space only (a blank line is never meant as a word), and converts
// every other line with WordFromUtf8 (its white space around the word, a trailing '\r' among
// it, dropped) to single-byte text of the ANSI code page (code page 1251 on the hosts the lists
// are made for). A line that WordFromUtf8 refuses is listed in *errors instead. The words come in
// the order of their lines, duplicates kept. `progress`, when given, is called with the number of
// lines read so far after every 65536 lines.
std::vector<std::string> WordsFromText(const std::string& text, std::vector<LineError>* errors,
                                       const std::function<void(size_t)>& progress = nullptr);

// Writes `words` (at most 24 bytes each, already in list order) as the list at `path`, crash
// safely and in turn with the list's other updaters: the records go to a new file beside it,
// are flushed, and that file then takes the list's name in one step (replacing an existing
// list, which is not read), so the list is either the old one or the new one and no temporary
// file stays behind. Throws Failure with the code of the failed step.
void WriteWordList(const std::string& path, const std::vector<std::string>& words, Env& env);

// Every record's word of the list at `path`, in file order; the bytes of an incomplete last
// record are ignored. Throws Failure with the code of the failed open, size, read or close step
// (the list is opened for reading and writing, as the store does, so a read-only list fails
// with 5).
std::vector<std::string> ReadWordList(const std::string& path, Env& env);

// A word of a list file (single-byte text) as UTF-8.
std::string WordToUtf8(const std::string& word);

}  // namespace vb
