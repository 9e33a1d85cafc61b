// The commands that answer as the spelling object does: check and suggest.
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>

#include "cli.h"
#include "codepage.h"
#include "encodings.h"
#include "env.h"
#include "installed_list.h"
#include "letter_case.h"
#include "offered_words.h"
#include "spelling_rules.h"
#include "text_check.h"
#include "textlist.h"
#include "utf8.h"
#include "watched_env.h"
#include "words.h"

namespace dictool {
namespace {

// The lists a check or a suggestion consults, chosen as the object chooses them: -m and -c, or
// the environment's VERBARIUM_MAIN and VERBARIUM_CUSTOM in the place of the object's
// MainDictionary and CustomDictionary (the custom one only when neither -m nor -c is given),
// and without -m or VERBARIUM_MAIN the list installed with the tool, as the second class starts.
struct Lists {
  std::string main;
  std::vector<std::string> customs;
  bool ignore_case = false;
};

// How suggestions are made: ranked by likeness, as the second class's Suggest offers them
// (OfferedWords, at most `count`), or the positional text of GetSpellingSuggestions.
struct SuggestWay {
  bool positional = false;
  size_t count = kDefaultSuggestions;
  static constexpr size_t kDefaultSuggestions = 10;
};

constexpr size_t kShownInvalid = 10;  // places of bytes that are not UTF-8, named one by one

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

// Takes -m, -c and --ignore-case. The lists are chosen once every option is taken
// (ChooseLists), so that a mistyped option is told as itself, not as a missing main list.
Lists TakeLists(Args& args, bool* named_main) {
  Lists lists;
  *named_main = args.Value("-m", &lists.main);
  lists.customs = args.Values("-c");
  lists.ignore_case = args.Flag("--ignore-case");
  if (lists.customs.size() > vb::kCustomSlots)
    throw UsageError("at most " + std::to_string(vb::kCustomSlots) + " custom lists (-c)");
  return lists;
}

void ChooseLists(Lists* lists, bool named_main) {
  if (!named_main) lists->main = Environment("VERBARIUM_MAIN");
  if (!named_main && lists->main.empty()) lists->main = vb::InstalledMainList();
  if (lists->main.empty())
    throw UsageError("no main list: give -m MAIN, set VERBARIUM_MAIN or install the list (" +
                     vb::InstalledMainListPlace() + ")");
  if (!named_main && lists->customs.empty()) {
    const std::string custom = Environment("VERBARIUM_CUSTOM");
    if (!custom.empty()) lists->customs.push_back(custom);
  }
  ListOperand(lists->main);
  for (const std::string& custom : lists->customs) ListOperand(custom);
}

// Before the rules run, every list they may consult is looked at (RequireList): one that is not
// a list ends the command, and so does a main list that cannot be opened; a custom list that
// cannot be opened is noted by `env` and told by TellUnopenedLists.
void RequireLists(const Lists& lists, WatchedEnv& env) {
  const vb::Status main = RequireList(lists.main, env);
  if (!main.ok()) throw ToolError(lists.main + ": " + Describe(main));
  for (const std::string& custom : lists.customs) {
    if (custom.size() < 2) break;
    const vb::Status s = RequireList(custom, env);
    if (!s.ok() && env.OpenFailure(custom).ok()) throw ToolError(custom + ": " + Describe(s));
  }
}

// After the rules have run: a main list that could not be opened would have made every word
// unknown, so it ends the command; a custom list that could not be opened (by RequireLists or
// the rules) is a warning, and the answer stands without it. The custom lists end where the
// rules' walk over them ends.
void TellUnopenedLists(const Lists& lists, WatchedEnv& env) {
  const vb::Status main = env.OpenFailure(lists.main);
  if (!main.ok()) throw ToolError(lists.main + ": " + Describe(main));
  for (const std::string& custom : lists.customs) {
    if (custom.size() < 2) break;
    const vb::Status s = env.OpenFailure(custom);
    if (!s.ok())
      std::cerr << "dictool: " << custom << ": " << Describe(s) << "; checked without it\n";
  }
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
                                     const std::string& word, vb::Env& env) {
  return OnList(lists.main, [&] {
    std::vector<std::string> words;
    if (way.positional) {
      words = vb::SplitSuggestionList(
          vb::Suggestions(ToAnsi(word), lists.main, &lists.customs, lists.ignore_case, env));
    } else {
      std::vector<std::string> paths{lists.main};
      paths.insert(paths.end(), lists.customs.begin(), lists.customs.end());
      words = vb::OfferedWords(ToAnsi(word), paths, way.count, env);
    }
    for (std::string& w : words) w = vb::WordToUtf8(w);
    return words;
  });
}

// The words that --skip-numbers and --skip-caps leave out of the answer: one holding a digit
// ("10км", "A4"), one in capitals (a capital letter and no small one: "НАТО", "USB").
struct Skips {
  bool numbers = false, caps = false;
  bool Skipped(const vb::WideString& word) const {
    bool digit = false, capital = false, small = false;
    for (const unsigned char c : vb::WideToAnsi(word.data(), word.size())) {
      digit = digit || (c >= '0' && c <= '9');
      capital = capital || vb::IsCapital(c);
      small = small || vb::IsSmall(c);
    }
    return (numbers && digit) || (caps && capital && !small);
  }
};

}  // namespace

int RunCheck(Args& args) {
  std::string encoding;
  args.Value("--encoding", &encoding);
  const bool suggest = args.Flag("--suggest");
  Skips skips;
  skips.numbers = args.Flag("--skip-numbers");
  skips.caps = args.Flag("--skip-caps");
  const SuggestWay way = TakeSuggestWay(args);
  bool named_main = false;
  Lists lists = TakeLists(args, &named_main);
  const std::vector<std::string> operands = args.Operands(0, 1);
  ChooseLists(&lists, named_main);
  const std::string input = operands.empty() ? "-" : operands[0];
  const std::string name = InputName(input);
  std::vector<vb::TextPlace> invalid;
  vb::WideString text;
  if (!encoding.empty() && !vb::IsEncoding(encoding))
    throw UsageError("unknown encoding '" + encoding + "'");
  {
    const std::string bytes = ReadInput(input);
    vb::DecodeText(InputEncoding(name, bytes, encoding, ""), bytes, &text, &invalid);
  }

  WatchedEnv env(vb::Env::Default());
  RequireLists(lists, env);
  const std::vector<vb::TextMiss> misses =
      vb::CheckText(text, lists.main, lists.customs, lists.ignore_case, env);
  TellUnopenedLists(lists, env);
  // Each place of a byte that is not UTF-8, then the answer for the rest of the text.
  for (size_t i = 0; i < invalid.size() && i < kShownInvalid; ++i) {
    std::cerr << "dictool: " << name << ":" << invalid[i].line << ":" << invalid[i].column
              << ": invalid UTF-8\n";
  }
  if (invalid.size() > kShownInvalid) {
    std::cerr << "dictool: " << name << ": ... and " << invalid.size() - kShownInvalid
              << " more bytes that are not UTF-8\n";
  }
  vb::TextPlaces places(text);
  std::map<std::string, std::string> suggestions;
  std::string out;
  bool missed = false;
  for (const vb::TextMiss& miss : misses) {
    if (skips.Skipped(miss.word)) continue;
    missed = true;
    size_t line = 0, column = 0;
    places.Locate(miss.start, &line, &column);
    const std::string word = vb::WideToUtf8(miss.word);
    out += name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + word;
    if (suggest) {
      auto s = suggestions.find(word);
      if (s == suggestions.end()) {
        std::string joined;
        const std::string form = vb::WideToUtf8(vb::LookupForm(miss.word));
        for (const std::string& w : Suggestions(lists, way, form, env))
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
  if (!invalid.empty()) return kFailed;
  return missed ? kAnswerNo : kDone;
}

int RunSuggest(Args& args) {
  const SuggestWay way = TakeSuggestWay(args);
  bool named_main = false;
  Lists lists = TakeLists(args, &named_main);
  std::vector<std::string> utf8;
  args.Operands(1, 1, &utf8);
  ChooseLists(&lists, named_main);
  WatchedEnv env(vb::Env::Default());
  RequireLists(lists, env);
  const std::vector<std::string> words = Suggestions(lists, way, utf8[0], env);
  TellUnopenedLists(lists, env);
  if (words.empty()) return kAnswerNo;
  std::string out;
  for (const std::string& w : words) out += w + "\n";
  Print(out);
  return kDone;
}

}  // namespace dictool
