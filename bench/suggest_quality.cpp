// The ranked suggestions against Hunspell and Aspell in one language: how often each puts the
// intended word first, among the first five and among the first ten, for synthetic typos of
// each kind and for real misspellings, and the time each takes a word.
//
// Usage: suggest_quality --language=ru|en --dictionary=<list> --out=<folder>
//                        [--real=<tsv>]...  (real misspellings, bench/typos/)
//                        [--per-kind=N] [--seed=N]
//                        [--misses=yes|five] (also lists what we do not answer first, or
//                                             not among the first five, with the place a
//                                             longer answer gives it, "-" for none)
//                        [--misses=behind]  (what a peer has among its first ten, ours not)
//                        [--peers=no]     (asks only ours)
//
// Ours answers from the list (and the rank file beside it, when there is one); Hunspell from the
// system's dictionary of the language (ru_RU, en_US: the one the list is made from), Aspell from
// its own. The synthetic typos are made of the list's words (typo_sets.h), those that a peer
// takes for a word, or whose intended word a peer lacks, left out.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_data.h"
#include "env.h"
#include "peers.h"
#include "ranked_suggestions.h"
#include "scratch.h"
#include "typo_sets.h"

namespace {

using vb::bench::kTypoKindNames;
using vb::bench::Typo;
using vb::bench::TypoKind;

constexpr size_t kAnswerCount = 10;    // the answers we are asked for, as Suggest's default
constexpr size_t kLongerAnswer = 100;  // how far a miss is looked for in a longer answer

// Where a suggester put the intended word, per kind of typo.
struct Score {
  size_t asked[vb::bench::kTypoKinds] = {}, first[vb::bench::kTypoKinds] = {},
         five[vb::bench::kTypoKinds] = {}, ten[vb::bench::kTypoKinds] = {};
  double seconds[vb::bench::kTypoKinds] = {};

  void Add(TypoKind kind, const std::vector<std::string>& answer, const std::string& intended) {
    const auto at = std::find(answer.begin(), answer.end(), intended);
    ++asked[kind];
    if (at == answer.end()) return;
    const size_t rank = static_cast<size_t>(at - answer.begin());
    ten[kind] += rank < 10;
    five[kind] += rank < 5;
    first[kind] += rank == 0;
  }
};

// Aspell's pipe answer: "& typed count offset: a, b, c" for a misspelling with suggestions.
std::vector<std::string> AspellWords(const std::string& answer) {
  std::vector<std::string> words;
  if (answer.empty() || answer[0] != '&') return words;
  const size_t colon = answer.find(": ");
  if (colon == std::string::npos) return words;
  const std::string line = answer.substr(colon + 2, answer.find('\n') - colon - 2);
  for (size_t from = 0; from <= line.size();) {
    const size_t comma = std::min(line.find(", ", from), line.size());
    words.push_back(line.substr(from, comma - from));
    from = comma + 2;
  }
  return words;
}

using Asker = std::function<std::vector<std::string>(const Typo&)>;

struct Suggester {
  std::string name;
  Asker ask;
  bool utf8;  // answers in UTF-8
  Score score;
  std::vector<std::vector<std::string>> answers;
};

// Asks every suggester about every typo, in blocks of a few typos that each suggester answers in
// turn: within a block a suggester answers word after word, as in one process over many words
// (so one does not pay for the caches another left cold), and the blocks are short enough that
// a busy moment of the machine falls on all of them alike.
void Run(const std::vector<Typo>& typos, std::vector<Suggester>* suggesters) {
  constexpr size_t kBlock = 20;
  for (Suggester& s : *suggesters) s.answers.resize(typos.size());
  for (size_t from = 0; from < typos.size(); from += kBlock)
    for (Suggester& s : *suggesters)
      for (size_t i = from; i < std::min(typos.size(), from + kBlock); ++i) {
        const auto start = std::chrono::steady_clock::now();
        s.answers[i] = s.ask(typos[i]);
        s.score.seconds[typos[i].kind] +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
  for (Suggester& s : *suggesters)
    for (size_t i = 0; i < typos.size(); ++i)
      s.score.Add(typos[i].kind, s.answers[i],
                  s.utf8 ? vb::bench::Cp1251ToUtf8(typos[i].intended) : typos[i].intended);
}

std::string Share(size_t part, size_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", whole ? static_cast<double>(part) / whole : 0.0);
  return text;
}

std::string Millis(double seconds, size_t words) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", words ? seconds * 1e3 / words : 0.0);
  return text;
}

// One row for each suggester of the kinds `kinds` taken together.
std::string Rows(const std::string& label, const std::vector<int>& kinds,
                 const std::vector<Suggester>& suggesters) {
  std::string rows;
  for (const Suggester& s : suggesters) {
    size_t asked = 0, first = 0, five = 0, ten = 0;
    double seconds = 0;
    for (int k : kinds) {
      asked += s.score.asked[k];
      first += s.score.first[k];
      five += s.score.five[k];
      ten += s.score.ten[k];
      seconds += s.score.seconds[k];
    }
    if (asked == 0) continue;
    rows += "| " + label + " | " + std::to_string(asked) + " | " + s.name + " | " +
            Share(first, asked) + " | " + Share(five, asked) + " | " + Share(ten, asked) + " | " +
            Millis(seconds, asked) + " |\n";
  }
  return rows;
}

std::string Flag(int argc, char** argv, const std::string& name, const std::string& otherwise) {
  const std::string prefix = "--" + name + "=";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) return argv[i] + prefix.size();
  return otherwise;
}

std::vector<std::string> Flags(int argc, char** argv, const std::string& name) {
  const std::string prefix = "--" + name + "=";
  std::vector<std::string> values;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
      values.push_back(argv[i] + prefix.size());
  return values;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string language = Flag(argc, argv, "language", "ru");
    const std::string dictionary = Flag(argc, argv, "dictionary", "");
    const std::string out = Flag(argc, argv, "out", ".");
    const size_t per_kind = std::stoul(Flag(argc, argv, "per-kind", "250"));
    const unsigned seed = static_cast<unsigned>(std::stoul(Flag(argc, argv, "seed", "1251")));
    if (dictionary.empty()) throw std::runtime_error("--dictionary=<list> is needed");
    std::filesystem::create_directories(out);
    const std::vector<std::string> list = vb::test::ReadList(dictionary);
    const std::vector<std::string> lists = {dictionary};

    const bool with_peers = Flag(argc, argv, "peers", "yes") == "yes";
    std::unique_ptr<vb::bench::HunspellPeer> hunspell;
    std::unique_ptr<vb::bench::AspellPipe> aspell;
    std::vector<Suggester> suggesters;
    suggesters.push_back({"ours",
                          [&lists](const Typo& t) {
                            return vb::RankedSuggestions(t.typed, lists, kAnswerCount,
                                                         vb::Env::Default());
                          },
                          false,
                          {},
                          {}});
    if (with_peers) {
      hunspell = std::make_unique<vb::bench::HunspellPeer>(language == "en" ? "en_US" : "ru_RU");
      aspell = std::make_unique<vb::bench::AspellPipe>(language);
      suggesters.push_back({"Hunspell",
                            [&hunspell](const Typo& t) {
                              return hunspell->Suggest(vb::bench::Cp1251ToUtf8(t.typed));
                            },
                            true,
                            {},
                            {}});
      suggesters.push_back({"Aspell",
                            [&aspell](const Typo& t) {
                              return AspellWords(aspell->Suggest(vb::bench::Cp1251ToUtf8(t.typed)));
                            },
                            true,
                            {},
                            {}});
    }
    // A typo that a peer takes for a word is no misspelling to it, and a word that a peer
    // lacks it cannot offer: every suggester is asked the same typos, so those are drawn again.
    // Without the peers the list alone decides, and the typos differ from those with them.
    vb::bench::WordTest peer_word = [](const std::string&) { return false; };
    vb::bench::WordTest peers_offer = [](const std::string&) { return true; };
    if (with_peers) {
      peer_word = [&](const std::string& word) {
        const std::string utf8 = vb::bench::Cp1251ToUtf8(word);
        return hunspell->Knows(utf8) || aspell->Knows(utf8);
      };
      peers_offer = [&](const std::string& word) {
        const std::string utf8 = vb::bench::Cp1251ToUtf8(word);
        return hunspell->Knows(utf8) && aspell->Knows(utf8);
      };
    }
    std::vector<Typo> typos =
        vb::bench::MakeTypos(list, language, per_kind, seed, peer_word, peers_offer);
    std::vector<std::string> real_sets;
    for (const std::string& path : Flags(argc, argv, "real")) {
      const std::vector<Typo> real = vb::bench::ReadRealTypos(path);
      typos.insert(typos.end(), real.begin(), real.end());
      real_sets.push_back(std::filesystem::path(path).filename().string() + " (" +
                          std::to_string(real.size()) + " pairs)");
    }
    std::printf("== %s: %zu typos (synthetic from seed %u), each asked of %zu suggesters\n",
                language.c_str(), typos.size(), seed, suggesters.size());
    Run(typos, &suggesters);
    const std::string misses = Flag(argc, argv, "misses", "");
    // Where a peer has the intended word among its first `depth` and ours does not.
    auto peer_ahead = [&](size_t i, size_t depth) {
      for (size_t p = 1; p < suggesters.size(); ++p) {
        const std::vector<std::string>& theirs = suggesters[p].answers[i];
        const auto at =
            std::find(theirs.begin(), theirs.end(), vb::bench::Cp1251ToUtf8(typos[i].intended));
        if (at != theirs.end() && static_cast<size_t>(at - theirs.begin()) < depth) return true;
      }
      return false;
    };
    if (misses == "yes" || misses == "five" || misses == "behind")
      for (size_t i = 0; i < typos.size(); ++i) {
        const std::vector<std::string>& answer = suggesters[0].answers[i];
        const auto at = std::find(answer.begin(), answer.end(), typos[i].intended);
        const size_t depth = misses == "yes" ? 1 : misses == "five" ? 5 : kAnswerCount;
        if (at != answer.end() && static_cast<size_t>(at - answer.begin()) < depth) continue;
        if (misses == "behind" && !peer_ahead(i, depth)) continue;
        // Where a longer answer has it: ranked below the first ten, or no candidate at all.
        const std::vector<std::string> longer =
            vb::RankedSuggestions(typos[i].typed, lists, kLongerAnswer, vb::Env::Default());
        const size_t place = static_cast<size_t>(
            std::find(longer.begin(), longer.end(), typos[i].intended) - longer.begin());
        std::string line = std::string(kTypoKindNames[typos[i].kind]) + ": " + typos[i].typed +
                           " for " + typos[i].intended + " (" +
                           (place < longer.size() ? std::to_string(place + 1) : "-") + ") ->";
        for (const std::string& w : answer) line += " " + w;
        std::printf("%s\n", vb::bench::Cp1251ToUtf8(line).c_str());
      }
    std::string table = "Language " + language + ", list " + dictionary + " (" +
                        std::to_string(list.size()) + " words)";
    for (const std::string& set : real_sets) table += "; " + set;
    table +=
        "\n\n| Typos | Asked | Suggester | First | First five | First ten | ms a word |\n"
        "|---|---|---|---|---|---|---|\n";
    table += Rows("real", {vb::bench::kReal}, suggesters);
    for (int kind = 0; kind < vb::bench::kReal; ++kind)
      table += Rows(kTypoKindNames[kind], {kind}, suggesters);
    table += Rows("one edit, all", {0, 1, 2, 3}, suggesters);
    std::printf("\n%s", table.c_str());
    const std::string file = out + "/suggest_quality_" + language + ".md";
    std::ofstream(file) << table;
    std::printf("== wrote %s\n", file.c_str());
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "suggest_quality: %s\n", failure.what());
    return 1;
  }
}
