// The word-list tool's command line: exit codes, the errors that end a command, the option
// reader, and the commands themselves.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "env.h"
#include "status.h"

namespace dictool {

// Exit codes, the same for every command.
constexpr int kDone = 0;      // done; for check, verify, remove, merge, suggest: the answer is yes
constexpr int kAnswerNo = 1;  // a word not found, a list with problems, nothing to merge, ...
constexpr int kUsage = 2;     // wrong usage: unknown command or option, missing argument
constexpr int kFailed = 3;    // bad input, or a file step failed

// Ends a command with kUsage; the message is shown with the command's synopsis.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Ends a command with kFailed; the message is one line, led by the file (and line) it is about.
struct ToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The tool's one wording of a failed file step, the same in every command: the object's
// message for its code, but for a missing folder or an invalid name (3) and a refused access
// (5), which say what the user can look at.
std::string Describe(const vb::Status& status);
// The same for a Failure: Describe(its status), or its own message when it carries no code.
std::string Describe(const vb::Failure& failure);

// Runs `job`, a whole job on the list (or lists) that `what` names, and returns its answer. A
// Failure it raises ends the command as the ToolError "<what>: <message>": the command loop's
// message for it, led by the file it is about, which only the command knows.
template <class Job>
auto OnList(const std::string& what, Job&& job) -> decltype(job()) {
  try {
    return job();
  } catch (const vb::Failure& failure) {
    throw ToolError(what + ": " + Describe(failure));
  }
}

// A command's arguments. Options are taken out by name first; what remains are the operands
// ("-" is an operand, and everything after "--" is one). Each argument comes in two forms: as
// the program received it (paths: what the file system takes) and as UTF-8 (words).
class Args {
 public:
  Args(std::vector<std::string> args, std::vector<std::string> utf8);
  // Takes every occurrence of the flag; true when there was one.
  bool Flag(const std::string& name);
  // Takes each "name VALUE" (and "name=VALUE" for a long name), in order.
  std::vector<std::string> Values(const std::string& name);
  // Takes "name VALUE" once; false when it is not given (twice is a usage error).
  bool Value(const std::string& name, std::string* value);
  // The operands; a remaining option is a usage error. Between `min` and `max` of them. *utf8,
  // when given, receives the same operands as UTF-8.
  std::vector<std::string> Operands(size_t min, size_t max,
                                    std::vector<std::string>* utf8 = nullptr);

 private:
  std::vector<std::string> args_, utf8_;
};

struct Command {
  const char* name;
  const char* synopsis;  // the usage line(s)
  const char* help;      // what it does, its options, its exit codes
  int (*run)(Args& args);
};

// Every command, in the order of the help text.
const std::vector<Command>& Commands();

int RunBuild(Args& args);
int RunDump(Args& args);
int RunVerify(Args& args);
int RunAdd(Args& args);
int RunRemove(Args& args);
int RunMerge(Args& args);
int RunCheck(Args& args);
int RunSuggest(Args& args);

// Reads the whole file at `path` into *text as the store reads a list (Env::OpenExisting for
// reading), so a folder, a device or a FIFO is refused (5) before a byte is read.
vb::Status ReadFile(const std::string& path, std::string* text);
// Reads a whole input: the file (ReadFile), or standard input for "-". A file is read as the store
// reads a list, refused as ReadFile refuses it. Throws ToolError "PATH: <Describe>".
std::string ReadInput(const std::string& path);
// The encoding to read the input `name` (its bytes `bytes`) in: `named`, the one --encoding gave,
// or when that is empty the one vb::SniffEncoding recognises. Throws ToolError, the message
// ending in `consequence`, for an input with a zero byte that is not UTF-16 ("<name>: not text
// (a zero byte on line 2)"), and without --encoding for a text of a single-byte code page
// ("<name>: not UTF-8: looks like cp1251; give --encoding cp1251").
std::string InputEncoding(const std::string& name, const std::string& bytes,
                          const std::string& named, const std::string& consequence);
// Writes text to standard output; throws ToolError when that fails.
void Print(const std::string& text);
// The name an input is reported under: the path, or "<stdin>" for "-".
std::string InputName(const std::string& path);
// After a command changed the list at `list`: makes the rank file beside it again when there
// is one (vb::RebuildRankFile). A failure is said on standard error and changes nothing else:
// the list's change stands and the command's exit code tells of it, as the suggestions rank
// without a rank file that is not made again (and make it again themselves where they can).
void RemakeRankFile(const std::string& list);
// `path`, a word list that a command reads or changes; throws ToolError when it names the lock
// file of a folder of lists (Verbarium.lock, in any case of letters), which is no list.
const std::string& ListOperand(const std::string& path);
// Looks at the list at `path` before a command reads it (vb::ProbeList, through `env`): throws
// ToolError "<path>: not a word list (<why>)" for a file that cannot be one, and returns the
// probe's failed file step (a missing list: 2), which the command decides about.
vb::Status RequireList(const std::string& path, vb::Env& env);

}  // namespace dictool
