#include "typo_sets.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

#include "codepage.h"
#include "record.h"
#include "typo_sets_sound.h"

namespace vb::bench {
namespace {

constexpr size_t kShortest = 4;          // shorter words are left out: a typo of them is a guess
constexpr size_t kTwoEditsShortest = 5;  // two edits of a shorter word leave too little of it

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

// The edits (as OneEdit's, each letter edited once) that turn `a` into `b`: two edits that
// undo each other, or make one, give no typo of two.
size_t EditsApart(const std::string& a, const std::string& b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i >= 2 && j >= 2 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

// One edit of `kind` (kReplaced to kAdded) at a random place of *typed, with a random letter of
// `letters`; false when the draw makes no edit of that kind.
bool OneEdit(int kind, const std::string& letters, std::mt19937& random, std::string* typed) {
  const size_t at = random() % typed->size();
  const char letter = letters[random() % letters.size()];
  switch (kind) {
    case kReplaced:
      if (letter == (*typed)[at]) return false;
      (*typed)[at] = letter;
      return true;
    case kSwapped:
      if (at + 1 >= typed->size() || (*typed)[at] == (*typed)[at + 1]) return false;
      std::swap((*typed)[at], (*typed)[at + 1]);
      return true;
    case kLeftOut:
      typed->erase(at, 1);
      return true;
    default:
      typed->insert(random() % (typed->size() + 1), 1, letter);
      return true;
  }
}

}  // namespace

bool ToCp1251(const std::string& text, std::string* out) {
  WideString wide;
  if (!Utf16Of(text, &wide)) return false;
  *out = WideToAnsi(wide.data(), wide.size());
  return AnsiToWide(*out) == wide;
}

const char* const kTypoKindNames[kTypoKinds] = {"replaced", "swapped",   "left out",     "added",
                                                "by ear",   "two edits", "run together", "real"};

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

std::vector<Typo> MakeTypos(const std::vector<std::string>& list, const std::string& language,
                            size_t per_kind, unsigned seed, const WordTest& is_word,
                            const WordTest& offered) {
  const std::string letters = Alphabet(language);
  std::mt19937 random(seed);
  std::vector<std::string> words;
  for (const std::string& w : list)
    if (w.size() >= kShortest && w.find_first_not_of(letters) == std::string::npos)
      words.push_back(w);
  if (words.empty()) throw std::runtime_error("the list has no word to make typos of");
  auto listed = [&list](const std::string& w) {
    return std::binary_search(list.begin(), list.end(), w);
  };
  std::vector<Typo> typos;
  for (int kind = 0; kind < kReal; ++kind) {
    for (size_t made = 0; made < per_kind;) {
      std::string intended = words[random() % words.size()], typed = intended;
      bool made_one;
      if (kind < kOneEditKinds) {
        made_one = OneEdit(kind, letters, random, &typed);
      } else if (kind == kTwoEdits) {
        made_one = intended.size() >= kTwoEditsShortest &&
                   OneEdit(static_cast<int>(random() % kOneEditKinds), letters, random, &typed) &&
                   OneEdit(static_cast<int>(random() % kOneEditKinds), letters, random, &typed) &&
                   EditsApart(typed, intended) == 2;
      } else if (kind == kByEar) {
        made_one = SpellByEar(intended, language, random, &typed);
      } else {
        made_one = RunTogether(std::string(intended), language, random, listed, &typed, &intended);
      }
      if (!made_one || typed.size() > static_cast<size_t>(kMaxWordLength) || listed(typed) ||
          is_word(typed))
        continue;
      bool known = true;
      for (size_t from = 0; known && from < intended.size();) {
        const size_t to = std::min(intended.find_first_of(" -", from), intended.size());
        known = offered(intended.substr(from, to - from));
        from = to + 1;
      }
      if (!known) continue;
      typos.push_back({static_cast<TypoKind>(kind), intended, typed});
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
