#include "offered_words.h"

#include <algorithm>

#include "ranked_suggestions.h"

namespace vb {

std::vector<std::string> OfferedWords(const std::string& word,
                                      const std::vector<std::string>& paths, size_t max_count,
                                      Env& env) {
  const auto unknown_letter = [](const std::string& w) { return w.find('?') != std::string::npos; };
  for (size_t asked = max_count;; asked = std::max(asked * 2, asked + 1)) {
    std::vector<std::string> words = RankedSuggestions(word, paths, asked, env);
    // Fewer than asked for: the engine had no more to give.
    const bool all = words.size() < asked;
    words.erase(std::remove_if(words.begin(), words.end(), unknown_letter), words.end());
    if (all || words.size() >= max_count) {
      if (words.size() > max_count) words.resize(max_count);
      return words;
    }
  }
}

}  // namespace vb
