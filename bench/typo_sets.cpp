#include "typo_sets.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

#include "codepage.h"
#include "record.h"

namespace vb::bench {
namespace {

constexpr size_t kShortest = 4;  // shorter words are left out: a typo of them is a guess

// UTF-8 as UTF-16 units; false for text that is not UTF-8 of the basic plane.
bool Utf16Of(const std::string& text, WideString* out) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    unsigned value, extra;
    if (c < 0x80) {
      value = c, extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      value = c & 0x1F, extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      value = c & 0x0F, extra = 2;
    } else {
      return false;
    }
    if (i + extra >= text.size()) return false;
    for (unsigned k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3F);
    }
    out->push_back(static_cast<OLECHAR>(value));
    i += extra + 1;
  }
  return true;
}

// UTF-8 text in code page 1251; false when it has a character that the code page lacks.
bool ToCp1251(const std::string& text, std::string* out) {
  WideString wide;
  if (!Utf16Of(text, &wide)) return false;
  *out = WideToAnsi(wide.data(), wide.size());
  return AnsiToWide(*out) == wide;
}

}  // namespace

const char* const kTypoKindNames[kTypoKinds] = {"replaced", "swapped", "left out", "added", "real"};

std::string Alphabet(const std::string& language) {
  std::string letters;
  if (language == "ru") {
    letters = "\xB8";
    for (int c = 0xE0; c <= 0xFF; ++c) letters += static_cast<char>(c);
  } else if (language == "en") {
    for (char c = 'a'; c <= 'z'; ++c) letters += c;
  } else {
    throw std::runtime_error("no alphabet for the language " + language);
  }
  return letters;
}

std::vector<Typo> MakeTypos(const std::vector<std::string>& list, const std::string& letters,
                            size_t per_kind, unsigned seed,
                            const std::function<bool(const std::string&)>& is_word) {
  std::mt19937 random(seed);
  std::vector<std::string> words;
  for (const std::string& w : list)
    if (w.size() >= kShortest && w.find_first_not_of(letters) == std::string::npos)
      words.push_back(w);
  if (words.empty()) throw std::runtime_error("the list has no word to make typos of");
  std::vector<Typo> typos;
  for (int kind = 0; kind < kReal; ++kind) {
    for (size_t made = 0; made < per_kind;) {
      const std::string& word = words[random() % words.size()];
      std::string typed = word;
      const size_t at = random() % word.size();
      const char letter = letters[random() % letters.size()];
      switch (kind) {
        case kReplaced:
          if (letter == word[at]) continue;
          typed[at] = letter;
          break;
        case kSwapped:
          if (at + 1 >= word.size() || word[at] == word[at + 1]) continue;
          std::swap(typed[at], typed[at + 1]);
          break;
        case kLeftOut:
          typed.erase(at, 1);
          break;
        default:
          typed.insert(random() % (word.size() + 1), 1, letter);
      }
      if (typed.size() > static_cast<size_t>(kMaxWordLength) ||
          std::binary_search(list.begin(), list.end(), typed) || is_word(typed))
        continue;
      typos.push_back({static_cast<TypoKind>(kind), word, typed});
      ++made;
    }
  }
  return typos;
}

std::vector<Typo> ReadRealTypos(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::vector<Typo> typos;
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    Typo typo{kReal, {}, {}};
    if (ToCp1251(line.substr(0, tab), &typo.typed) &&
        ToCp1251(line.substr(tab + 1), &typo.intended))
      typos.push_back(std::move(typo));
  }
  return typos;
}

}  // namespace vb::bench
