// Ranked suggestions: everyday typos of each kind with the intended word first, the cheaper
// typing slip ahead of a plain edit that byte order would put first, words of two edits, words
// alike in sound, two words run together, capitals, ties, the count, several lists, the edge
// words, a plain reference over every word of random lists, and the failed file steps.
#include "ranked_suggestions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "codepage.h"
#include "edit_reference.h"
#include "fault_env.h"
#include "letter_case.h"
#include "rank_file.h"
#include "record.h"
#include "scratch.h"
#include "short_read.h"
#include "sound_key.h"
#include "suggestion_prices.h"
#include "typing_cost.h"

namespace vb::test {
namespace {

// UTF-8 Russian and ASCII as code page 1251 bytes, for readable cases.
std::string Cp(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const unsigned u = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
    if (u >= 0x410 && u <= 0x44F)
      out += static_cast<char>(0xC0 + (u - 0x410));
    else if (u == 0x451)
      out += '\xB8';
    else if (u == 0x401)
      out += '\xA8';
    else
      out += '?';
  }
  return out;
}

std::vector<std::string> Cps(const std::vector<std::string>& words) {
  std::vector<std::string> out;
  for (const std::string& w : words) out.push_back(Cp(w));
  return out;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : ", ") + w;
  return text;
}

class RankedSuggestionsTest : public testing::Test {
 protected:
  // A sorted list of the words given in UTF-8.
  std::string List(const std::string& name, const std::vector<std::string>& words) {
    std::vector<std::string> sorted = Cps(words);
    std::sort(sorted.begin(), sorted.end());
    const std::string path = folder_.Path(name);
    WriteList(path, sorted);
    return path;
  }
  std::vector<std::string> Suggest(const std::string& utf8, const std::vector<std::string>& paths,
                                   size_t max_count = 10) {
    return RankedSuggestions(Cp(utf8), paths, max_count, Env::Default());
  }

  ScratchDir folder_;
};

TEST_F(RankedSuggestionsTest, EverydayTyposGetTheIntendedWordFirst) {
  const std::string main =
      List("main.dic", {"агентство", "здравствуйте", "карта", "корова", "коровы", "очень",
                        "пожалуйста", "серебряный", "членство", "кирова", "серебряные"});
  const struct {
    const char* typed;
    const char* intended;
  } cases[] = {
      {"карова", "корова"},             // a vowel in an unstressed place
      {"корвоа", "корова"},             // two neighbours swapped
      {"серебрянный", "серебряный"},    // a letter doubled
      {"здраствуйте", "здравствуйте"},  // a letter left out
      {"пожалуста", "пожалуйста"},      // й left out
      {"оччень", "очень"},              // a letter doubled
      {"агенство", "агентство"},        // a letter left out
      {"корлва", "корова"},             // a neighbouring key
      {"корова", "корова"},             // as written: first
  };
  for (const auto& c : cases) {
    const std::vector<std::string> got = Suggest(c.typed, {main});
    ASSERT_FALSE(got.empty()) << c.typed;
    EXPECT_EQ(Cp(c.intended), got[0]) << c.typed << ": " << Joined(got);
  }
}

TEST_F(RankedSuggestionsTest, ATypingSlipComesBeforeAPlainEditThatSortsFirst) {
  // Each pair: the intended word, and another one plain edit away that byte order puts first.
  const struct {
    const char* typed;
    const char* intended;
    const char* other;
  } cases[] = {
      {"hrllo", "hello", "hallo"},               // QWERTY neighbour
      {"маиа", "мама", "мала"},                  // ЙЦУКЕН neighbour
      {"сёл", "сел", "сал"},                     // е/ё
      {"чаи", "чай", "чад"},                     // и/й
      {"обьем", "объем", "обаем"},               // ь/ъ
      {"карова", "корова", "кирова"},            // о/а unstressed
      {"сат", "сад", "саг"},                     // voiceless for voiced
      {"оччень", "очень", "очаень"},             // a doubled letter
      {"клас", "класс", "клан"},                 // one of a double left out
      {"сотл", "стол", "сотк"},                  // a swap
      {"agina", "again", "aaginna"},             // a letter moved two places: one slip, not two
      {"палто", "пальто", "пално"},              // ь left out
      {"щастье", "счастье", "аастье"},           // щ for сч, one sound
      {"fotograph", "photograph", "fotograpg"},  // f for ph: one slip of two edits
      {"dat", "dap", "bat"},                     // not the first letter
      {"сдесь", "здесь", "вдесь"},               // but a sound written by ear there too
  };
  for (const auto& c : cases) {
    ASSERT_LT(Cp(c.other), Cp(c.intended)) << c.typed;
    const std::string list = List("pair.dic", {c.intended, c.other});
    EXPECT_EQ(Cps({c.intended, c.other}), Suggest(c.typed, {list})) << c.typed;
  }
}

TEST_F(RankedSuggestionsTest, TwoEditsForAWordLongEnoughRankedAfterOneOfTheSameSlips) {
  const std::string main = List("main.dic", {"здравствуйте", "здравствуй", "кота"});
  const std::string custom = List("custom.dic", {"здравствуйтe"});  // a Latin e: one edit
  // Two letters left out of a long word: found; of a short one: not.
  EXPECT_EQ(Cps({"здравствуйте"}), Suggest("здраствуте", {main}));
  EXPECT_EQ(Cps({}), Suggest("кт", {main}));
  // A word of two edits beside one of one, in whichever list: after it.
  EXPECT_EQ(Cps({"здравствуйтe", "здравствуйте"}), Suggest("здраствуйтe", {main, custom}));
  EXPECT_EQ(Cps({"здравствуйтe", "здравствуйте"}), Suggest("здраствуйтe", {custom, main}));
}

// A word alike in sound is priced below one as many slips away that is not, and, through the
// rank file beside a list, found however far apart it is written; how common a word is settles
// what the slips leave even. A rank file made for another state of the list is made again.
TEST_F(RankedSuggestionsTest, TheRankFileAddsWordsAlikeInSoundAndCommonness) {
  for (SoundMatch alike : {SoundMatch::kConsonants, SoundMatch::kWhole})
    for (int typing : {25, 100, 160, 400})
      for (int edits : {1, 2})
        EXPECT_LT(WordCost(typing, edits, alike), WordCost(typing + 1, edits, SoundMatch::kNone))
            << typing;
  // A Russian key, which holds the vowels, vouches for more than an English one.
  EXPECT_EQ(SoundMatch::kWhole, MatchOf(SoundKey(Cp("сдесь")), SoundKey(Cp("здесь"))));
  EXPECT_EQ(SoundMatch::kConsonants, MatchOf(SoundKey("seperate"), SoundKey("separate")));
  EXPECT_EQ(SoundMatch::kNone, MatchOf(SoundKey("cat"), SoundKey("bat")));
  EXPECT_EQ(SoundMatch::kNone, MatchOf("", ""));
  EXPECT_LT(WordCost(100, 1, SoundMatch::kWhole), WordCost(100, 1, SoundMatch::kConsonants));
  const std::string list = List("en.dic", {"cat", "cot", "fiscal", "physical"});
  auto make_rank_file = [&list](const std::vector<unsigned char>& commonness) {
    WriteBytes(RankFilePath(list), MakeRankFile(ReadBytes(list), commonness));
  };
  // Byte order of the list: cat, cot, fiscal, physical.
  EXPECT_EQ(Cps({"cat", "cot"}), Suggest("cxt", {list}));
  EXPECT_EQ(Cps({}), Suggest("fisicle", {list}));
  make_rank_file({});
  EXPECT_EQ(Cps({"cat", "cot"}), Suggest("cxt", {list}));
  EXPECT_EQ(Cps({"physical", "fiscal"}), Suggest("fisicle", {list}));  // f for ph: one slip
  make_rank_file({3, 1, 2, 1});
  EXPECT_EQ(Cps({"cot", "cat"}), Suggest("cxt", {list}));
  EXPECT_EQ(Cps({"physical", "fiscal"}), Suggest("fisicle", {list}));
  // The list changed after its rank file was made: the file is made again for the list as it
  // is, the commonness of its words kept (rank_rebuild_test.cpp).
  WriteList(list, Cps({"cat", "cot", "fiscal", "physical", "zebra"}));
  EXPECT_EQ(Cps({"cot", "cat"}), Suggest("cxt", {list}));
  EXPECT_EQ(Cps({"physical", "fiscal"}), Suggest("fisicle", {list}));
  // A file that is no rank file: the same.
  WriteBytes(RankFilePath(list), "VBRANK1\n but short");
  EXPECT_EQ(Cps({"cat", "cot"}), Suggest("cxt", {list}));
}

// A word whose key is the query's with one sound left out comes from the rank file however far
// apart it is written.
TEST_F(RankedSuggestionsTest, TheRankFileAddsWordsOneSoundShortOfTheQuery) {
  const std::string list = List("en.dic", {"laughable", "lawful", "table"});
  EXPECT_EQ(Cps({}), Suggest("lawable", {list}));  // three edits from laughable
  WriteBytes(RankFilePath(list), MakeRankFile(ReadBytes(list), {}));
  EXPECT_EQ(Cps({"laughable"}), Suggest("lawable", {list}));
  EXPECT_EQ(Cps({"Laughable"}), Suggest("Lawable", {list}));
}

// A short word's letters in another order are the right keys in the wrong order: found,
// after the words of one slip; a longer word's are not looked for.
TEST_F(RankedSuggestionsTest, AShortWordsLettersInAnotherOrder) {
  const std::string list = List("en.dic", {"the", "they", "type", "from", "lemon", "melon"});
  EXPECT_EQ(Cps({"the", "they", "type"}), Suggest("tyhe", {list}));  // y two places late
  EXPECT_EQ(Cps({"from"}), Suggest("fomr", {list}));
  EXPECT_EQ(Cps({"From"}), Suggest("Fomr", {list}));
  EXPECT_EQ(Cps({}), Suggest("nomel", {list}));  // five letters, more than two edits away
  // A letter typed two places late is one slip (tyhe: they), before a first letter replaced.
  const std::string moved = List("moved.dic", {"bath", "that"});
  EXPECT_EQ(Cps({"that", "bath"}), Suggest("tath", {moved}));
}

// A regular past of a verb whose past is irregular (teached) is the irregular one misspelt:
// found however many letters apart, before the words of one slip; the participle after the
// past; nothing when the lists hold the query as written.
TEST_F(RankedSuggestionsTest, AnIrregularPastForARegularOne) {
  const std::string list = List("en.dic", {"gunned", "make", "made", "naked", "ran", "run",
                                           "taught", "teach", "teacher", "teaches"});
  const struct {
    const char* typed;
    std::vector<std::string> first;
  } cases[] = {
      {"teached", {"taught", "teacher", "teaches"}},
      {"runned", {"ran", "run", "gunned"}},
      {"Maked", {"Made", "Make"}},
      {"TEACHED", {"TAUGHT"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got = Suggest(c.typed, {list});
    got.resize(std::min(got.size(), c.first.size()));
    EXPECT_EQ(Cps(c.first), got) << c.typed;
  }
  const std::string also = List("also.dic", {"taught", "teached"});
  const std::vector<std::string> got = Suggest("teached", {list, also});
  EXPECT_TRUE(got.empty() || got[0] != Cp("taught")) << Joined(got);
}

// Two words run together: one answer, with the space or the hyphen, when the lists hold both
// parts (a part of one letter only when it is a word of one letter).
TEST_F(RankedSuggestionsTest, TwoWordsRunTogetherComeAsOneAnswer) {
  const std::string main =
      List("main.dic", {"a", "lot", "в", "где", "общем", "потому", "то", "что", "t", "his"});
  // Beside the words of the lists that the slips reach: lot (an a added), где, общем (two).
  EXPECT_EQ(Cps({"lot", "a lot"}), Suggest("alot", {main}));
  EXPECT_EQ(Cps({"Lot", "A lot"}), Suggest("Alot", {main}));
  EXPECT_EQ(Cps({"где-то", "где"}), Suggest("гдето", {main}));
  EXPECT_EQ(Cps({"потому что"}), Suggest("потомучто", {main}));
  // One о of the two at the joint.
  EXPECT_EQ(Cps({"в общем", "общем"}), Suggest("вообщем", {main}));
  // из takes a hyphen before за and под only.
  const std::string from = List("from.dic", {"из", "за", "дома"});
  EXPECT_EQ(Cps({"из-за"}), Suggest("изза", {from}));
  EXPECT_EQ(Cps({"из дома", "дома"}), Suggest("издома", {from}));
  EXPECT_EQ(Cps({"his"}), Suggest("this", {main}));  // no "t his": t is no word of one letter
  EXPECT_EQ(Cps({}), Suggest("alot", {List("half.dic", {"a"})}));
  // The scan and the look-ups of the parts share one open of each list, which is closed again.
  const std::string custom = List("custom.dic", {"общем", "потом"});
  FaultEnv env(Env::Default());
  EXPECT_EQ(Cps({"в общем", "общем"}), RankedSuggestions(Cp("вообщем"), {main, custom}, 10, env));
  for (const std::string& path : {main, custom}) {
    int opens = 0, closes = 0;
    for (const FaultEnv::Call& call : env.calls()) {
      if (call.path != path) continue;
      opens += call.op == "OpenExisting";
      closes += call.op == "Close";
    }
    EXPECT_EQ(1, opens) << path;
    EXPECT_EQ(1, closes) << path;
  }
}

// With a rank file that knows commonness, a pair pays its rarer part's as a word pays its own:
// "a lot" before blot, a first letter replaced, while lot is of the commonest, after it when lot
// is rare or of no known commonness; a file of sounds alone prices the pair as before.
TEST_F(RankedSuggestionsTest, ARunTogetherPairPaysItsRarerPartsCommonness) {
  const std::string list = List("en.dic", {"a", "blot", "lot"});
  // Byte order of the list: a, blot, lot.
  const struct {
    std::vector<unsigned char> commonness;
    std::vector<std::string> expected;
  } cases[] = {
      {{1, 1, 1}, {"lot", "a lot", "blot"}},
      {{1, 1, 5}, {"blot", "lot", "a lot"}},
      {{1, 1, 0}, {"blot", "lot", "a lot"}},
      {{}, {"lot", "a lot", "blot"}},
  };
  for (const auto& c : cases) {
    WriteBytes(RankFilePath(list), MakeRankFile(ReadBytes(list), c.commonness));
    EXPECT_EQ(Cps(c.expected), Suggest("alot", {list})) << c.commonness.size();
  }
  // The list changed after its rank file was made, rare lot now where common blot was: the parts
  // are priced by the file made again in the same call, as the scan's words are.
  WriteList(list, Cps({"a", "aa", "blot", "lot"}));
  WriteBytes(RankFilePath(list), MakeRankFile(ReadBytes(list), {1, 1, 1, 5}));
  WriteList(list, Cps({"a", "blot", "lot"}));
  EXPECT_EQ(Cps({"blot", "lot", "a lot"}), Suggest("alot", {list}));
  // A part that only a list of no known commonness holds pays nothing, as that list's words.
  const std::string main = List("main.dic", {"a", "blot"});
  WriteBytes(RankFilePath(main), MakeRankFile(ReadBytes(main), {1, 1}));
  EXPECT_EQ(Cps({"lot", "a lot", "blot"}), Suggest("alot", {main, List("own.dic", {"lot"})}));
}

TEST_F(RankedSuggestionsTest, CapitalsComeBackAsTheyWereTyped) {
  const std::string main = List("main.dic", {"корова", "Москва", "ёлка"});
  const struct {
    const char* typed;
    std::vector<std::string> expected;
  } cases[] = {
      {"Карова", {"Корова"}},
      {"КАРОВА", {"КОРОВА"}},
      {"Масква", {"Москва"}},  // a name stored
                               // capitalised
      {"МАСКВА", {"МОСКВА"}},
      {"масква", {"Москва"}},  // lower case: as stored
      {"Москва", {"Москва"}},
      {"Елка", {"Ёлка"}},
      {"ЁЛКИ", {"ЁЛКА"}},
      {"К", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Cps(c.expected), Suggest(c.typed, {main})) << c.typed;
}

TEST_F(RankedSuggestionsTest, TiesGoByByteOrderAcrossListsAndTheCountCapsTheAnswer) {
  const std::string one = List("one.dic", {"bpt", "bxt"});
  const std::string two = List("two.dic", {"blt", "bmt", "bpt"});
  const std::string missing = folder_.Path("missing.dic");
  // b?t: every replacement of the vowel by a letter far from it costs the same.
  EXPECT_EQ(Cps({"blt", "bmt", "bpt", "bxt"}), Suggest("bat", {one, missing, two}));
  EXPECT_EQ(Cps({"blt", "bmt", "bpt", "bxt"}), Suggest("bat", {two, one, one}));
  for (size_t count : {0u, 1u, 3u, 4u, 100u}) {
    const std::vector<std::string> all = Cps({"blt", "bmt", "bpt", "bxt"});
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + std::min<size_t>(count, 4)),
              Suggest("bat", {one, two}, count))
        << count;
  }
  EXPECT_EQ(Cps({}), Suggest("bat", {missing}));
  EXPECT_EQ(Cps({}), Suggest("bat", {}));
}

TEST_F(RankedSuggestionsTest, EdgeWords) {
  const std::string longest = "abcdefghijklmnopqrstuvwx";  // 24 characters
  const std::string main = List("main.dic", {"корова", longest});
  const struct {
    std::string typed;
    std::vector<std::string> expected;
  } cases[] = {
      {"", {}},
      {longest + "y", {longest}},   // one added beyond what a list holds
      {longest + "yz", {longest}},  // two added
      {longest + "yzq", {}},        // 27: nothing can be two edits away
      {"к?рова", {"корова"}},       // a character outside the code page
      {"??????", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Cps(c.expected), Suggest(c.typed, {main})) << c.typed;
}

// The plain reference: every word of every list, the plain edit count, the ranking's prices
// (TypingCost, sound keys), every cut of the query whose parts the lists hold, casing.
std::vector<std::string> Reference(const std::string& word, const std::vector<std::string>& paths,
                                   size_t max_count) {
  if (word.empty() || word.size() > 26 || max_count == 0) return {};
  bool any_small = false;
  size_t capitals = 0;
  for (char c : word) {
    capitals += SystemLower(static_cast<unsigned char>(c)) != static_cast<unsigned char>(c);
    any_small |= SystemUpper(static_cast<unsigned char>(c)) != static_cast<unsigned char>(c);
  }
  const bool all_caps = capitals >= 2 && !any_small;
  const bool capital = !all_caps && SystemLower(static_cast<unsigned char>(word[0])) !=
                                        static_cast<unsigned char>(word[0]);
  std::string query = word;
  for (size_t i = 0; i < query.size(); ++i)
    if (all_caps || (capital && i == 0))
      query[i] = static_cast<char>(SystemLower(static_cast<unsigned char>(query[i])));
  const TypingCost cost;
  const std::string key = SoundKey(query);
  std::map<std::string, int> best;
  auto offer = [&best](const std::string& text, int price) {
    auto at = best.find(text);
    if (at == best.end() || at->second > price) best[text] = price;
  };
  // At equal price a word before two words (the only answers with a space or a hyphen here).
  auto two_words = [](const std::string& text) {
    return text.find_first_of(" -") != std::string::npos;
  };
  std::set<std::string> listed;
  for (const std::string& path : paths) {
    std::vector<std::string> words;
    try {
      words = ReadList(path);
    } catch (const std::exception&) {
      continue;
    }
    for (std::string w : words) {
      if (w.empty()) continue;
      listed.insert(w);
      // A query of three or four letters in another order, as stored: as two swaps or less,
      // or its slips where those are cheaper.
      if (query.size() >= 3 && query.size() <= 4 && PlainEdits(query, w) >= 2 &&
          std::is_permutation(query.begin(), query.end(), w.begin(), w.end())) {
        int slips = 0;
        const int typing = cost(query, w, &slips);
        const SoundMatch sound = MatchOf(key, SoundKey(w));
        offer(w,
              std::min(WordCost(std::min(typing, 60), 2, sound), WordCost(typing, slips, sound)));
      }
      if (all_caps || capital)
        w[0] = static_cast<char>(SystemLower(static_cast<unsigned char>(w[0])));
      const int edits = PlainEdits(query, w);
      int slips = 0;
      const int typing = cost(query, w, &slips);
      if (edits <= 1 || (edits == 2 && query.size() >= 5))
        offer(w, WordCost(typing, std::min(edits, slips), MatchOf(key, SoundKey(w))));
    }
  }
  for (const WordSplit& split : SplitsOf(query))
    if (listed.count(split.left) && listed.count(split.right))
      offer(split.Text(), SplitCost(split));
  std::vector<std::pair<int, std::string>> found;
  for (const auto& [text, price] : best) found.emplace_back(price, text);
  std::sort(found.begin(), found.end(), [&two_words](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    if (two_words(a.second) != two_words(b.second)) return two_words(b.second);
    return CompareWords(a.second, b.second) < 0;
  });
  std::vector<std::string> answer;
  for (const auto& [price, w] : found) {
    std::string text = w;
    for (size_t i = 0; i < text.size(); ++i)
      if (all_caps || (capital && i == 0))
        text[i] = static_cast<char>(SystemUpper(static_cast<unsigned char>(text[i])));
    if (std::find(answer.begin(), answer.end(), text) == answer.end()) answer.push_back(text);
    if (answer.size() == max_count) break;
  }
  return answer;
}

TEST_F(RankedSuggestionsTest, SameAnswerAsThePlainReferenceOverEveryWord) {
  std::mt19937 random(2024);
  // о а е ё и й ь ъ к л, their capitals for some, and Latin.
  const std::string letters = Cp("оаеёийьъкл") + "ab";
  auto random_word = [&](size_t longest) {
    std::string w;
    for (size_t i = 0, n = 1 + random() % longest; i < n; ++i)
      w += letters[random() % letters.size()];
    return w;
  };
  for (int round = 0; round < 12; ++round) {
    // Two lists, the second large enough for several threads in some rounds.
    std::vector<std::string> paths;
    const std::string base = random_word(10);
    for (int l = 0; l < 2; ++l) {
      const size_t count = l == 1 && round % 4 == 0 ? 70000 : 1 + random() % 2000;
      std::vector<std::string> words;
      for (size_t i = 0; i < count; ++i) {
        std::string w = i % 2 ? random_word(9) : base;
        if (i % 2 == 0)
          for (int e = static_cast<int>(random() % 3); e >= 0; --e) {
            const size_t at = random() % w.size();
            if (random() % 2)
              w[at] = letters[random() % letters.size()];
            else
              w.insert(at, 1, letters[random() % letters.size()]);
          }
        if (random() % 10 == 0)
          w[0] = static_cast<char>(SystemUpper(static_cast<unsigned char>(w[0])));
        words.push_back(w.substr(0, 24));
      }
      std::sort(words.begin(), words.end());
      paths.push_back(folder_.Path("list" + std::to_string(l) + ".dic"));
      WriteList(paths.back(), words);
    }
    for (int q = 0; q < 10; ++q) {
      std::string query = q % 3 ? base : random_word(12);
      if (q % 2 && query.size() > 1)
        query[random() % query.size()] = letters[random() % letters.size()];
      if (q % 5 == 1)
        query[0] = static_cast<char>(SystemUpper(static_cast<unsigned char>(query[0])));
      if (q % 5 == 2)
        for (char& c : query) c = static_cast<char>(SystemUpper(static_cast<unsigned char>(c)));
      const size_t count = q % 4 == 0 ? 3 : 50;
      ASSERT_EQ(Joined(Reference(query, paths, count)),
                Joined(RankedSuggestions(query, paths, count, Env::Default())))
          << "round " << round << ", query " << query;
    }
  }
}

TEST_F(RankedSuggestionsTest, FailedFileSteps) {
  const std::string main = List("main.dic", {"корова", "коровы"});
  struct Case {
    const char* op;
    bool throws;
  };
  for (const Case& c : {Case{"OpenExisting", false}, Case{"Size", true}, Case{"ReadAt", false},
                        Case{"Close", true}}) {
    FaultEnv env(Env::Default());
    ASSERT_EQ(2u, RankedSuggestions(Cp("корова"), {main}, 10, env).size());
    // The first such step on the list itself (the rank file beside it is looked for first).
    long at = 0;
    for (size_t i = 0; i < env.calls().size() && at == 0; ++i)
      if (env.calls()[i].op == c.op && env.calls()[i].path == main) at = static_cast<long>(i + 1);
    ASSERT_NE(0, at) << c.op;
    env.Reset();
    env.FailAt(at, code::kSharingViolation);
    if (c.throws) {
      try {
        RankedSuggestions(Cp("корова"), {main}, 10, env);
        ADD_FAILURE() << c.op << " failed without a throw";
      } catch (const Failure& failure) {
        EXPECT_EQ(code::kSharingViolation, failure.status().code()) << c.op;
      }
    } else {
      // A list that cannot be opened, or whose first read fails, adds nothing.
      EXPECT_EQ(Cps({}), RankedSuggestions(Cp("корова"), {main}, 10, env)) << c.op;
    }
    EXPECT_TRUE(env.fired()) << c.op;
  }
  // A short read keeps the whole records it delivered: "корова" of the two.
  ShortReadEnv short_env;
  short_env.short_read_number = 1;
  EXPECT_EQ(Cps({"корова"}), RankedSuggestions(Cp("корова"), {main}, 10, short_env));
}

}  // namespace
}  // namespace vb::test
