#include "typo_sets_sound.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "typo_sets.h"

namespace vb::bench {
namespace {

// Where a rewrite applies: anywhere, not at the first letter (a vowel there is mostly the
// stressed or the clearly heard one), at the start, at the end, or at the end and before a
// consonant (where Russian voiced and voiceless consonants sound alike).
enum Place { kAnywhere, kInside, kAtStart, kAtEnd, kEndOrBeforeConsonant };

struct Rewrite {
  const char* from;  // UTF-8; "" only at the end: a letter added there
  const char* to;
  Place place;
};

// How English is misspelt by ear: letters and groups that spell the same sound.
const Rewrite kEnglish[] = {
    {"ph", "f", kAnywhere},
    {"f", "ph", kAnywhere},
    {"ca", "ka", kAnywhere},
    {"co", "ko", kAnywhere},
    {"cu", "ku", kAnywhere},
    {"ck", "k", kAnywhere},
    {"ck", "c", kAnywhere},
    {"k", "c", kAnywhere},
    {"ce", "se", kAnywhere},
    {"ci", "si", kAnywhere},
    {"cy", "sy", kAnywhere},
    {"se", "ce", kAnywhere},
    {"si", "ci", kAnywhere},
    {"qu", "kw", kAnywhere},
    {"x", "ks", kAnywhere},
    {"s", "z", kInside},
    {"z", "s", kAnywhere},
    {"ie", "ei", kAnywhere},
    {"ei", "ie", kAnywhere},
    {"ee", "ea", kAnywhere},
    {"ea", "ee", kAnywhere},
    {"oo", "u", kAnywhere},
    {"ou", "ow", kAnywhere},
    {"ai", "ay", kAnywhere},
    {"ay", "ai", kAnywhere},
    {"tion", "sion", kAnywhere},
    {"tion", "shun", kAnywhere},
    {"sion", "tion", kAnywhere},
    {"ssion", "tion", kAnywhere},
    {"cian", "tion", kAnywhere},
    {"tial", "cial", kAnywhere},
    {"cial", "tial", kAnywhere},
    {"ture", "cher", kAnywhere},
    {"sure", "shur", kAnywhere},
    {"e", "", kAtEnd},
    {"", "e", kAtEnd},
    {"ight", "ite", kAnywhere},
    {"ough", "uff", kAnywhere},
    {"ough", "off", kAnywhere},
    {"ough", "o", kAnywhere},
    {"ough", "ow", kAnywhere},
    {"augh", "af", kAnywhere},
    {"augh", "aw", kAnywhere},
    {"kn", "n", kAtStart},
    {"wr", "r", kAtStart},
    {"gn", "n", kAnywhere},
    {"mb", "m", kAtEnd},
    {"wh", "w", kAtStart},
    {"ps", "s", kAtStart},
    {"rh", "r", kAnywhere},
    {"sc", "s", kAnywhere},
    {"dge", "ge", kAnywhere},
    {"tch", "ch", kAnywhere},
    {"ch", "tch", kInside},
    {"able", "ible", kAtEnd},
    {"ible", "able", kAtEnd},
    {"ance", "ence", kAtEnd},
    {"ence", "ance", kAtEnd},
    {"ant", "ent", kAtEnd},
    {"ent", "ant", kAtEnd},
    {"er", "or", kAtEnd},
    {"or", "er", kAtEnd},
    {"ar", "er", kAtEnd},
    {"le", "el", kAtEnd},
    {"el", "le", kAtEnd},
    {"al", "le", kAtEnd},
    {"y", "ie", kAtEnd},
    {"ey", "y", kAtEnd},
    {"ous", "us", kAtEnd},
    {"i", "y", kInside},
    {"y", "i", kInside},
};

// How Russian is misspelt by ear: unstressed vowels, consonants that sound alike where they
// stand, clusters spoken shorter than written, and the signs.
const Rewrite kRussian[] = {
    {"о", "а", kInside},
    {"а", "о", kInside},
    {"е", "и", kInside},
    {"и", "е", kInside},
    {"я", "е", kInside},
    {"е", "я", kInside},
    {"я", "и", kInside},
    {"ё", "о", kAnywhere},
    {"жи", "жы", kAnywhere},
    {"ши", "шы", kAnywhere},
    {"чу", "чю", kAnywhere},
    {"щу", "щю", kAnywhere},
    {"ча", "чя", kAnywhere},
    {"ща", "щя", kAnywhere},
    {"ци", "цы", kAnywhere},
    {"б", "п", kEndOrBeforeConsonant},
    {"п", "б", kEndOrBeforeConsonant},
    {"в", "ф", kEndOrBeforeConsonant},
    {"ф", "в", kEndOrBeforeConsonant},
    {"г", "к", kEndOrBeforeConsonant},
    {"к", "г", kEndOrBeforeConsonant},
    {"д", "т", kEndOrBeforeConsonant},
    {"т", "д", kEndOrBeforeConsonant},
    {"ж", "ш", kEndOrBeforeConsonant},
    {"ш", "ж", kEndOrBeforeConsonant},
    {"з", "с", kEndOrBeforeConsonant},
    {"с", "з", kEndOrBeforeConsonant},
    {"ого", "ово", kAtEnd},
    {"его", "ево", kAtEnd},
    {"чт", "шт", kAnywhere},
    {"чн", "шн", kAnywhere},
    {"тся", "ца", kAtEnd},
    {"ться", "ца", kAtEnd},
    {"ться", "тся", kAtEnd},
    {"тся", "ться", kAtEnd},
    {"тс", "ц", kAnywhere},
    {"дс", "ц", kAnywhere},
    {"ц", "тс", kAnywhere},
    {"сч", "щ", kAnywhere},
    {"щ", "сч", kAnywhere},
    {"зч", "щ", kAnywhere},
    {"стн", "сн", kAnywhere},
    {"здн", "зн", kAnywhere},
    {"вств", "ств", kAnywhere},
    {"лнц", "нц", kAnywhere},
    {"рдц", "рц", kAnywhere},
    {"стл", "сл", kAnywhere},
    {"сн", "стн", kInside},
    {"зн", "здн", kInside},
    {"ь", "", kAnywhere},
    {"ъ", "ь", kAnywhere},
    {"ч", "чь", kAtEnd},
    {"ш", "шь", kAtEnd},
    {"шь", "ш", kAtEnd},
};

struct Rules {
  std::vector<Rewrite> rewrites;
  std::vector<std::string> from, to;  // code page 1251
  std::string vowels;
};

const Rules& RulesOf(const std::string& language) {
  static const Rules english = [] {
    Rules r;
    for (const Rewrite& w : kEnglish)
      r.rewrites.push_back(w), r.from.push_back(w.from), r.to.push_back(w.to);
    r.vowels = "aeiouy";
    return r;
  }();
  static const Rules russian = [] {
    Rules r;
    for (const Rewrite& w : kRussian) {
      std::string from, to;
      ToCp1251(w.from, &from);
      ToCp1251(w.to, &to);
      r.rewrites.push_back(w), r.from.push_back(from), r.to.push_back(to);
    }
    ToCp1251("аеёиоуыэюя", &r.vowels);
    return r;
  }();
  if (language == "en") return english;
  if (language == "ru") return russian;
  throw std::runtime_error("no sound rules for the language " + language);
}

bool IsVowel(const Rules& rules, char c) { return rules.vowels.find(c) != std::string::npos; }

// The places in `word` where rewrite `i` applies.
std::vector<size_t> PlacesOf(const Rules& rules, size_t i, const std::string& word) {
  std::vector<size_t> places;
  const std::string& from = rules.from[i];
  const Place place = rules.rewrites[i].place;
  if (from.empty()) {
    if (place == kAtEnd && !IsVowel(rules, word.back())) places.push_back(word.size());
    return places;
  }
  for (size_t at = word.find(from); at != std::string::npos; at = word.find(from, at + 1)) {
    const size_t end = at + from.size();
    const bool fits =
        place == kAnywhere || (place == kInside && at > 0) || (place == kAtStart && at == 0) ||
        (place == kAtEnd && end == word.size()) ||
        (place == kEndOrBeforeConsonant && (end == word.size() || !IsVowel(rules, word[end])));
    if (fits) places.push_back(at);
  }
  return places;
}

// One rewrite of `word` drawn by kind (a rule, or a letter doubled or made single), then by
// place; false when none fits.
bool OneRewrite(const Rules& rules, std::mt19937& random, std::string* word) {
  std::vector<size_t> doubles, singles;
  for (size_t i = 1; i < word->size(); ++i) {
    const char c = (*word)[i];
    if (c == (*word)[i - 1] && !IsVowel(rules, c)) doubles.push_back(i);
    // A consonant between vowels, which a writer may hear as long.
    if (i + 1 < word->size() && !IsVowel(rules, c) && IsVowel(rules, (*word)[i - 1]) &&
        IsVowel(rules, (*word)[i + 1]))
      singles.push_back(i);
  }
  std::vector<size_t> fitting;
  for (size_t i = 0; i < rules.rewrites.size(); ++i)
    if (!PlacesOf(rules, i, *word).empty()) fitting.push_back(i);
  const size_t kinds = fitting.size() + !doubles.empty() + !singles.empty();
  if (kinds == 0) return false;
  size_t pick = random() % kinds;
  if (pick < fitting.size()) {
    const size_t i = fitting[pick];
    const std::vector<size_t> places = PlacesOf(rules, i, *word);
    word->replace(places[random() % places.size()], rules.from[i].size(), rules.to[i]);
    return true;
  }
  pick -= fitting.size();
  if (pick == 0 && !doubles.empty()) {
    word->erase(doubles[random() % doubles.size()], 1);
    return true;
  }
  const size_t at = singles[random() % singles.size()];
  word->insert(at, 1, (*word)[at]);
  return true;
}

}  // namespace

bool SpellByEar(const std::string& word, const std::string& language, std::mt19937& random,
                std::string* typed) {
  const Rules& rules = RulesOf(language);
  std::string spelt = word;
  if (!OneRewrite(rules, random, &spelt)) return false;
  constexpr size_t kTwoRewrites = 6;
  if (word.size() >= kTwoRewrites && random() % 2 == 0) OneRewrite(rules, random, &spelt);
  if (spelt == word) return false;
  *typed = spelt;
  return true;
}

const ShortWords& ShortWordsOf(const std::string& language) {
  static const ShortWords english{
      {"a",   "an",   "in",    "on",   "at",  "to",   "of",  "as",   "by", "no",  "so", "all",
       "any", "some", "every", "each", "for", "with", "out", "over", "up", "not", "the"},
      {"as", "too", "up", "out", "off", "in", "on", "of", "to"},
      {},
      {}};
  static const ShortWords russian = [] {
    ShortWords w;
    auto add = [](std::vector<std::string>* to, std::initializer_list<const char*> words) {
      for (const char* utf8 : words) {
        std::string word;
        ToCp1251(utf8, &word);
        to->push_back(word);
      }
    };
    add(&w.before,
        {"в", "на", "не", "по", "за", "из", "от", "до",  "без", "под", "над", "при", "про", "для",
         "с", "к",  "у",  "о",  "и",  "а",  "но", "как", "что", "так", "все", "ни",  "во",  "со"});
    add(&w.after, {"бы", "же", "ли", "ведь", "уж"});
    add(&w.after_hyphen, {"то", "либо", "нибудь"});
    add(&w.hyphen_heads, {"где",   "кто",   "что", "как",    "куда",   "когда",  "какой",
                          "какая", "какие", "чей", "откуда", "почему", "зачем",  "чего",
                          "кого",  "кому",  "чем", "кем",    "какого", "сколько"});
    return w;
  }();
  if (language == "en") return english;
  if (language == "ru") return russian;
  throw std::runtime_error("no short words for the language " + language);
}

bool RunTogether(const std::string& word, const std::string& language, std::mt19937& random,
                 const std::function<bool(const std::string&)>& is_listed, std::string* typed,
                 std::string* intended) {
  const ShortWords& words = ShortWordsOf(language);
  std::string left, right, joint = " ";
  const unsigned way = random() % 8;
  if (way == 0 && !words.after_hyphen.empty()) {
    // A pronoun or an adverb with its particle, the hyphen left out (гдето, ктонибудь).
    left = words.hyphen_heads[random() % words.hyphen_heads.size()];
    right = words.after_hyphen[random() % words.after_hyphen.size()];
    joint = "-";
  } else if (way <= 2) {
    left = word;
    right = words.after[random() % words.after.size()];
  } else {
    left = words.before[random() % words.before.size()];
    right = word;
  }
  if (!is_listed(left) || !is_listed(right)) return false;
  *typed = left + right;
  *intended = left + joint + right;
  return true;
}

}  // namespace vb::bench
