// The ispell pipe: `dictool -a` speaks the protocol that editors (Emacs's ispell and flyspell,
// and others) speak with any ispell-compatible program. The program names itself in a banner,
// then answers each line of text it reads, word by word, with a blank line after the line.
// A line that starts with one of the command characters changes the session instead:
//   *WORD  add WORD to the personal list     &WORD  the same, in small letters
//   @WORD  accept WORD until the pipe closes  #      save the personal list
//   !      terse mode: found words unanswered %      answer every word again
//   ^TEXT  check TEXT (a line that would start with a command character)
//   ~ + - $ `  the formatter's modes, which plain text has no need of: ignored
// Lines are checked as `check` checks a text; the lines that have arrived together are checked
// together, so that a long stream costs each list one open per batch, not per line.
#include <cstdlib>
#include <iostream>
#include <memory>

#include "cli.h"
#include "env.h"
#include "installed_list.h"
#include "ispell_answers.h"

#ifndef VB_VERSION
#define VB_VERSION "0"
#endif

namespace dictool {
namespace {

// The banner. The version is that of the ispell whose pipe this one speaks, which the editors
// read to know what to expect; what it really is follows in parentheses, as its peers write it.
constexpr char kBanner[] =
    "@(#) International Ispell Version 3.2.06 (but really Verbarium " VB_VERSION ")\n";
constexpr size_t kSuggestions = 10;
constexpr size_t kBatchLines = 4096;  // lines checked together at most

// ispell's options that only tune its own dictionaries, formatters and output: taken and left
// unused, so that a program that gives them still gets the pipe.
constexpr const char* kIgnoredFlags[] = {"-m", "-B", "-C", "-P", "-S", "-t", "-n", "-b",
                                         "-x", "-M", "-N", "-V", "-r", "-s", "-H", "-o",
                                         "-X", "-G", "-O", "-D", "-1", "-U", "-A"};
constexpr const char* kIgnoredValues[] = {"-T", "-w", "-W", "-L", "-k", "-f", "-F"};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool Opens(const std::string& path) {
  std::unique_ptr<vb::File> file;
  return vb::Env::Default().OpenExisting(path, vb::Access::kRead, &file).ok();
}

// ispell's dictionaries go by name ("-d russian"): a name without a folder that names no file
// here is one of the lists installed beside the main list, as itself or with ".dic" added.
std::string ListNamed(const std::string& given) {
  if (given.find_first_of("/\\:") != std::string::npos || Opens(given)) return given;
  const std::string installed = vb::InstalledMainList();
  const size_t cut = installed.find_last_of("/\\");
  if (cut == std::string::npos) return given;
  for (const std::string& name : {given, given + ".dic"}) {
    const std::string path = installed.substr(0, cut + 1) + name;
    if (Opens(path)) return path;
  }
  return given;
}

// -d, then VERBARIUM_MAIN, then the installed list; -p, then VERBARIUM_CUSTOM.
PipeLists ChoosePipeLists(Args& args) {
  PipeLists lists;
  if (args.Value("-d", &lists.main)) {
    lists.main = ListNamed(lists.main);
  } else {
    lists.main = Environment("VERBARIUM_MAIN");
  }
  if (lists.main.empty()) lists.main = vb::InstalledMainList();
  if (!args.Value("-p", &lists.personal)) lists.personal = Environment("VERBARIUM_CUSTOM");
  return lists;
}

// A main list that cannot be opened, or a file that is no list under either name, would make
// every word unknown: the session does not start. A missing personal list is made by the first
// save.
void RequireLists(const PipeLists& lists) {
  if (lists.main.empty())
    throw UsageError("no main list: give -d LIST, set VERBARIUM_MAIN or install the list (" +
                     vb::InstalledMainListPlace() + ")");
  const vb::Status s = RequireList(ListOperand(lists.main), vb::Env::Default());
  if (!s.ok()) throw ToolError(lists.main + ": " + Describe(s));
  if (!lists.personal.empty())
    RequireList(ListOperand(lists.personal), vb::Env::Default()).IgnoreError();
}

void RunPipe(PipeAnswers& answers, const PipeEncoding& encoding) {
  Print(kBanner);
  bool terse = false;
  std::vector<PipeLine> pending;
  std::string out;
  const auto flush = [&] {
    if (!pending.empty()) answers.Answer(pending, terse, &out);
    pending.clear();
    Print(out);
    out.clear();
  };
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const char command = line.empty() ? '\0' : line[0];
    const std::string rest = line.empty() ? line : line.substr(1);
    switch (command) {
      case '*':
      case '&':
      case '@':
        flush();
        answers.Accept(encoding.Decode(rest), command != '@', command == '&');
        break;
      case '#':
        flush();
        answers.Save();
        break;
      case '!':
      case '%':
        flush();
        terse = command == '!';
        break;
      case '~':
      case '+':
      case '-':
      case '$':
      case '`':
        break;
      default:
        pending.push_back(
            {encoding.Decode(command == '^' ? rest : line), command == '^' ? 1u : 0u});
        // The client waits for the answer to what it has sent: answer once nothing more waits.
        if (pending.size() >= kBatchLines || std::cin.rdbuf()->in_avail() <= 0) flush();
    }
  }
  flush();
}

}  // namespace

bool IsIspellCall(const std::string& first) {
  return first.size() >= 2 && first[0] == '-' && first[1] != '-' && first != "-h";
}

int RunIspell(Args& args) {
  std::ios::sync_with_stdio(false);
  const bool pipe = args.Flag("-a"), list = args.Flag("-l");
  const bool version = args.Flag("-v"), options = args.Flag("-vv");
  std::string name;
  PipeEncoding encoding;
  if (args.Value("-i", &name) && !encoding.Choose(name))
    throw UsageError("unknown encoding " + name);
  PipeLists lists = ChoosePipeLists(args);
  for (const char* flag : kIgnoredFlags) args.Flag(flag);
  for (const char* option : kIgnoredValues) args.Values(option);
  args.Operands(0, 0);
  if (version || options) {
    Print(kBanner);
    if (options)
      Print("\tmain list: " + (lists.main.empty() ? std::string("(none)") : lists.main) +
            "\n\tpersonal list: " + (lists.personal.empty() ? "(none)" : lists.personal) + "\n");
    return kDone;
  }
  if (pipe == list) throw UsageError("give one of -a (the pipe) and -l (the words not found)");
  RequireLists(lists);
  PipeAnswers answers(lists, encoding, kSuggestions);
  if (pipe) {
    RunPipe(answers, encoding);
  } else {
    std::string out;
    answers.ListMisses(encoding.Decode(ReadInput("-")), &out);
    Print(out);
  }
  return kDone;
}

}  // namespace dictool
