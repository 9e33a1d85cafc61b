// Many words looked up in one list at once: what a check of a whole text asks of the store.
#pragma once

#include <string>
#include <vector>

#include "env.h"

namespace vb {

// found[i] := the list at `path` holds words[i], exactly as FindWord(words[i], path, ignore_case,
// env) answers it (wordlist.h), for any list and any order of the words.
//
// The path is resolved once and the list opened once (for reading only), its size read once, for
// all the words; an empty `words` opens nothing. Each word is looked up on the open list by
// FindWord's own search, whose reads are served from the 4 KiB pages of the list that this word and
// the one before it have read; a read of more than a page (the block scan of an ignore-case
// look-up) goes to the file and is not kept, so memory stays a few pages. For words in byte order
// without repeats (SortUnique) and a list in byte order (as the store writes every list), the
// searches of consecutive words share the pages of their common path: exact look-ups, and
// ignore-case ones of words without a Latin letter, then read no byte of the list twice, and so the
// whole batch reads at most the list once.
//
// Never throws for an input/output failure, as FindWord: a list that cannot be resolved,
// opened or sized holds none of the words; a read that fails answers "absent" for the word
// whose look-up it was, and the next word reads again; a failed close is ignored.
std::vector<bool> FindWords(const std::vector<std::string>& words, const std::string& path,
                            bool ignore_case, Env& env = Env::Default());

}  // namespace vb
