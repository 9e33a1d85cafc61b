#include "typing_cost.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "letter_case.h"

namespace vb {
namespace {

// The costs are hundredths of a plain edit. What people mistype costs less: a letter for itself
// in the other case, е/ё, и/й and ь/ъ, the vowels that sound alike in an unstressed place (о/а,
// е/и, е/я, и/я, а/я, е/э, и/ы), a voiced consonant for its voiceless pair (б/п, в/ф, г/к, д/т,
// ж/ш, з/с), the English vowels, which sound alike where unstressed, and the letters that
// spell one sound (c/k, c/s, s/z, i/y), a neighbouring key on the ЙЦУКЕН or the QWERTY layout.
constexpr int kPlain = 100;
constexpr int kCase = 10;
// A writer seldom mistakes how a word begins: a first letter replaced or left out costs more,
// unless it is a letter of a pair alike in sound (зделать, сдесь), which is written by ear
// anywhere. A letter added before the first does not: it is as often a short word run into
// this one (alot, вобщем).
constexpr int kFirstLetter = 20;
// Leaving a letter out and swapping two neighbours are the commonest slips of a fast typist,
// and unlike a wrong or an added letter they hold no choice of letter: cheaper than either.
constexpr int kSwap = 30;
// A letter typed two places early or late (boaut, agina, tath) is one slip of the same kind, but
// far rarer than a swap of neighbours: as dear as a plain edit, yet one slip, so it comes before
// the words of two slips. Any cheaper and it crowds out letters added (a word with a letter
// added is often another with one moved).
constexpr int kMoved = 100;
constexpr int kDropped = 35;
constexpr int kDoubleDropped = 25;
constexpr int kSignDropped = 30;
constexpr int kDoubled = 40;
// A neighbouring key pressed instead of the right one, or beside it as well.
constexpr int kBesideKeyReplaced = 60;
constexpr int kBesideKey = 70;

// Code page 1251, small letters.
constexpr unsigned char kSoft = 0xFC, kHard = 0xFA;

// The keyboard rows, each key of a row between the two keys above it, as on the common
// keyboards: key k of a row touches keys k - 1 and k of the row below.
const char* const kRows[][3] = {
    {"\xE9\xF6\xF3\xEA\xE5\xED\xE3\xF8\xF9\xE7\xF5\xFA",  // й ц у к е н г ш щ з х ъ
     "\xF4\xFB\xE2\xE0\xEF\xF0\xEE\xEB\xE4\xE6\xFD",      // ф ы в а п р о л д ж э
     "\xFF\xF7\xF1\xEC\xE8\xF2\xFC\xE1\xFE"},             // я ч с м и т ь б ю
    {"qwertyuiop", "asdfghjkl", "zxcvbnm"},
};

struct Pair {
  const char* letters;  // two small letters
  int cost;
};

const Pair kPairs[] = {
    {"\xE5\xB8", 15},  // е ё
    {"\xE8\xE9", 30},
    {"\xFC\xFA", 30},  // и й, ь ъ
    {"\xEE\xE0", 40},
    {"\xE5\xE8", 40},
    {"\xE5\xFF", 40},  // о а, е и, е я
    {"\xE8\xFF", 40},
    {"\xE0\xFF", 40},
    {"\xE5\xFD", 40},  // и я, а я, е э
    {"\xE8\xFB", 40},  // и ы
    {"\xB8\xEE", 40},  // ё о, as ё is heard after a hissing letter
    {"\xF7\xF8", 50},  // ч ш, as in что, конечно
    {"\xE1\xEF", 50},
    {"\xE2\xF4", 50},
    {"\xE3\xEA", 50},  // б п, в ф, г к
    {"\xE4\xF2", 50},
    {"\xE6\xF8", 50},
    {"\xE7\xF1", 50},  // д т, ж ш, з с
    // English vowels all sound alike where unstressed, and some letters spell one sound.
    {"ae", 50},
    {"ai", 50},
    {"ao", 50},
    {"au", 50},
    {"ei", 50},
    {"eo", 50},
    {"eu", 50},
    {"io", 50},
    {"iu", 50},
    {"ou", 50},
    {"iy", 50},
    {"ck", 50},
    {"cs", 50},
    {"sz", 50},
    {"gj", 50},
};

// Groups of letters that spell one sound, written for each other by a writer who spells by
// ear, which letter by letter would be several edits: (intended, typed) both ways, small
// letters in code page 1251. English: ph/f, qu/kw, x/ks, -tion/-sion/-shun, -ture/-cher, ough
// and augh as they are heard, igh/i and ight/ite, y/ie, oo/u, ou/ow, ch/k; Russian: тс, тьс and
// дс as ц, сч, зч and жч as щ, о and е after ж, ш, ч, щ (where both are heard as ё), the в
// heard in -ого/-его (only at the end).
struct Rewrite {
  const char* intended;
  const char* typed;
  int cost;
  bool at_end;
};

constexpr int kSpeltAlike = 40;
constexpr int kHeardAlike = 60;  // groups further apart in writing (ough, ture)

const Rewrite kRewrites[] = {
    {"ph", "f", kSpeltAlike, false},
    {"qu", "kw", kSpeltAlike, false},
    {"x", "ks", kSpeltAlike, false},
    {"x", "cks", kSpeltAlike, false},
    {"tion", "sion", kSpeltAlike, false},
    {"tion", "shun", kSpeltAlike, false},
    {"sion", "shun", kSpeltAlike, false},
    {"ssion", "tion", kSpeltAlike, false},
    {"cian", "tion", kSpeltAlike, false},
    {"ture", "cher", kHeardAlike, false},
    {"ough", "uff", kHeardAlike, false},
    {"ough", "off", kHeardAlike, false},
    {"ough", "ow", kHeardAlike, false},
    {"ough", "o", kHeardAlike, false},
    {"ough", "u", kHeardAlike, false},
    {"ough", "oo", kHeardAlike, false},
    {"augh", "af", kHeardAlike, false},
    {"augh", "aw", kHeardAlike, false},
    {"igh", "i", kSpeltAlike, false},
    {"ight", "ite", kSpeltAlike, false},
    {"y", "ie", kSpeltAlike, false},
    {"oo", "u", kSpeltAlike, false},
    {"ou", "ow", kSpeltAlike, false},
    {"ch", "k", kSpeltAlike, false},
    {"\xF2\xF1", "\xF6", kSpeltAlike, false},             // тс ц
    {"\xF2\xFC\xF1", "\xF6", kSpeltAlike, false},         // тьс ц
    {"\xE4\xF1", "\xF6", kSpeltAlike, false},             // дс ц
    {"\xF1\xF7", "\xF9", kSpeltAlike, false},             // сч щ
    {"\xE7\xF7", "\xF9", kSpeltAlike, false},             // зч щ
    {"\xE6\xF7", "\xF9", kSpeltAlike, false},             // жч щ
    {"\xE6\xEE", "\xE6\xE5", kSpeltAlike, false},         // жо же
    {"\xF8\xEE", "\xF8\xE5", kSpeltAlike, false},         // шо ше
    {"\xF7\xEE", "\xF7\xE5", kSpeltAlike, false},         // чо че
    {"\xF9\xEE", "\xF9\xE5", kSpeltAlike, false},         // що ще
    {"\xEE\xE3\xEE", "\xEE\xE2\xEE", kSpeltAlike, true},  // ого ово
    {"\xE5\xE3\xEE", "\xE5\xE2\xEE", kSpeltAlike, true},  // его ево
};

}  // namespace

// The cost of writing one small letter for another, and which keys touch; fixed data of the
// layouts and of the language.
struct TypingTables {
  std::uint8_t replace[256][256];
  bool beside[256][256];
  // The rewrites both ways, by the last letter of their typed side.
  struct Way {
    const char* intended;
    const char* typed;
    size_t intended_length, typed_length;
    int cost;
    bool at_end;
  };
  std::vector<Way> ending_in[256];

  TypingTables() {
    for (auto& row : replace) std::fill(std::begin(row), std::end(row), kPlain);
    for (auto& row : beside) std::fill(std::begin(row), std::end(row), false);
    auto touch = [this](unsigned char a, unsigned char b) { beside[a][b] = beside[b][a] = true; };
    for (const auto& layout : kRows)
      for (int r = 0; r < 3; ++r) {
        const auto* row = reinterpret_cast<const unsigned char*>(layout[r]);
        const size_t length = std::char_traits<char>::length(layout[r]);
        for (size_t k = 0; k + 1 < length; ++k) touch(row[k], row[k + 1]);
        if (r == 2) continue;
        const auto* below = reinterpret_cast<const unsigned char*>(layout[r + 1]);
        const size_t below_length = std::char_traits<char>::length(layout[r + 1]);
        for (size_t k = 0; k < length; ++k) {
          if (k >= 1 && k - 1 < below_length) touch(row[k], below[k - 1]);
          if (k < below_length) touch(row[k], below[k]);
        }
      }
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b)
        if (beside[a][b]) replace[a][b] = kBesideKeyReplaced;
    for (const Pair& pair : kPairs) {
      const auto a = static_cast<unsigned char>(pair.letters[0]);
      const auto b = static_cast<unsigned char>(pair.letters[1]);
      replace[a][b] = replace[b][a] = static_cast<std::uint8_t>(pair.cost);
    }
    for (const Rewrite& r : kRewrites) {
      const size_t a = std::char_traits<char>::length(r.intended);
      const size_t b = std::char_traits<char>::length(r.typed);
      ending_in[static_cast<unsigned char>(r.typed[b - 1])].push_back(
          {r.intended, r.typed, a, b, r.cost, r.at_end});
      ending_in[static_cast<unsigned char>(r.intended[a - 1])].push_back(
          {r.typed, r.intended, b, a, r.cost, r.at_end});
    }
  }
};

namespace {

// Whether the `length` characters at `text`, lowered through `lower`, are the small `letters`.
bool Spells(const unsigned char* lower, const unsigned char* text, const char* letters,
            size_t length) {
  for (size_t k = 0; k < length; ++k)
    if (lower[text[k]] != static_cast<unsigned char>(letters[k])) return false;
  return true;
}

const TypingTables& Tables() {
  static const TypingTables tables;
  return tables;
}

}  // namespace

TypingCost::TypingCost() : tables_(&Tables()) {
  for (int c = 0; c < 256; ++c) lower_[c] = SystemLower(static_cast<unsigned char>(c));
}

int TypingCost::Replace(unsigned char typed, unsigned char intended) const {
  if (typed == intended) return 0;
  const unsigned char a = lower_[typed], b = lower_[intended];
  if (a == b) return kCase;
  const bool case_differs = (a == typed) != (b == intended);
  return tables_->replace[a][b] + (case_differs ? kCase : 0);
}

int TypingCost::Add(unsigned char added, unsigned char before, unsigned char after) const {
  const unsigned char a = lower_[added], b = lower_[before], c = lower_[after];
  if ((before != 0 && a == b) || (after != 0 && a == c)) return kDoubled;
  if ((before != 0 && tables_->beside[a][b]) || (after != 0 && tables_->beside[a][c]))
    return kBesideKey;
  return kPlain;
}

int TypingCost::Drop(unsigned char dropped, unsigned char before, unsigned char after) const {
  const unsigned char a = lower_[dropped];
  if ((before != 0 && a == lower_[before]) || (after != 0 && a == lower_[after]))
    return kDoubleDropped;
  if (a == kSoft || a == kHard) return kSignDropped;
  return kDropped;
}

int TypingCost::operator()(const std::string& typed, const std::string& intended,
                           int* slips) const {
  const size_t n = std::min(typed.size(), kLongestQuery);
  const size_t m = std::min(intended.size(), kLongestQuery);
  const auto* t = reinterpret_cast<const unsigned char*>(typed.data());
  const auto* w = reinterpret_cast<const unsigned char*>(intended.data());
  auto at = [](const unsigned char* s, size_t length, size_t i) -> unsigned char {
    return i < length ? s[i] : 0;
  };
  // cost[i][j]: what turns the first j letters of the intended word into the first i typed,
  // times kSlipBits, plus the slips of that cheapest way (the fewest of the equal ones).
  constexpr int kSlipBits = 64;  // more than the steps of any two words
  auto step = [](int price) { return price * kSlipBits + (price != 0); };
  int cost[kLongestQuery + 1][kLongestQuery + 1];
  cost[0][0] = 0;
  for (size_t i = 1; i <= n; ++i)
    cost[i][0] = cost[i - 1][0] + step(Add(t[i - 1], i >= 2 ? t[i - 2] : 0, at(t, n, i)));
  for (size_t j = 1; j <= m; ++j)
    cost[0][j] = cost[0][j - 1] + step(Drop(w[j - 1], j >= 2 ? w[j - 2] : 0, at(w, m, j)) +
                                       (j == 1 ? kFirstLetter : 0));
  // The rewrites whose typed side ends each typed prefix: few, and for most words none, which
  // leaves the plain steps alone.
  constexpr size_t kMostWays = 4;
  const TypingTables& table = *tables_;
  const TypingTables::Way* ways[kLongestQuery + 1][kMostWays];
  size_t way_count[kLongestQuery + 1] = {};
  bool any_way = false;
  for (size_t i = 1; i <= n; ++i)
    for (const TypingTables::Way& way : table.ending_in[lower_[t[i - 1]]])
      if (way.typed_length <= i && way_count[i] < kMostWays &&
          Spells(lower_, t + i - way.typed_length, way.typed, way.typed_length)) {
        ways[i][way_count[i]++] = &way;
        any_way = true;
      }
  auto fill = [&](auto with_ways) {
    for (size_t i = 1; i <= n; ++i)
      for (size_t j = 1; j <= m; ++j) {
        const int replace = Replace(t[i - 1], w[j - 1]);
        const bool first_mistaken = i == 1 && j == 1 && replace >= kBesideKeyReplaced;
        int best = cost[i - 1][j - 1] + step(replace + (first_mistaken ? kFirstLetter : 0));
        best = std::min(best,
                        cost[i - 1][j] + step(Add(t[i - 1], i >= 2 ? t[i - 2] : 0, at(t, n, i))));
        best = std::min(best,
                        cost[i][j - 1] + step(Drop(w[j - 1], j >= 2 ? w[j - 2] : 0, at(w, m, j)) +
                                              (j == 1 ? kFirstLetter : 0)));
        if (i >= 2 && j >= 2 && t[i - 1] == w[j - 2] && t[i - 2] == w[j - 1] &&
            t[i - 1] != t[i - 2])
          best = std::min(best, cost[i - 2][j - 2] + step(kSwap));
        if (i >= 3 && j >= 3 && t[i - 3] != t[i - 2] && t[i - 2] != t[i - 1] &&
            t[i - 3] != t[i - 1]) {
          const bool later = t[i - 3] == w[j - 2] && t[i - 2] == w[j - 1] && t[i - 1] == w[j - 3];
          const bool earlier = t[i - 3] == w[j - 1] && t[i - 2] == w[j - 3] && t[i - 1] == w[j - 2];
          if (later || earlier) best = std::min(best, cost[i - 3][j - 3] + step(kMoved));
        }
        if constexpr (decltype(with_ways)::value) {
          for (size_t k = 0; k < way_count[i]; ++k) {
            const TypingTables::Way& way = *ways[i][k];
            const size_t a = way.intended_length;
            if (a <= j && (!way.at_end || (i == n && j == m)) &&
                Spells(lower_, w + j - a, way.intended, a))
              best = std::min(best, cost[i - way.typed_length][j - a] + step(way.cost));
          }
        }
        cost[i][j] = best;
      }
  };
  if (any_way)
    fill(std::true_type{});
  else
    fill(std::false_type{});
  if (slips != nullptr) *slips = cost[n][m] % kSlipBits;
  return cost[n][m] / kSlipBits;
}

}  // namespace vb
