// dictool: makes, checks and changes word-list files, and checks text against them as the
// spelling object does. `dictool --help` lists the commands; `dictool <command> --help` tells
// one. Words in and out are UTF-8; on Windows a console is switched to UTF-8 while the tool
// runs. Standard output is a text stream: on Windows the lines printed end in CR LF. Standard
// input from a file or a pipe comes byte for byte (a UTF-16 text, a list for verify); typed at
// a Windows console, a Ctrl-Z ends it.
#include <cstdio>
#include <exception>
#include <iostream>
#include <iterator>
#include <memory>
#include <new>

#include "cli.h"
#include "console.h"
#include "env.h"
#include "installed_list.h"
#include "ispell_pipe.h"
#include "wordlist.h"

namespace dictool {

// Parses the command line, offers the commands their shared input and output helpers, and holds
// the program's entry point. Run finds the command, builds an Args from what follows its name,
// calls the command and maps exceptions to exit codes. Args keeps each argument in two forms,
// args_ and utf8_, matched by index, so whatever is erased from one must be erased from the other;
// if the sizes differ, args_ serves for both. Commands take flags and values first and operands
// last, since Operands rejects any option that remains.
Args::Args(std::vector<std::string> args, std::vector<std::string> utf8)
    : args_(std::move(args)), utf8_(std::move(utf8)) {
  if (utf8_.size() != args_.size()) utf8_ = args_;
}

// Removes every occurrence before "--", so a repeated flag does no harm. After an erase the index
// stays, because the next argument has moved into its place.
bool Args::Flag(const std::string& name) {
  bool found = false;
  for (size_t i = 0; i < args_.size();) {
    if (args_[i] == "--") break;
    if (args_[i] == name) {
      args_.erase(args_.begin() + static_cast<std::ptrdiff_t>(i));
      utf8_.erase(utf8_.begin() + static_cast<std::ptrdiff_t>(i));
      found = true;
    } else {
      ++i;
    }
  }
  return found;
}

std::vector<std::string> Args::Values(const std::string& name) {
  std::vector<std::string> values;
  const std::string joined = name + "=";
  for (size_t i = 0; i < args_.size();) {
    const std::string& arg = args_[i];
    if (arg == "--") break;
    const auto at = args_.begin() + static_cast<std::ptrdiff_t>(i);
    const auto utf8_at = utf8_.begin() + static_cast<std::ptrdiff_t>(i);
    if (arg == name) {
      // The next argument is the value whatever it looks like: in "--skipped --force", "--force"
      // becomes the file name if --skipped is taken first.
      if (i + 1 >= args_.size()) throw UsageError(name + " needs a value");
      // The value is copied before the erase, which invalidates arg and shifts what follows.
      values.push_back(args_[i + 1]);
      args_.erase(at, at + 2);
      utf8_.erase(utf8_at, utf8_at + 2);
    } else if (name.size() > 2 && arg.compare(0, joined.size(), joined) == 0) {
      // "--encoding=utf-8" gives "utf-8", and "--encoding=" gives an empty value. Two-character
      // names such as -m have no such form.
      values.push_back(arg.substr(joined.size()));
      args_.erase(at);
      utf8_.erase(utf8_at);
    } else {
      ++i;
    }
  }
  return values;
}

bool Args::Value(const std::string& name, std::string* value) {
  const std::vector<std::string> values = Values(name);
  if (values.size() > 1) throw UsageError(name + " given more than once");
  // *value is left alone when the option is absent, so a default set by the caller stands, as
  // "utf-8" does in RunBuild.
  if (values.empty()) return false;
  *value = values.front();
  return true;
}

std::vector<std::string> Args::Operands(size_t min, size_t max, std::vector<std::string>* utf8) {
  std::vector<std::string> operands;
  if (utf8 != nullptr) utf8->clear();
  bool options_end = false;
  for (size_t i = 0; i < args_.size(); ++i) {
    const std::string& arg = args_[i];
    // Only the first "--" is dropped; after it everything is an operand, even a second "--" or a
    // name that starts with a dash. A lone "-" is an operand anywhere, as the test below wants
    // more than one character.
    if (!options_end && arg == "--") {
      options_end = true;
    } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
      // "-mru.dic": a value joined to a short option, which options never take.
      const bool joined = arg.size() > 2 && arg[1] != '-';
      throw UsageError("unknown option " + arg +
                       (joined ? " (an option and its value are two arguments: " +
                                     arg.substr(0, 2) + " " + arg.substr(2) + ")"
                               : std::string()));
    } else {
      operands.push_back(arg);
      // Same index as in args_, so operands and *utf8 match entry by entry.
      if (utf8 != nullptr) utf8->push_back(utf8_[i]);
    }
  }
  if (operands.size() < min) throw UsageError("missing argument");
  if (operands.size() > max) throw UsageError("too many arguments");
  return operands;
}

std::string InputName(const std::string& path) { return path == "-" ? "<stdin>" : path; }

const std::string& ListOperand(const std::string& path) {
  const size_t cut = path.find_last_of("/\\:");
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (vb::AsciiLower(name) == vb::AsciiLower(vb::kUpdateLockName))
    throw ToolError(path + ": the folder's lock file, not a word list");
  return path;
}

std::string Describe(const vb::Status& status) {
  switch (status.code()) {
    case vb::code::kPathNotFound:
      return "Path not found (a folder of it is missing, or the name is not valid)";
    case vb::code::kAccessDenied:
      return "File access denied (read-only, another's, or not a regular file)";
    default:
      return status.Message();
  }
}

std::string Describe(const vb::Failure& failure) {
  const std::string own = failure.status().Message();
  // Only a failure that says no more than its status gets the longer wording; a message of its own
  // is kept.
  return own == failure.what() ? Describe(failure.status()) : std::string(failure.what());
}

vb::Status ReadFile(const std::string& path, std::string* text) {
  std::unique_ptr<vb::File> file;
  vb::Status s = vb::Env::Default().OpenExisting(path, vb::Access::kRead, &file);
  int64_t size = 0;
  // Size is asked only if the open succeeded, since file is not usable otherwise. On failure *text
  // is still untouched.
  if (!s.ok() || !(s = file->Size(&size)).ok()) return s;
  text->clear();
  text->reserve(static_cast<size_t>(size));
  constexpr size_t kChunk = 1 << 20;
  std::vector<char> chunk(kChunk);
  // got starts at 1 only to enter the loop. Reading goes on until a read gives 0 bytes, so size is
  // just a reservation and a file that grew meanwhile is read to its end.
  for (size_t got = 1; got != 0;) {
    s = file->ReadAt(static_cast<int64_t>(text->size()), chunk.data(), kChunk, &got);
    if (!s.ok()) return s;
    text->append(chunk.data(), got);
  }
  return file->Close();
}

std::string ReadInput(const std::string& path) {
  std::string text;
  if (path == "-") {
    vb::UseBinaryStdin();
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) throw ToolError(InputName(path) + ": read failed");
    return text;
  }
  const vb::Status s = ReadFile(path, &text);
  if (!s.ok()) throw ToolError(path + ": " + Describe(s));
  return text;
}

void Print(const std::string& text) {
  // The flush makes a write error show here, where it can still change the exit code. Empty text
  // passes: 0 bytes written equals its size.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    throw ToolError("standard output: write failed");
}

}  // namespace dictool

namespace {

using dictool::Command;

void Overview(std::ostream& out) {
  out << "usage: dictool <command> [options] [arguments]\n"
         "Makes, checks and changes word lists (files of 25-byte records in code page 1251)\n"
         "and checks text against them as the spelling object Verbarium.Orthavel does.\n\n"
         "commands:\n";
  for (const Command& c : dictool::Commands()) out << "  " << c.synopsis << "\n";
  out << "\nWithout -m (or -d), the main list is VERBARIUM_MAIN's, else the installed one:\n"
      << vb::InstalledMainListPlace() << ".\n";
  out << "\n'dictool <command> --help' tells one command.\n"
         "exit codes: 0 done, 1 the answer is no (a word not found, a faulty list, ...),\n"
         "            2 wrong usage, 3 bad input or a failed file step\n";
}

const Command* Find(const std::string& name) {
  // The pointer returned is used after the loop, so Commands() must give a list that outlives this
  // call.
  for (const Command& c : dictool::Commands())
    if (name == c.name) return &c;
  return nullptr;
}

int Run(int argc, char** argv) {
  vb::UseUtf8Console();
  if (argc < 2) {
    Overview(std::cerr);
    return dictool::kUsage;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    const Command* command = argc > 2 ? Find(argv[2]) : nullptr;
    if (command == nullptr) {
      Overview(std::cout);
    } else {
      std::cout << "usage: dictool " << command->synopsis << "\n\n" << command->help;
    }
    return dictool::kDone;
  }
  // Editors call an ispell-compatible program with ispell's options first: `dictool -a`.
  const bool ispell = dictool::IsIspellCall(name);
  const Command* command = Find(ispell ? "ispell" : name);
  if (command == nullptr) {
    std::cerr << "dictool: unknown command '" << name << "'\n";
    Overview(std::cerr);
    return dictool::kUsage;
  }
  std::vector<std::string> utf8 = vb::Utf8Arguments(argc, argv);
  if (!utf8.empty() && !ispell) utf8.erase(utf8.begin());
  dictool::Args args(std::vector<std::string>(argv + (ispell ? 1 : 2), argv + argc),
                     std::move(utf8));
  try {
    if (args.Flag("--help") || args.Flag("-h")) {
      std::cout << "usage: dictool " << command->synopsis << "\n\n" << command->help;
      return dictool::kDone;
    }
    return command->run(args);
  } catch (const dictool::UsageError& e) {
    std::cerr << "dictool " << name << ": " << e.what() << "\nusage: dictool " << command->synopsis
              << "\n";
    return dictool::kUsage;
  } catch (const dictool::ToolError& e) {
    std::cerr << "dictool: " << e.what() << "\n";
  } catch (const std::bad_alloc&) {
    std::cerr << "dictool: out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << "dictool: " << e.what() << "\n";
  }
  return dictool::kFailed;
}

}  // namespace

int main(int argc, char** argv) { return Run(argc, argv); }
