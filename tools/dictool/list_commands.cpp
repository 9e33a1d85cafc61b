// The commands that make, show, check and change word lists.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli.h"
#include "console.h"
#include "encodings.h"
#include "env.h"
#include "textlist.h"
#include "verify.h"
#include "wordlist.h"

namespace dictool {
namespace {

constexpr size_t kProgressBytes = 1 << 20;  // inputs at least this large show progress
constexpr size_t kShownProblems = 100;      // per list

// Progress on a terminal: one line, rewritten in place.
class Progress {
 public:
  explicit Progress(bool on) : on_(on) {}
  ~Progress() { Done(); }
  void Show(const std::string& text) {
    if (!on_) return;
    std::string line = "\rdictool: " + text;
    if (line.size() < width_) line.append(width_ - line.size(), ' ');
    width_ = line.size();
    std::cerr << line << std::flush;
  }
  void Done() {
    if (on_ && width_ > 0) std::cerr << "\r" << std::string(width_, ' ') << "\r" << std::flush;
    width_ = 0;
  }

 private:
  bool on_;
  size_t width_ = 0;
};

// A word of the command line in the list's code page; throws ToolError for one that cannot be
// one (a long word only where `allow_long` is false).
std::string ListWord(const std::string& utf8, bool allow_long) {
  std::string word, reason;
  vb::WordFault fault;
  if (vb::WordFromUtf8(utf8, &word, &fault, &reason)) return word;
  if (fault == vb::WordFault::kTooLong && allow_long) return word;
  throw ToolError("'" + utf8 + "': " + reason);
}

std::string SkippedSummary(const std::vector<vb::LineError>& errors) {
  size_t counts[3] = {0, 0, 0};
  for (const vb::LineError& e : errors) ++counts[static_cast<int>(e.fault)];
  std::ostringstream out;
  out << errors.size() << " lines skipped: " << counts[static_cast<int>(vb::WordFault::kTooLong)]
      << " longer than 24 bytes, " << counts[static_cast<int>(vb::WordFault::kOutsideCodePage)]
      << " outside code page 1251, " << counts[static_cast<int>(vb::WordFault::kInvalidUtf8)]
      << " invalid text";
  return out.str();
}

}  // namespace

int RunBuild(Args& args) {
  std::string encoding = "utf-8", skipped;
  args.Value("--encoding", &encoding);
  const bool skip = args.Value("--skipped", &skipped);
  const std::vector<std::string> operands = args.Operands(1, 2);
  const std::string& list = ListPath(operands[0]);
  const std::string input = operands.size() > 1 ? operands[1] : "-";
  std::string text;
  if (!vb::DecodeToUtf8(encoding, ReadInput(input), &text))
    throw UsageError("unknown encoding '" + encoding + "'");

  Progress progress(vb::StderrIsTerminal() && text.size() >= kProgressBytes);
  std::vector<vb::LineError> errors;
  std::vector<std::string> words = vb::WordsFromText(text, &errors, [&](size_t lines) {
    progress.Show("reading " + InputName(input) + ", line " + std::to_string(lines));
  });
  text.clear();
  text.shrink_to_fit();
  progress.Done();
  const std::string name = InputName(input);
  if (!errors.empty() && !skip) {
    for (const vb::LineError& e : errors)
      std::cerr << "dictool: " << name << ":" << e.line << ": " << e.reason << "\n";
    throw ToolError(list + ": not written (" + std::to_string(errors.size()) +
                    " faulty lines; --skipped FILE keeps going past them)");
  }
  if (skip) {
    std::ofstream out(skipped, std::ios::binary);
    for (const vb::LineError& e : errors)
      out << e.line << ": " << e.reason << ": " << e.text << "\n";
    out.close();
    if (!out) throw ToolError(skipped + ": cannot be written");
    std::cerr << "dictool: " << name << ": " << SkippedSummary(errors) << " (listed in " << skipped
              << ")\n";
  }
  progress.Show("sorting " + std::to_string(words.size()) + " words");
  vb::SortUnique(&words);
  progress.Show("writing " + list);
  OnList(list, [&] { vb::WriteWordList(list, words, vb::Env::Default()); });
  progress.Done();
  if (vb::StderrIsTerminal())
    std::cerr << "dictool: " << list << ": " << words.size() << " words written\n";
  return kDone;
}

int RunDump(Args& args) {
  const std::string list = ListPath(args.Operands(1, 1)[0]);
  const std::vector<std::string> words =
      OnList(list, [&] { return vb::ReadWordList(list, vb::Env::Default()); });
  std::string out;
  for (const std::string& word : words) out += vb::WordToUtf8(word) + "\n";
  Print(out);
  return kDone;
}

int RunVerify(Args& args) {
  int rc = kDone;
  for (const std::string& list : args.Operands(1, SIZE_MAX)) {
    std::string bytes;
    try {
      bytes = ReadInput(list == "-" ? "./-" : ListPath(list));
    } catch (const ToolError& e) {
      std::cerr << "dictool: " << e.what() << "\n";
      rc = kFailed;
      continue;
    }
    const vb::ListReport report = vb::VerifyList(bytes, kShownProblems);
    std::string out;
    for (const vb::ListProblem& p : report.problems) {
      out += list + ": ";
      if (p.record > 0) out += "record " + std::to_string(p.record) + ": ";
      out += p.what + "\n";
    }
    const int64_t hidden = report.problem_count - static_cast<int64_t>(report.problems.size());
    if (hidden > 0) out += list + ": ... and " + std::to_string(hidden) + " more problems\n";
    out += list + ": " + std::to_string(report.records) + " records, ";
    out += report.problem_count == 0 ? std::string("sound")
                                     : std::to_string(report.problem_count) + " problems";
    Print(out + "\n");
    if (report.problem_count != 0 && rc == kDone) rc = kAnswerNo;
  }
  return rc;
}

int RunAdd(Args& args) {
  std::vector<std::string> utf8;
  const std::vector<std::string> operands = args.Operands(2, SIZE_MAX, &utf8);
  const std::string& list = ListPath(operands[0]);
  std::vector<std::string> words;
  for (size_t i = 1; i < utf8.size(); ++i) words.push_back(ListWord(utf8[i], false));
  for (size_t i = 0; i < words.size(); ++i) {
    const bool added = OnList(list, [&] { return vb::InsertWord(words[i], list); });
    Print(utf8[i + 1] + (added ? ": added\n" : ": already in the list\n"));
  }
  return kDone;
}

int RunRemove(Args& args) {
  const bool ignore_case = args.Flag("--ignore-case");
  std::vector<std::string> utf8;
  const std::vector<std::string> operands = args.Operands(2, SIZE_MAX, &utf8);
  const std::string& list = ListPath(operands[0]);
  std::vector<std::string> words;
  for (size_t i = 1; i < utf8.size(); ++i) words.push_back(ListWord(utf8[i], true));
  int rc = kDone;
  for (size_t i = 0; i < words.size(); ++i) {
    const bool removed = OnList(list, [&] { return vb::RemoveWord(words[i], list, ignore_case); });
    Print(utf8[i + 1] + (removed ? ": removed\n" : ": not in the list\n"));
    if (!removed) rc = kAnswerNo;
  }
  return rc;
}

int RunMerge(Args& args) {
  const std::vector<std::string> operands = args.Operands(2, 2);
  const std::string& target = ListPath(operands[0]);
  const std::string& source = ListPath(operands[1]);
  const bool merged =
      OnList(source + " into " + target, [&] { return vb::MergeWordList(target, source); });
  if (!merged) {
    Print(source + ": cannot be opened, or is " + target + " itself; nothing merged\n");
    return kAnswerNo;
  }
  Print(source + ": merged into " + target + " and deleted\n");
  return kDone;
}

}  // namespace dictool
