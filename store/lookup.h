// Look-ups in a list that is already open, for the store's own routines: the steps of FindWord
// with their failures reported instead of answered as "absent".
#pragma once

#include <cstdint>
#include <string>

#include "record.h"

namespace vb {

// *found := the list open in `file`, of its first `count` records, holds `word` as FindWord
// (wordlist.h) answers it. A list of no records holds nothing and is not read. Failure: the
// code of the first failed read (100 for a short one); then *found is false.
Status LookUpWord(File& file, int64_t count, const std::string& word, bool ignore_case,
                  bool* found);

// *found := some record of the list equals `word` after ASCII lower-casing of both, wherever it
// stands in a list in byte order (a list out of order may hide a variant). A word of more than
// 24 bytes is never found and reads nothing. Costs at most a block scan of the list plus one
// level of the case descent (docs/design/lookup.md; the cost model in lookup.cpp). Failure: the
// code of the first failed read; then *found is false.
Status FindCaseVariant(File& file, int64_t count, const std::string& word, bool* found);

}  // namespace vb
