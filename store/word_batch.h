// Many words looked up in one list at once: what a check of a whole text asks of the store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "env.h"

namespace vb {

// found[i] := the list at `path` holds words[i], exactly as FindWord(words[i], path, ignore_case,
// env) answers it (wordlist.h), for any list and any order of the words. The list is opened once
// (for reading only) for all the words; an empty `words` opens nothing. For words in byte order
// without repeats (SortUnique) and a list in byte order, exact look-ups read the list at most once
// (docs/design/lookup.md). Never throws for an input/output failure, as FindWord: a list that
// cannot be resolved, opened or sized holds none of the words; a read that fails answers "absent"
// for the word whose look-up it was, and the next word reads again; a failed close is ignored.
std::vector<bool> FindWords(const std::vector<std::string>& words, const std::string& path,
                            bool ignore_case, Env& env = Env::Default());

// A list open for reading and the count of its records, as FindWords over an open list takes it.
struct OpenList {
  std::unique_ptr<File> file;  // null when the list could not be opened
  int64_t count = 0;
};

// The list at `path` opened for reading (none when it cannot be) and its records counted
// (CountRecords). Throws Failure when its size cannot be learnt.
OpenList OpenForLookUps(const std::string& path, Env& env);

// The same over a list open already, `count` its records (CountRecords): one who reads the list
// for more (a scan, then look-ups) opens it once. The file stays open; a failed read answers
// "absent" for the word whose look-up it was.
std::vector<bool> FindWords(const std::vector<std::string>& words, File& file, int64_t count,
                            bool ignore_case);

}  // namespace vb
