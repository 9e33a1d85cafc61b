// The commands that make, show, check and change word lists.
#include <algorithm>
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

// Carries out the commands that work on whole word lists or on single words in them. A Run
// function takes its options out of Args, then its operands, and hands the work to the vb store,
// with answers going through Print and notices to standard error. The commands that change a list
// call RequireSoundList on it before the store touches it. Errors leave as ToolError or
// UsageError, which Run in main.cpp turns into an exit code, while a plain "no" is returned as
// kAnswerNo.
constexpr size_t kProgressBytes = 1 << 20;  // inputs at least this large show progress
constexpr size_t kShownProblems = 100;      // per list

// Progress on a terminal: one line, rewritten in place.
class Progress {
 public:
  explicit Progress(bool on) : on_(on) {}
  // An exception passing through RunBuild destroys this object before the handler in main.cpp
  // prints, so the error message starts on a cleared line. After an explicit Done it writes
  // nothing, as width_ is 0.
  ~Progress() { Done(); }
  void Show(const std::string& text) {
    if (!on_) return;
    std::string line = "\rdictool: " + text;
    // Padding to the last width covers the tail of a longer line: after a line of 40 bytes, one of
    // 30 gets 10 spaces and width_ stays 40. The width counts bytes, the carriage return included.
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

// A word of the command line in the list's code page, without the white space around it;
// throws ToolError for one that cannot be one (a long word only where `allow_long` is false).
std::string ListWord(const std::string& utf8, bool allow_long) {
  std::string word, reason;
  vb::WordFault fault;
  if (vb::WordFromUtf8(utf8, &word, &fault, &reason)) return word;
  // RunRemove allows this, so a long word goes on to the store as WordFromUtf8 left it; RunAdd
  // does not, and such a word ends in the throw below.
  if (fault == vb::WordFault::kTooLong && allow_long) return word;
  throw ToolError("'" + utf8 + "': " + reason);
}

std::string SkippedSummary(const std::vector<vb::LineError>& errors) {
  // Indexed by the numeric value of the fault, so each WordFault value must stay below 6.
  size_t counts[6] = {};
  for (const vb::LineError& e : errors) ++counts[static_cast<int>(e.fault)];
  const auto count = [&](vb::WordFault f) { return std::to_string(counts[static_cast<int>(f)]); };
  // Two faults share the last figure: of 3 errors, 2 too long and 1 with a control character, the
  // text says 3 lines skipped, 2 longer than 24 bytes, 0, 0, and 1 with white space or a control
  // character.
  return std::to_string(errors.size()) + " lines skipped: " + count(vb::WordFault::kTooLong) +
         " longer than 24 bytes, " + count(vb::WordFault::kOutsideCodePage) +
         " outside code page 1251, " + count(vb::WordFault::kInvalidUtf8) + " invalid text, " +
         std::to_string(counts[static_cast<int>(vb::WordFault::kSpaceInside)] +
                        counts[static_cast<int>(vb::WordFault::kControl)]) +
         " with white space or a control character inside";
}

// What a change finds at its list's path before it starts.
enum class Found { kNothing, kSoundList };

// A change is refused unless the file at `path` is missing or a sound list (verify's rules): a
// text, a picture or a damaged list is never rewritten as a list, nor deleted as a merged
// source. `force` skips the check, for a user who wants the store's own repair of a damaged
// list (records cut to 24 bytes and zero-padded, an incomplete tail dropped). Reads the file
// once, as it stands when the command starts. Throws ToolError, exit 3, with the file as it was.
Found RequireSoundList(const std::string& path, bool force) {
  std::string bytes;
  const vb::Status s = ReadFile(path, &bytes);
  // Not an error here, as the callers differ: build, add and the target of a merge go on, while
  // remove and the source of a merge stop.
  if (s.code() == vb::code::kFileNotFound) return Found::kNothing;
  if (!s.ok()) throw ToolError(path + ": " + Describe(s));
  // Comes after the read, so a file that exists but cannot be read is refused even with --force.
  if (force) return Found::kSoundList;
  const vb::ListReport report = vb::VerifyList(bytes, 2);
  if (report.problem_count == 0) return Found::kSoundList;
  std::string what;
  for (const vb::ListProblem& p : report.problems) {
    if (!what.empty()) what += "; ";
    if (p.record > 0) what += "record " + std::to_string(p.record) + ": ";
    what += p.what;
  }
  // problem_count covers the problems that were not described too: with 5 found and 2 described,
  // the message ends in "; and 3 more".
  const int64_t hidden = report.problem_count - static_cast<int64_t>(report.problems.size());
  if (hidden > 0) what += "; and " + std::to_string(hidden) + " more";
  throw ToolError(path + ": not a sound word list (" + what +
                  "), left as it is; 'dictool verify' tells its problems, --force changes it "
                  "all the same");
}

constexpr size_t kShownLines = 10;  // faulty lines of an input named one by one

}  // namespace

int RunBuild(Args& args) {
  std::string encoding, skipped;
  args.Value("--encoding", &encoding);
  const bool skip = args.Value("--skipped", &skipped);
  const bool allow_empty = args.Flag("--empty");
  const bool force = args.Flag("--force");
  const std::vector<std::string> operands = args.Operands(1, 2);
  const std::string& list = ListOperand(operands[0]);
  const std::string input = operands.size() > 1 ? operands[1] : "-";
  const std::string name = InputName(input);
  RequireSoundList(list, force);
  std::string text;
  {
    if (!encoding.empty() && !vb::IsEncoding(encoding))
      throw UsageError("unknown encoding '" + encoding + "'");
    const std::string bytes = ReadInput(input);
    encoding = InputEncoding(name, bytes, encoding, "; " + list + " not written");
    vb::DecodeToUtf8(encoding, bytes, &text);
  }

  Progress progress(vb::StderrIsTerminal() && text.size() >= kProgressBytes);
  std::vector<vb::LineError> errors;
  std::vector<std::string> words = vb::WordsFromText(text, &errors, [&](size_t lines) {
    progress.Show("reading " + name + ", line " + std::to_string(lines));
  });
  text.clear();
  text.shrink_to_fit();
  progress.Done();
  if (!errors.empty() && !skip) {
    size_t invalid = 0;
    for (size_t i = 0; i < errors.size(); ++i) {
      const vb::LineError& e = errors[i];
      if (e.fault == vb::WordFault::kInvalidUtf8) ++invalid;
      if (i < kShownLines)
        std::cerr << "dictool: " << name << ":" << e.line << ": " << e.reason << "\n";
    }
    if (errors.size() > kShownLines)
      std::cerr << "dictool: " << name << ": ... and " << errors.size() - kShownLines
                << " more faulty lines\n";
    std::string hint = "--skipped FILE keeps going past them";
    if (invalid == errors.size() && vb::AsciiLower(encoding) == "utf-8")
      hint += "; --encoding NAME reads a text of another encoding";
    throw ToolError(list + ": not written (" + std::to_string(errors.size()) + " faulty lines; " +
                    hint + ")");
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
  // A script that forgot its input must not leave an empty list where the words were.
  if (words.empty() && !allow_empty)
    throw ToolError(list + ": not written: " + name +
                    " holds no word (--empty writes an empty list)");
  progress.Show("sorting " + std::to_string(words.size()) + " words");
  vb::SortUnique(&words);
  progress.Show("writing " + list);
  OnList(list, [&] { vb::WriteWordList(list, words, vb::Env::Default()); });
  progress.Done();
  RemakeRankFile(list);
  if (vb::StderrIsTerminal())
    std::cerr << "dictool: " << list << ": " << words.size() << " words written\n";
  return kDone;
}

int RunDump(Args& args) {
  const std::string list = ListOperand(args.Operands(1, 1)[0]);
  const vb::Status probed = RequireList(list, vb::Env::Default());
  if (!probed.ok()) throw ToolError(list + ": " + Describe(probed));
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
      bytes = ReadInput(list == "-" ? list : ListOperand(list));
    } catch (const ToolError& e) {
      std::cerr << "dictool: " << e.what() << "\n";
      rc = kFailed;
      continue;
    }
    const vb::ListReport report = vb::VerifyList(bytes, kShownProblems);
    const std::string name = InputName(list);
    std::string out;
    for (const vb::ListProblem& p : report.problems) {
      out += name + ": ";
      if (p.record > 0) out += "record " + std::to_string(p.record) + ": ";
      out += p.what + "\n";
    }
    const int64_t hidden = report.problem_count - static_cast<int64_t>(report.problems.size());
    if (hidden > 0) out += name + ": ... and " + std::to_string(hidden) + " more problems\n";
    out += name + ": " + std::to_string(report.records) + " records, ";
    out += report.problem_count == 0 ? std::string("sound")
                                     : std::to_string(report.problem_count) + " problems";
    Print(out + "\n");
    if (report.problem_count != 0 && rc == kDone) rc = kAnswerNo;
  }
  return rc;
}

int RunAdd(Args& args) {
  const bool force = args.Flag("--force");
  std::vector<std::string> utf8;
  const std::vector<std::string> operands = args.Operands(2, SIZE_MAX, &utf8);
  const std::string& list = ListOperand(operands[0]);
  std::vector<std::string> words;
  for (size_t i = 1; i < utf8.size(); ++i) words.push_back(ListWord(utf8[i], false));
  RequireSoundList(list, force);
  bool changed = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const bool added = OnList(list, [&] { return vb::InsertWord(words[i], list); });
    changed = changed || added;
    Print(vb::WordToUtf8(words[i]) + (added ? ": added\n" : ": already in the list\n"));
  }
  if (changed) RemakeRankFile(list);
  return kDone;
}

int RunRemove(Args& args) {
  const bool ignore_case = args.Flag("--ignore-case");
  const bool force = args.Flag("--force");
  std::vector<std::string> utf8;
  const std::vector<std::string> operands = args.Operands(2, SIZE_MAX, &utf8);
  const std::string& list = ListOperand(operands[0]);
  std::vector<std::string> words;
  for (size_t i = 1; i < utf8.size(); ++i) words.push_back(ListWord(utf8[i], true));
  if (RequireSoundList(list, force) == Found::kNothing)
    throw ToolError(list + ": " + Describe(vb::Status(vb::code::kFileNotFound)) +
                    "; nothing removed");
  int rc = kDone;
  bool changed = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const bool removed = OnList(list, [&] { return vb::RemoveWord(words[i], list, ignore_case); });
    changed = changed || removed;
    // The store answers "not removed" as well for a list it cannot open for writing.
    if (!removed && vb::FindWord(words[i], list, ignore_case))
      throw ToolError(list + ": cannot be opened for writing; " + utf8[i + 1] + " not removed");
    Print(vb::WordToUtf8(words[i]) + (removed ? ": removed\n" : ": not in the list\n"));
    if (!removed) rc = kAnswerNo;
  }
  if (changed) RemakeRankFile(list);
  return rc;
}

int RunMerge(Args& args) {
  const bool force = args.Flag("--force");
  const bool remove_source = args.Flag("--remove-source");
  const std::vector<std::string> operands = args.Operands(2, 2);
  const std::string& target = ListOperand(operands[0]);
  const std::string& source = ListOperand(operands[1]);
  if (RequireSoundList(source, force) == Found::kNothing) {
    std::cerr << "dictool: " << source << ": " << Describe(vb::Status(vb::code::kFileNotFound))
              << "; nothing merged\n";
    return kAnswerNo;
  }
  RequireSoundList(target, force);
  // The tool keeps its inputs unless told otherwise: the object's GlueDictionaries takes its
  // lists the other way round, and a merge typed in that order must not cost the main list.
  const vb::MergedSource after =
      remove_source ? vb::MergedSource::kDeleted : vb::MergedSource::kKept;
  const bool merged = OnList(source + " into " + target, [&] {
    return vb::MergeWordList(target, source, vb::Env::Default(), after);
  });
  if (!merged) {
    bool same = false;
    const bool known = vb::Env::Default().SameFile(target, source, &same).ok();
    std::cerr << "dictool: " << source << ": "
              << (known && same ? "the same file as " + target
                                : std::string(remove_source ? "cannot be opened for writing"
                                                            : "cannot be opened"))
              << "; nothing merged\n";
    return kAnswerNo;
  }
  Print(
      source + ": merged into " + target +
      (remove_source ? " and deleted\n" : "; " + source + " kept (--remove-source deletes it)\n"));
  RemakeRankFile(target);
  return kDone;
}

}  // namespace dictool
