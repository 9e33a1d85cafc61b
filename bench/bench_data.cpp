#include "bench_data.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "codepage.h"
#include "letter_case.h"
#include "scratch.h"

namespace vb::bench {
namespace {

constexpr int64_t kFullSize = 1000000;
constexpr int64_t kSubsetSizes[] = {10000, 100000};
constexpr size_t kPresentWords = 64;
constexpr size_t kQueries = 12;
constexpr size_t kQueryLength = 8;

// `count` of the `words`, spread evenly and kept in their order; `left` receives the others.
std::vector<std::string> Spread(const std::vector<std::string>& words, int64_t count,
                                std::vector<std::string>* left = nullptr) {
  std::vector<std::string> kept;
  const int64_t n = static_cast<int64_t>(words.size());
  for (int64_t i = 0; i < n; ++i) {
    // Word i is kept when the running share of kept words steps up at it.
    if ((i + 1) * count / n > i * count / n)
      kept.push_back(words[i]);
    else if (left != nullptr)
      left->push_back(words[i]);
  }
  return kept;
}

bool LowerCyrillic(const std::string& word) {
  return std::all_of(word.begin(), word.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
}

BenchList Write(const std::string& folder, const std::vector<std::string>& words) {
  BenchList list;
  list.size = static_cast<int64_t>(words.size());
  list.path = folder + "/list_" + std::to_string(list.size) + ".dic";
  vb::test::WriteList(list.path, words);
  // Drawn at random: words spread evenly would sit where the binary search looks first.
  std::mt19937 random(static_cast<unsigned>(words.size()));
  std::uniform_int_distribution<size_t> index(0, words.size() - 1);
  while (list.present.size() < kPresentWords) list.present.push_back(words[index(random)]);
  return list;
}

}  // namespace

BenchData MakeBenchData(const std::string& dictionary, const std::string& folder) {
  const std::vector<std::string> all = vb::test::ReadList(dictionary);
  if (static_cast<int64_t>(all.size()) <= kFullSize)
    throw std::runtime_error(dictionary + " holds " + std::to_string(all.size()) +
                             " words; the benchmark needs more than " + std::to_string(kFullSize));
  std::vector<std::string> left_out;
  const std::vector<std::string> full = Spread(all, kFullSize, &left_out);

  BenchData data;
  data.folder = folder;
  for (int64_t size : kSubsetSizes) data.lists.push_back(Write(folder, Spread(full, size)));
  data.lists.push_back(Write(folder, full));

  // Queries: left-out words of eight lower-case letters, spread over the alphabet, each with
  // its fourth letter changed to the first letter that makes a word the dictionary lacks.
  std::vector<std::string> candidates;
  for (const std::string& word : left_out)
    if (word.size() == kQueryLength && LowerCyrillic(word)) candidates.push_back(word);
  for (const std::string& word : Spread(candidates, kQueries)) {
    const std::string letters = "\xEE\xE0\xE5\xE8\xF3\xFB\xFF";  // о а е и у ы я
    for (char letter : letters) {
      std::string query = word;
      query[3] = letter;
      if (query == word || std::binary_search(all.begin(), all.end(), query)) continue;
      data.queries.push_back(query);
      data.capital_queries.push_back(CapitalizeFirst(query));
      break;
    }
  }
  if (data.queries.size() < kQueries / 2) throw std::runtime_error("too few queries");
  return data;
}

std::string Cp1251ToUtf8(const std::string& text) {
  std::string out;
  for (OLECHAR u : AnsiToWide(text)) {
    const unsigned c = u;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace vb::bench
