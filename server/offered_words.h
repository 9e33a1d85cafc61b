// What the second class offers as suggestions, the one answer that both its Suggest and the
// word-list tool's suggest give: the ranked suggestions of the engine (ranked_suggestions.h),
// without the stored words that cannot be what anyone meant.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "env.h"

namespace vb {

// At most `max_count` of RankedSuggestions(word, paths, ...), in its order, leaving out every
// word that holds '?'. A letter outside the code page reaches a list as its default character
// '?' (AddWordToCustDictionary("café") stores "caf?"), so such a record stands for a word the
// code page cannot hold, and no word of a language holds a question mark: offering "caf?" for
// "café", or for "cafe", would hand back a word that is never found. The engine is asked again
// for more when the words left out leave fewer than `max_count`, so the answer is the same as
// if they had never been stored. Throws as RankedSuggestions does.
std::vector<std::string> OfferedWords(const std::string& word,
                                      const std::vector<std::string>& paths, size_t max_count,
                                      Env& env);

}  // namespace vb
