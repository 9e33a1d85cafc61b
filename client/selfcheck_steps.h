// The self-check's 56 steps as plain data: for each, the member it calls, its arguments, the
// outcome it expects and the two lines it can print. The client's script calls them through
// automation and prints a line for each; the spelling object's own test replays them against the
// object in process. So that both can read it, this table needs neither the OS nor the server.
#pragma once

#include <cstddef>

namespace probavel {

// The member a step calls.
enum class Member {
  kCheckSpelling,
  kAddWordToCustDictionary,
  kDeleteWordFromDictionary,
  kGlueDictionaries,
  kGetSpellingSuggestions,
};

// The member's name, as automation looks it up.
const wchar_t* NameOf(Member member);

// An argument of a step's call. The word lists are named by which of the folder's lists they
// are; the caller makes the path. kNone ends the arguments: those after it are omitted.
struct Arg {
  enum Kind { kNone, kText, kBoolean, kMainPath, kCustPath, kTempPath } kind;
  const wchar_t* text;  // kText only
  bool flag;            // kBoolean only
};

// How a step's result decides between its two lines.
enum class Expect {
  kTrue,      // the value, taken as a boolean, is true
  kFalse,     // ... is false
  kFalseNot,  // the automation Not of the value, taken as a boolean, is true: for a result of
              // -1 or 0, the same as kFalse
  kEquals,    // the value is exactly `expected_text`
};

constexpr size_t kMaxArgs = 4;

// One step. In its lines "{temp}" stands for the temporary list's path.
struct Step {
  Member member;
  Arg args[kMaxArgs];  // in parameter order
  Expect expect;
  const wchar_t* expected_text;  // kEquals only
  const wchar_t* ok_line;
  const wchar_t* not_ok_line;
};

// The steps, in the order they run: the first step is check 1. Each leaves the lists as the
// next one expects them, and the last leaves the folder as the first found it.
constexpr size_t kStepCount = 56;
extern const Step kSteps[kStepCount];

// The script's sections, in order: a heading and how many of the steps (from where the one
// before ended) come under it.
struct Section {
  const wchar_t* heading;
  size_t steps;
};
constexpr size_t kSectionCount = 4;
extern const Section kSections[kSectionCount];

}  // namespace probavel
