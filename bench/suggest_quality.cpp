// The ranked suggestions against Hunspell and Aspell on synthetic typos of real Russian forms:
// how often each puts the intended word first, among the first five and anywhere, for each
// kind of typo and over all, and the time each takes per word.
//
// Usage: suggest_quality --dictionary=<list> --out=<folder> [--per-kind=N] [--seed=N]
//                        [--misses=yes]   (also lists the typos that we do not answer first)
//                        [--peers=no]     (asks only ours)
//
// The typos are made here, from a fixed seed, of words drawn from the 1,000,000-word list: one
// letter replaced by another letter of the alphabet, two different neighbours swapped, a letter
// left out, a letter added. Every letter and position is as likely as any other, so the typos
// favour no keyboard or confusion that our ranking knows of. A typo that the dictionary holds
// as a word is drawn again: it is no misspelling.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_data.h"
#include "env.h"
#include "peers.h"
#include "ranked_suggestions.h"
#include "record.h"
#include "scratch.h"

namespace {

constexpr size_t kAnswerCount = 10;  // the answers we are asked for, as Suggest's default
constexpr size_t kShortest = 4;      // shorter words are left out: a typo of them is a guess

enum Kind { kReplace, kSwap, kDrop, kAdd, kKinds };
const char* const kKindNames[kKinds] = {"replaced", "swapped", "left out", "added"};

struct Typo {
  Kind kind;
  std::string intended, typed;  // code page 1251
};

// The 33 small letters of code page 1251.
std::string Alphabet() {
  std::string letters = "\xB8";
  for (int c = 0xE0; c <= 0xFF; ++c) letters += static_cast<char>(c);
  return letters;
}

bool IsSmallRussian(const std::string& word) {
  return std::all_of(word.begin(), word.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xE0 || b == 0xB8;
  });
}

// `per_kind` typos of each kind, from `seed`.
std::vector<Typo> MakeTypos(const std::vector<std::string>& list,
                            const std::vector<std::string>& dictionary, size_t per_kind,
                            unsigned seed) {
  std::mt19937 random(seed);
  const std::string letters = Alphabet();
  std::vector<std::string> words;
  for (const std::string& w : list)
    if (w.size() >= kShortest && IsSmallRussian(w)) words.push_back(w);
  std::vector<Typo> typos;
  for (int kind = 0; kind < kKinds; ++kind) {
    for (size_t made = 0; made < per_kind;) {
      const std::string& word = words[random() % words.size()];
      std::string typed = word;
      const size_t at = random() % word.size();
      const char letter = letters[random() % letters.size()];
      switch (kind) {
        case kReplace:
          if (letter == word[at]) continue;
          typed[at] = letter;
          break;
        case kSwap:
          if (at + 1 >= word.size() || word[at] == word[at + 1]) continue;
          std::swap(typed[at], typed[at + 1]);
          break;
        case kDrop:
          typed.erase(at, 1);
          break;
        default:
          typed.insert(random() % (word.size() + 1), 1, letter);
      }
      if (typed.size() > static_cast<size_t>(vb::kMaxWordLength) ||
          std::binary_search(dictionary.begin(), dictionary.end(), typed))
        continue;
      typos.push_back({static_cast<Kind>(kind), word, typed});
      ++made;
    }
  }
  return typos;
}

// Where each peer put the intended word, per kind.
struct Score {
  size_t asked[kKinds] = {}, first[kKinds] = {}, five[kKinds] = {}, anywhere[kKinds] = {};
  double seconds = 0;
  size_t words = 0;

  void Add(Kind kind, const std::vector<std::string>& answer, const std::string& intended) {
    const auto at = std::find(answer.begin(), answer.end(), intended);
    ++asked[kind];
    if (at == answer.end()) return;
    const size_t rank = static_cast<size_t>(at - answer.begin());
    anywhere[kind] += 1;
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
  const char* name;
  Asker ask;
  bool utf8;  // answers in UTF-8
  Score score;
  std::vector<std::vector<std::string>> answers;
};

// Asks every suggester about every typo, the suggesters in turn for each typo, so that a busy
// moment of the machine falls on all of them alike.
void Run(const std::vector<Typo>& typos, std::vector<Suggester>* suggesters) {
  for (Suggester& s : *suggesters) s.answers.reserve(typos.size());
  for (const Typo& typo : typos)
    for (Suggester& s : *suggesters) {
      const auto start = std::chrono::steady_clock::now();
      s.answers.push_back(s.ask(typo));
      s.score.seconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  for (Suggester& s : *suggesters) {
    s.score.words = typos.size();
    for (size_t i = 0; i < typos.size(); ++i)
      s.score.Add(typos[i].kind, s.answers[i],
                  s.utf8 ? vb::bench::Cp1251ToUtf8(typos[i].intended) : typos[i].intended);
  }
}

std::string Percent(size_t part, size_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", whole ? 100.0 * part / whole : 0.0);
  return text;
}

std::string Time(double seconds) {
  char text[32];
  if (seconds < 1e-3)
    std::snprintf(text, sizeof text, "%.0f µs", seconds * 1e6);
  else
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  return text;
}

std::string Flag(int argc, char** argv, const std::string& name, const std::string& otherwise) {
  const std::string prefix = "--" + name + "=";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) return argv[i] + prefix.size();
  return otherwise;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string dictionary = Flag(argc, argv, "dictionary", "");
    const std::string out = Flag(argc, argv, "out", ".");
    const size_t per_kind = std::stoul(Flag(argc, argv, "per-kind", "250"));
    const unsigned seed = static_cast<unsigned>(std::stoul(Flag(argc, argv, "seed", "1251")));
    if (dictionary.empty()) throw std::runtime_error("--dictionary=<list> is needed");
    const std::string folder = out + "/data";
    std::filesystem::create_directories(folder);
    std::printf("== making the lists from %s\n", dictionary.c_str());
    const vb::bench::BenchData data = vb::bench::MakeBenchData(dictionary, folder);
    const std::vector<std::string> all = vb::test::ReadList(dictionary);
    const std::vector<Typo> typos =
        MakeTypos(vb::test::ReadList(data.full().path), all, per_kind, seed);
    const std::vector<std::string> lists = {data.full().path};

    const bool with_peers = Flag(argc, argv, "peers", "yes") == "yes";
    std::unique_ptr<vb::bench::HunspellPeer> hunspell;
    std::unique_ptr<vb::bench::AspellPipe> aspell;
    std::vector<Suggester> suggesters;
    suggesters.push_back({"ours (RankedSuggestions)",
                          [&lists](const Typo& t) {
                            return vb::RankedSuggestions(t.typed, lists, kAnswerCount,
                                                         vb::Env::Default());
                          },
                          false,
                          {},
                          {}});
    if (with_peers) {
      hunspell = std::make_unique<vb::bench::HunspellPeer>();
      aspell = std::make_unique<vb::bench::AspellPipe>();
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
    std::printf("== %zu typos (seed %u), each asked of ours, Hunspell and Aspell\n", typos.size(),
                seed);
    Run(typos, &suggesters);
    if (Flag(argc, argv, "misses", "") == "yes")
      for (size_t i = 0; i < typos.size(); ++i) {
        const std::vector<std::string>& answer = suggesters[0].answers[i];
        if (!answer.empty() && answer[0] == typos[i].intended) continue;
        std::string line = std::string(kKindNames[typos[i].kind]) + ": " + typos[i].typed +
                           " for " + typos[i].intended + " ->";
        for (const std::string& w : answer) line += " " + w;
        std::printf("%s\n", vb::bench::Cp1251ToUtf8(line).c_str());
      }
    const Score& ours = suggesters[0].score;
    struct Peer {
      const char* name;
      const Score* score;
    };
    std::vector<Peer> peers;
    for (const Suggester& s : suggesters) peers.push_back({s.name, &s.score});
    std::string table =
        "| Typo | Suggester | First | First five | Anywhere |\n|---|---|---|---|---|\n";
    for (int kind = 0; kind <= kKinds; ++kind)
      for (const auto& peer : peers) {
        const Score& s = *peer.score;
        size_t asked = 0, first = 0, five = 0, anywhere = 0;
        for (int k = 0; k < kKinds; ++k)
          if (kind == kKinds || k == kind) {
            asked += s.asked[k];
            first += s.first[k];
            five += s.five[k];
            anywhere += s.anywhere[k];
          }
        table += std::string("| ") + (kind == kKinds ? "all" : kKindNames[kind]) + " | " +
                 peer.name + " | " + Percent(first, asked) + " | " + Percent(five, asked) + " | " +
                 Percent(anywhere, asked) + " |\n";
      }
    table += "\n| Suggester | Time per word | Ours / theirs |\n|---|---|---|\n";
    for (const auto& peer : peers) {
      const double per_word = peer.score->seconds / static_cast<double>(peer.score->words);
      char ratio[32];
      std::snprintf(ratio, sizeof ratio, "%.3f",
                    ours.seconds / static_cast<double>(ours.words) / per_word);
      table += std::string("| ") + peer.name + " | " + Time(per_word) + " | " + ratio + " |\n";
    }
    std::printf("\n%s", table.c_str());
    std::ofstream(out + "/suggest_quality.md") << table;
    std::printf("== wrote %s/suggest_quality.md\n", out.c_str());
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "suggest_quality: %s\n", failure.what());
    return 1;
  }
}
