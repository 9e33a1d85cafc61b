/*
 * Holds the self-check as data: 56 rows, each with a call, its arguments, the answer expected and
 * the two lines that can report it. The runner reads kSteps once from front to back and takes for
 * each entry of kSections as many rows as its count says, so the two tables must change together.
 * Rows depend on earlier ones, because they add, look up, delete and merge the same few words;
 * moving or dropping one changes what later rows find. The line texts are not built from the
 * arguments: apart from the {temp} marker they are shown as written, so a changed argument does
 * not change its lines.
 */
#include "selfcheck_steps.h"

namespace probavel {
namespace {

// Short names that keep the rows readable. The rows also record what each member must answer in a
// given state. An add expects True for a new word and False for a repeated one: row 7 adds
// 8855336622 and row 11 adds it again. A delete is expected to respect case unless told otherwise:
// after row 27 adds vvvVV, row 28 asks to delete vvvVv and expects False, while row 29 passes two
// true flags with the same word and expects True.
constexpr Member kCheck = Member::kCheckSpelling, kAdd = Member::kAddWordToCustDictionary,
                 kDelete = Member::kDeleteWordFromDictionary, kGlue = Member::kGlueDictionaries,
                 kSuggest = Member::kGetSpellingSuggestions;

// A text argument. Only the pointer is stored, so the text must live as long as the table, which
// string literals do. StepArgs copies it into a string variant for each call and does not look at
// the flag for this kind.
constexpr Arg Text(const wchar_t* text) { return Arg{Arg::kText, text, false}; }
// Passed as a real boolean variant, VARIANT_TRUE; the text is null because StepArgs reads only the
// flag for this kind. What it means depends on its place in the row. As the second argument of a
// check it decides the answer for a word that was added to the custom list: after row 7, row 9
// passes true and expects True, row 10 passes false and expects False. Row 8 leaves the argument
// out and expects True, so leaving it out is not the same as passing kFalse.
constexpr Arg kTrue{Arg::kBoolean, nullptr, true};
// Besides its own meaning it holds a place. Arguments are passed by position and StepArgs stops at
// the first one left out, so a row that names a file in fourth place has to fill the second and
// third. Row 13 passes the word, false, false and the path, four arguments in all; without the two
// flags the path would arrive as the second argument. In third place the flag governs case: with
// aaaAA in the list, row 24 asks for aaaAa with false there and expects False.
constexpr Arg kFalse{Arg::kBoolean, nullptr, false};
// Stands for a path known only at run time; StepArgs puts the run's main.dic in its place. The
// rows use it as the fourth argument of a check, to see what a merge or a delete did to the main
// list: row 39 merges, row 40 expects aaaAA there, row 41 deletes the word and row 42 expects it
// gone.
constexpr Arg kMainPath{Arg::kMainPath, nullptr, false};
// The run's cust.dic. As the second argument of a merge it names the destination: after row 49 the
// word is expected in this list (row 51) and not in the main one (row 50), whereas row 44 names no
// destination and row 45 expects the word in the main list.
constexpr Arg kCustPath{Arg::kCustPath, nullptr, false};
// The run's custtemp.dic, a second custom list. Its place differs by member: second for an add,
// fourth for a check, a delete or a suggestion, first for a merge. Row 48 adds aaaAA to it and
// expects True although row 43 had already added it, so the script counts on the merge in row 44
// having taken the word out of this file.
constexpr Arg kTempPath{Arg::kTempPath, nullptr, false};

}  // namespace

// Gives the name by which the object's member is looked up at run time. A misspelt name therefore
// still compiles and shows itself only when the first row using it raises and ends the run. The
// result points to a string literal, so the caller has nothing to free.
const wchar_t* NameOf(Member member) {
  switch (member) {
    case Member::kCheckSpelling:
      return L"CheckSpelling";
    case Member::kAddWordToCustDictionary:
      return L"AddWordToCustDictionary";
    case Member::kDeleteWordFromDictionary:
      return L"DeleteWordFromDictionary";
    case Member::kGlueDictionaries:
      return L"GlueDictionaries";
    case Member::kGetSpellingSuggestions:
      // Leaves the switch for the return below, which also gives the function a value on every
      // path. A new enumerator needs its own case: without one it would reach the same return and
      // be called as GetSpellingSuggestions.
      break;
  }
  return L"GetSpellingSuggestions";
}

// The answer to check 56, which its line shows as well.
#define SUGGESTIONS_OF_1234                                                                     \
  L"1034, 1134, 1204, 1214, 1224, 123, 1230, 1231, 1232, 1233, 1235, 1236, 1237, 1238, 1239, "  \
  L"1244, 1254, 1264, 1274, 1284, 1294, 1334, 1434, 1534, 1634, 1734, 1834, 1934, 2234, 3234, " \
  L"4234, 5234, 6234, 7234, 8234, 9234"

// Check 25 asks with IgnoreUppercase set: the list then holds "aaaAA", which matches "aaaAa"
// without case, as its lines say.
// clang-format off
const Step kSteps[kStepCount] = {
    // Without the custom list.
    {kCheck, {Text(L"1234")}, Expect::kTrue, L"",
     L"OK: SpellCheck2.CheckSpelling('1234')=True",
     L"Not OK: SpellCheck2.CheckSpelling('1234')=False"},  // 1
    {kCheck, {Text(L"8855223366")}, Expect::kFalseNot, L"",
     L"OK: SpellCheck2.CheckSpelling('8855223366')=False",
     L"Not OK: SpellCheck2.CheckSpelling('8855223366')=True"},  // 2
    {kCheck, {Text(L"1234"), kTrue}, Expect::kTrue, L"",
     L"OK: SpellCheck2.CheckSpelling('1234'), true)=True",
     L"Not OK: SpellCheck2.CheckSpelling('1234'))=False"},  // 3
    {kCheck, {Text(L"1234"), kFalse}, Expect::kTrue, L"",
     L"OK: SpellCheck2.CheckSpelling('1234'), false)=True",
     L"Not OK: SpellCheck2.CheckSpelling('1234'))=False"},  // 4
    {kCheck, {Text(L"8855336622"), kTrue}, Expect::kFalseNot, L"",
     L"OK: SpellCheck2.CheckSpelling('8855223366'), true)=False",
     L"Not OK: SpellCheck2.CheckSpelling('8855223366'), true)=True"},  // 5
    {kCheck, {Text(L"8855336622"), kFalse}, Expect::kFalseNot, L"",
     L"OK: SpellCheck2.CheckSpelling('8855223366'), false)=False",
     L"Not OK: SpellCheck2.CheckSpelling('8855223366'), false)=True"},  // 6
    // Adding, deleting and checking.
    {kAdd, {Text(L"8855336622")}, Expect::kTrue, L"",
     L"OK: SpellCheck2.AddWordToCustDictionary('8855336622'))=True",
     L"Not OK: SpellCheck2.AddWordToCustDictionary('8855336622'))=False"},  // 7
    {kCheck, {Text(L"8855336622")}, Expect::kTrue, L"",
     L"OK: SpellCheck2.CheckSpelling('8855336622'))=True",
     L"Not OK: SpellCheck2.CheckSpelling('8855336622'))=False"},  // 8
    {kCheck, {Text(L"8855336622"), kTrue}, Expect::kTrue, L"",
     L"OK: SpellCheck2.CheckSpelling('8855336622'), true)=True",
     L"Not OK: SpellCheck2.CheckSpelling('8855336622'), true)=False"},  // 9
    {kCheck, {Text(L"8855336622"), kFalse}, Expect::kFalseNot, L"",
     L"OK: SpellCheck2.CheckSpelling('8855336622'), false)=False",
     L"Not OK: SpellCheck2.CheckSpelling('8855336622'), false)=True"},  // 10
    {kAdd, {Text(L"8855336622")}, Expect::kFalseNot, L"",
     L"OK: SpellCheck2.AddWordToCustDictionary('8855336622'))=False",
     L"Not OK: SpellCheck2.AddWordToCustDictionary('8855336622'))=True"},  // 11
    {kAdd, {Text(L"8855336688"), kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.AddWordToCustDictionary('8855336688'), 'custtemp.dic')=True",
     L"Not OK: SpellCheck2.AddWordToCustDictionary('8855336688'), 'custtemp.dic')=False"},  // 12
    {kCheck, {Text(L"8855336688"), kFalse, kFalse, kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.CheckSpelling('8855223388'), false, false, 'custtemp.dic')=True",
     L"Not OK: SpellCheck2.CheckSpelling('8855223388'), false, false, 'custtemp.dic')=False"},  // 13
    {kCheck, {Text(L"8855336687"), kFalse, kFalse, kTempPath}, Expect::kFalseNot, L"",
     L"OK: SpellCheck2.CheckSpelling('8855223387'), false, false, 'custtemp.dic')=False",
     L"Not OK: SpellCheck2.CheckSpelling('8855223387'), false, false, 'custtemp.dic')=True"},  // 14
    {kAdd, {Text(L"aaaAA"), kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.AddWordToCustDictionary('aaaAA'), 'custtemp.dic')=True",
     L"Not OK: SpellCheck2.AddWordToCustDictionary('aaaAA'), 'custtemp.dic')=False"},  // 15
    {kCheck, {Text(L"AaaAA"), kFalse, kFalse, kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.CheckSpelling('AaaAA', false, false, '{temp}')=True",
     L"Not OK: SpellCheck2.CheckSpelling(pchar('AaaAA'), false, false, '{temp}')=False"},  // 16
    {kAdd, {Text(L"aaaAb"), kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.AddWordToCustDictionary(pchar('aaaAA'), '{temp}')=True",
     L"Not OK: SpellCheck2.AddWordToCustDictionary(pchar('aaaAA'), '{temp}')=False"},  // 17
    {kCheck, {Text(L"caaAA"), kFalse, kFalse, kTempPath}, Expect::kFalseNot, L"",
     L"OK: SpellCheck2.CheckSpelling(pchar('caaAA'), false, false, '{temp}')=False",
     L"Not OK: SpellCheck2.CheckSpelling(pchar('caaAA'), false, false, '{temp}')=True"},  // 18
    {kAdd, {Text(L"CaaAb"), kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.AddWordToCustDictionary(pchar('CaaAA'), '{temp}')=True",
     L"Not OK: SpellCheck2.AddWordToCustDictionary(pchar('CaaAA'), '{temp}')=False"},  // 19
    {kSuggest, {Text(L"AaaAA"), kFalse, kFalse, kTempPath}, Expect::kEquals, L"AaaAb",
     L"OK: SpellCheck2.GetSpellingSuggestions(pchar('AaaAA'))=pchar('aaaAb')",
     L"Not OK: SpellCheck2.GetSpellingSuggestions(pchar('AaaAA'))=pchar('')"},  // 20
    {kDelete, {Text(L"aaaAb"), kFalse, kFalse, kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary(pchar('aaaAb'), false, false, '{temp}')=True",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary(pchar('aaaAb'), false, false, '{temp}')=False"},  // 21
    {kDelete, {Text(L"CaaAb"), kFalse, kFalse, kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary('CaaAb', false, false, '{temp}')=True",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary('CaaAb', false, false, '{temp}')=False"},  // 22
    {kCheck, {Text(L"aaaAA"), kFalse, kFalse, kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'custtemp.dic')=True",
     L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'custtemp.dic')=False"},  // 23
    {kCheck, {Text(L"aaaAa"), kFalse, kFalse, kTempPath}, Expect::kFalseNot, L"",
     L"OK: SpellCheck2.CheckSpelling('aaaAa'), false, false, 'custtemp.dic')=False",
     L"Not OK: SpellCheck2.CheckSpelling('aaaAa'), false, false, 'custtemp.dic')=True"},  // 24
    {kCheck, {Text(L"aaaAa"), kFalse, kTrue, kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.CheckSpelling('aaaAa'), false, true, 'custtemp.dic')=True",
     L"Not OK: SpellCheck2.CheckSpelling('aaaAa'), false, true, 'custtemp.dic')=False"},  // 25
    {kDelete, {Text(L"8855336622")}, Expect::kTrue, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary('8855336622'))=True",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary('8855336622'))=False"},  // 26
    {kAdd, {Text(L"vvvVV")}, Expect::kTrue, L"",
     L"OK: SpellCheck2.AddWordToCustDictionary('vvvVV'))=True",
     L"Not OK: SpellCheck2.AddWordToCustDictionary('vvvVV'))=False"},  // 27
    {kDelete, {Text(L"vvvVv")}, Expect::kFalseNot, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary('vvvVv'))=False",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary('vvvVv'))=True"},  // 28
    {kDelete, {Text(L"vvvVv"), kTrue, kTrue}, Expect::kTrue, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary('vvvVv'), true, true)=True",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary('vvvVv'), true, true)=False"},  // 29
    {kDelete, {Text(L"8855336688"), kFalse, kFalse, kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary('8855336688'), false, false, 'custtemp.dic')=True",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary('8855336688'), false, false, 'custtemp.dic')=False"},  // 30
    {kDelete, {Text(L"aaaAa"), kFalse, kFalse, kTempPath}, Expect::kFalseNot, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAa'), false, false, 'custtemp.dic')=False",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAa'), false, false, 'custtemp.dic')=True"},  // 31
    {kDelete, {Text(L"aaaAa"), kTrue, kTrue, kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAa'), true, true, 'custtemp.dic')=True",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAa'), true, true, 'custtemp.dic')=False"},  // 32
    {kAdd, {Text(L"vvvVV")}, Expect::kTrue, L"",
     L"OK: SpellCheck2.AddWordToCustDictionary('vvvVV'))=True",
     L"Not OK: SpellCheck2.AddWordToCustDictionary('vvvVV'))=False"},  // 33
    {kAdd, {Text(L"aaaAA")}, Expect::kTrue, L"",
     L"OK: SpellCheck2.AddWordToCustDictionary('aaaAA'))=True",
     L"Not OK: SpellCheck2.AddWordToCustDictionary('aaaAA'))=False"},  // 34
    {kDelete, {Text(L"vvvVV")}, Expect::kTrue, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary('vvvVv'))=True",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary('vvvVv'))=False"},  // 35
    {kDelete, {Text(L"aaaAa")}, Expect::kFalseNot, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAa'))=False",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAa'))=True"},  // 36
    {kDelete, {Text(L"aaaAA")}, Expect::kTrue, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=True",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=False"},  // 37
    // Merging.
    {kAdd, {Text(L"aaaAA")}, Expect::kTrue, L"",
     L"OK: SpellCheck2.AddWordToCustDictionary('aaaAA'))=True",
     L"Not OK: SpellCheck2.AddWordToCustDictionary('aaaAA'))=False"},  // 38
    {kGlue, {}, Expect::kTrue, L"",
     L"OK: SpellCheck2.GlueDictionaries=True",
     L"Not OK: SpellCheck2.GlueDictionaries=False"},  // 39
    {kCheck, {Text(L"aaaAA"), kFalse, kFalse, kMainPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=True",
     L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=False"},  // 40
    {kDelete, {Text(L"aaaAA")}, Expect::kTrue, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=True",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=False"},  // 41
    {kCheck, {Text(L"aaaAA"), kFalse, kFalse, kMainPath}, Expect::kFalse, L"",
     L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=False",
     L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=True"},  // 42
    {kAdd, {Text(L"aaaAA"), kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.AddWordToCustDictionary('aaaAA', 'custtemp.dic'))=True",
     L"Not OK: SpellCheck2.AddWordToCustDictionary('aaaAA', 'custtemp.dic'))=False"},  // 43
    {kGlue, {kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.GlueDictionaries ('custtemp.dic')=True",
     L"Not OK: SpellCheck2.GlueDictionaries('custtemp.dic')=False"},  // 44
    {kCheck, {Text(L"aaaAA"), kFalse, kFalse, kMainPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=True",
     L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=False"},  // 45
    {kDelete, {Text(L"aaaAA")}, Expect::kTrue, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=True",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=False"},  // 46
    {kCheck, {Text(L"aaaAA"), kFalse, kFalse, kMainPath}, Expect::kFalse, L"",
     L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=False",
     L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=True"},  // 47
    {kAdd, {Text(L"aaaAA"), kTempPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.AddWordToCustDictionary('aaaAA', 'custtemp.dic'))=True",
     L"Not OK: SpellCheck2.AddWordToCustDictionary('aaaAA', 'custtemp.dic'))=False"},  // 48
    {kGlue, {kTempPath, kCustPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.GlueDictionaries ('custtemp.dic', 'cust.dic')=True",
     L"Not OK: SpellCheck2.GlueDictionaries('custtemp.dic', 'cust.dic')=False"},  // 49
    {kCheck, {Text(L"aaaAA"), kFalse, kFalse, kMainPath}, Expect::kFalse, L"",
     L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=False",
     L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=True"},  // 50
    {kCheck, {Text(L"aaaAA"), kFalse, kFalse, kCustPath}, Expect::kTrue, L"",
     L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'cust.dic')=True",
     L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'cust.dic')=False"},  // 51
    {kDelete, {Text(L"aaaAA")}, Expect::kTrue, L"",
     L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=True",
     L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=False"},  // 52
    {kCheck, {Text(L"aaaAA"), kFalse, kFalse, kMainPath}, Expect::kFalse, L"",
     L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=False",
     L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=True"},  // 53
    {kCheck, {Text(L"aaaAA"), kFalse, kFalse, kCustPath}, Expect::kFalse, L"",
     L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'cust.dic')=False",
     L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'cust.dic')=True"},  // 54
    // Suggestions.
    {kSuggest, {Text(L"")}, Expect::kEquals, L"",
     L"OK: SpellCheck2.GetSpellingSuggestions(pchar(''))=pchar('')",
     L"Not OK: SpellCheck2.GetSpellingSuggestions(pchar(''))=pchar('')"},  // 55
    {kSuggest, {Text(L"1234")}, Expect::kEquals, SUGGESTIONS_OF_1234,
     L"OK: SpellCheck2.GetSpellingSuggestions('1234')='" SUGGESTIONS_OF_1234 L"'",
     L"Not OK: SpellCheck2.GetSpellingSuggestions(pchar('1234'))=pchar('')"},  // 56
};
// clang-format on

#undef SUGGESTIONS_OF_1234

// Headings and row counts in the order of kSteps. No start is stored: a section begins where the
// counts before it end, so 6, 31, 17 and 2 cover rows 1 to 6, 7 to 37, 38 to 54 and 55 to 56.
// Adding a row means raising both its section's count and kStepCount. The second heading is
// written as two adjacent literals, which the compiler joins into one.
constexpr Section kSections[kSectionCount] = {
    {L"SpellCheck2.CheckSpelling без доп. словаря:", 6},
    {L"SpellCheck2.AddWordToCustDictionary, SpellCheck2.DeleteWordFromDictionary и "
     L"SpellCheck2.CheckSpelling:",
     31},
    {L"SpellCheck2.GlueDictionaries:", 17},
    {L"SpellCheck2.GetSpellingSuggestions:", 2},
};
// 6 + 31 + 17 + 2 = 56. With a larger sum the runner would read past the end of kSteps, and with a
// smaller one the last rows would not run. Only the total is checked: counts of 7 and 30 would
// also pass, yet row 7 would then appear under the first heading. The entries are added by index,
// so a fifth section has to be added to this sum too.
static_assert(kSections[0].steps + kSections[1].steps + kSections[2].steps + kSections[3].steps ==
                  kStepCount,
              "every step belongs to one section");

}  // namespace probavel
