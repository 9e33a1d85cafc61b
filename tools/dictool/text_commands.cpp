// The commands that answer as the spelling object does: check and suggest.
#include <cstdlib>
#include <map>
#include <memory>

#include "cli.h"
#include "codepage.h"
#include "env.h"
#include "ranked_suggestions.h"
#include "spelling_rules.h"
#include "text_check.h"
#include "textlist.h"
#include "utf8.h"
#include "words.h"

namespace dictool {
namespace {

// The lists a check or a suggestion consults, chosen as the object chooses them: -m and -c, or
// the environment's VERBARIUM_MAIN and VERBARIUM_CUSTOM in the place of the object's
// MainDictionary and CustomDictionary (the custom one only when neither -m nor -c is given).
struct Lists {
  std::string main;
  std::vector<std::string> customs;
  bool ignore_case = false;
};

// How suggestions are made: ranked by likeness (RankedSuggestions, at most `count`), or the
// positional text of GetSpellingSuggestions.
struct SuggestWay {
  bool positional = false;
  size_t count = kDefaultSuggestions;
  static constexpr size_t kDefaultSuggestions = 10;
};

SuggestWay TakeSuggestWay(Args& args) {
  SuggestWay way;
  way.positional = args.Flag("--positional");
  std::string count;
  if (args.Value("-n", &count)) {
    char* end = nullptr;
    const unsigned long n = std::strtoul(count.c_str(), &end, 10);
    if (count.empty() || *end != '\0' || count[0] == '-' || n == 0 || n > 1000)
      throw UsageError("-n takes a number from 1 to 1000");
    way.count = n;
    if (way.positional) throw UsageError("-n counts ranked suggestions, not --positional ones");
  }
  return way;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

Lists TakeLists(Args& args) {
  Lists lists;
  const bool named_main = args.Value("-m", &lists.main);
  lists.customs = args.Values("-c");
  lists.ignore_case = args.Flag("--ignore-case");
  if (lists.customs.size() > vb::kCustomSlots)
    throw UsageError("at most " + std::to_string(vb::kCustomSlots) + " custom lists (-c)");
  if (!named_main) lists.main = Environment("VERBARIUM_MAIN");
  if (lists.main.empty()) throw UsageError("no main list: give -m MAIN or set VERBARIUM_MAIN");
  if (!named_main && lists.customs.empty()) {
    const std::string custom = Environment("VERBARIUM_CUSTOM");
    if (!custom.empty()) lists.customs.push_back(custom);
  }
  ListPath(lists.main);
  for (const std::string& custom : lists.customs) ListPath(custom);
  // A main list that cannot be opened would make every word unknown: say so instead.
  std::unique_ptr<vb::File> file;
  const vb::Status s = vb::Env::Default().OpenExisting(lists.main, vb::Access::kRead, &file);
  if (!s.ok()) throw ToolError(lists.main + ": " + s.Message());
  file.reset();
  return lists;
}

// Text of the list's code page from UTF-8; a character it cannot represent becomes its default
// character, as a client's text does on its way into the object.
std::string ToAnsi(const std::string& utf8) {
  vb::WideString wide;
  vb::Utf8ToWide(utf8, &wide);
  return vb::WideToAnsi(wide.data(), wide.size());
}

// The suggestions for `word` (UTF-8), best first, as UTF-8.
std::vector<std::string> Suggestions(const Lists& lists, const SuggestWay& way,
                                     const std::string& word) {
  return OnList(lists.main, [&] {
    std::vector<std::string> words;
    if (way.positional) {
      const std::string joined = vb::Suggestions(ToAnsi(word), lists.main, &lists.customs,
                                                 lists.ignore_case, vb::Env::Default());
      // One item a separator's gap, as the text holds them (an empty one included).
      for (size_t start = 0; !joined.empty();) {
        const size_t end = joined.find(", ", start);
        words.push_back(joined.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
      }
    } else {
      std::vector<std::string> paths{lists.main};
      paths.insert(paths.end(), lists.customs.begin(), lists.customs.end());
      words = vb::RankedSuggestions(ToAnsi(word), paths, way.count, vb::Env::Default());
    }
    for (std::string& w : words) w = vb::WordToUtf8(w);
    return words;
  });
}

}  // namespace

int RunCheck(Args& args) {
  const bool suggest = args.Flag("--suggest");
  const SuggestWay way = TakeSuggestWay(args);
  const Lists lists = TakeLists(args);
  const std::vector<std::string> operands = args.Operands(0, 1);
  const std::string input = operands.empty() ? "-" : operands[0];
  const std::string name = InputName(input);
  const std::string utf8 = ReadInput(input);
  const size_t bad_line = vb::FirstInvalidUtf8Line(utf8);
  if (bad_line != 0) throw ToolError(name + ":" + std::to_string(bad_line) + ": invalid UTF-8");
  vb::WideString text;
  vb::Utf8ToWide(utf8, &text);

  const std::vector<vb::TextMiss> misses =
      vb::CheckText(text, lists.main, lists.customs, lists.ignore_case, vb::Env::Default());
  vb::TextPlaces places(text);
  std::map<std::string, std::string> suggestions;
  std::string out;
  for (const vb::TextMiss& miss : misses) {
    size_t line = 0, column = 0;
    places.Locate(miss.start, &line, &column);
    const std::string word = vb::WideToUtf8(miss.word);
    out += name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + word;
    if (suggest) {
      auto s = suggestions.find(word);
      if (s == suggestions.end()) {
        std::string joined;
        for (const std::string& w : Suggestions(lists, way, word))
          joined += (joined.empty() ? "" : ", ") + w;
        s = suggestions.emplace(word, joined).first;
      }
      out += ":";
      if (!s->second.empty()) out += " " + s->second;
    }
    out += "\n";
    if (out.size() > 4096) {
      Print(out);
      out.clear();
    }
  }
  Print(out);
  return misses.empty() ? kDone : kAnswerNo;
}

int RunSuggest(Args& args) {
  const SuggestWay way = TakeSuggestWay(args);
  const Lists lists = TakeLists(args);
  std::vector<std::string> utf8;
  args.Operands(1, 1, &utf8);
  const std::vector<std::string> words = Suggestions(lists, way, utf8[0]);
  if (words.empty()) return kAnswerNo;
  std::string out;
  for (const std::string& w : words) out += w + "\n";
  Print(out);
  return kDone;
}

}  // namespace dictool
