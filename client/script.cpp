#include "script.h"

#include <vector>

namespace probavel {
namespace {

// How a check's result decides between its two lines.
enum class Expect {
  kTrue,      // the value, taken as a boolean, is true
  kFalse,     // ... is false
  kFalseNot,  // the automation Not of the value, taken as a boolean, is true
  kEquals,    // the value is exactly the expected text
};

// An argument of a check's call.
struct Arg {
  enum Kind { kText, kBoolean, kMain, kCust, kTemp } kind;
  const wchar_t* text;
  bool flag;
};
Arg Text(const wchar_t* text) { return Arg{Arg::kText, text, false}; }
const Arg kTrue{Arg::kBoolean, nullptr, true};
const Arg kFalse{Arg::kBoolean, nullptr, false};
const Arg kMainPath{Arg::kMain, nullptr, false};
const Arg kCustPath{Arg::kCust, nullptr, false};
const Arg kTempPath{Arg::kTemp, nullptr, false};

// One check: a call, how its result decides, and its two lines, in which "{temp}" stands for
// the temp path.
struct Check {
  const wchar_t* member;
  std::vector<Arg> args;
  Expect expect;
  std::wstring expected_text;
  std::wstring ok_line;
  std::wstring not_ok_line;
};

struct Section {
  const wchar_t* heading;
  std::vector<Check> checks;
};

const std::wstring kSuggestionsOf1234 =
    L"1034, 1134, 1204, 1214, 1224, 123, 1230, 1231, 1232, 1233, 1235, 1236, 1237, 1238, 1239, "
    L"1244, 1254, 1264, 1274, 1284, 1294, 1334, 1434, 1534, 1634, 1734, 1834, 1934, 2234, 3234, "
    L"4234, 5234, 6234, 7234, 8234, 9234";

const wchar_t* const kHeader[] = {
    L"Для проверки необходим словарь, сгенерированный данной программой,",
    L"в котором содержаться числа от 1 до 10000.",
    L"",
    L"Рекомендуем перед проверкой удалить",
    L"все словари и создать заново основной словарь.",
};

const wchar_t kSeparator[] =
    L"------------------------------------------------------------------------------";

const wchar_t kPropertyHeading[] = L"Тестирование функции свойств SpellCheck2:";

// The checks, numbered 1 to 56 in the comments. Check 25 asks with IgnoreUppercase set: the
// list then holds "aaaAA", which matches "aaaAa" without case, as its lines say.
const std::vector<Section>& CheckSections() {
  // clang-format off
  static const std::vector<Section> sections = {
      {L"SpellCheck2.CheckSpelling без доп. словаря:", {
        {L"CheckSpelling", {Text(L"1234")}, Expect::kTrue, L"",
         L"OK: SpellCheck2.CheckSpelling('1234')=True",
         L"Not OK: SpellCheck2.CheckSpelling('1234')=False"},  // 1
        {L"CheckSpelling", {Text(L"8855223366")}, Expect::kFalseNot, L"",
         L"OK: SpellCheck2.CheckSpelling('8855223366')=False",
         L"Not OK: SpellCheck2.CheckSpelling('8855223366')=True"},  // 2
        {L"CheckSpelling", {Text(L"1234"), kTrue}, Expect::kTrue, L"",
         L"OK: SpellCheck2.CheckSpelling('1234'), true)=True",
         L"Not OK: SpellCheck2.CheckSpelling('1234'))=False"},  // 3
        {L"CheckSpelling", {Text(L"1234"), kFalse}, Expect::kTrue, L"",
         L"OK: SpellCheck2.CheckSpelling('1234'), false)=True",
         L"Not OK: SpellCheck2.CheckSpelling('1234'))=False"},  // 4
        {L"CheckSpelling", {Text(L"8855336622"), kTrue}, Expect::kFalseNot, L"",
         L"OK: SpellCheck2.CheckSpelling('8855223366'), true)=False",
         L"Not OK: SpellCheck2.CheckSpelling('8855223366'), true)=True"},  // 5
        {L"CheckSpelling", {Text(L"8855336622"), kFalse}, Expect::kFalseNot, L"",
         L"OK: SpellCheck2.CheckSpelling('8855223366'), false)=False",
         L"Not OK: SpellCheck2.CheckSpelling('8855223366'), false)=True"},  // 6
      }},
      {L"SpellCheck2.AddWordToCustDictionary, SpellCheck2.DeleteWordFromDictionary и "
       L"SpellCheck2.CheckSpelling:", {
        {L"AddWordToCustDictionary", {Text(L"8855336622")}, Expect::kTrue, L"",
         L"OK: SpellCheck2.AddWordToCustDictionary('8855336622'))=True",
         L"Not OK: SpellCheck2.AddWordToCustDictionary('8855336622'))=False"},  // 7
        {L"CheckSpelling", {Text(L"8855336622")}, Expect::kTrue, L"",
         L"OK: SpellCheck2.CheckSpelling('8855336622'))=True",
         L"Not OK: SpellCheck2.CheckSpelling('8855336622'))=False"},  // 8
        {L"CheckSpelling", {Text(L"8855336622"), kTrue}, Expect::kTrue, L"",
         L"OK: SpellCheck2.CheckSpelling('8855336622'), true)=True",
         L"Not OK: SpellCheck2.CheckSpelling('8855336622'), true)=False"},  // 9
        {L"CheckSpelling", {Text(L"8855336622"), kFalse}, Expect::kFalseNot, L"",
         L"OK: SpellCheck2.CheckSpelling('8855336622'), false)=False",
         L"Not OK: SpellCheck2.CheckSpelling('8855336622'), false)=True"},  // 10
        {L"AddWordToCustDictionary", {Text(L"8855336622")}, Expect::kFalseNot, L"",
         L"OK: SpellCheck2.AddWordToCustDictionary('8855336622'))=False",
         L"Not OK: SpellCheck2.AddWordToCustDictionary('8855336622'))=True"},  // 11
        {L"AddWordToCustDictionary", {Text(L"8855336688"), kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.AddWordToCustDictionary('8855336688'), 'custtemp.dic')=True",
         L"Not OK: SpellCheck2.AddWordToCustDictionary('8855336688'), 'custtemp.dic')=False"},  // 12
        {L"CheckSpelling", {Text(L"8855336688"), kFalse, kFalse, kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.CheckSpelling('8855223388'), false, false, 'custtemp.dic')=True",
         L"Not OK: SpellCheck2.CheckSpelling('8855223388'), false, false, 'custtemp.dic')=False"},  // 13
        {L"CheckSpelling", {Text(L"8855336687"), kFalse, kFalse, kTempPath}, Expect::kFalseNot, L"",
         L"OK: SpellCheck2.CheckSpelling('8855223387'), false, false, 'custtemp.dic')=False",
         L"Not OK: SpellCheck2.CheckSpelling('8855223387'), false, false, 'custtemp.dic')=True"},  // 14
        {L"AddWordToCustDictionary", {Text(L"aaaAA"), kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.AddWordToCustDictionary('aaaAA'), 'custtemp.dic')=True",
         L"Not OK: SpellCheck2.AddWordToCustDictionary('aaaAA'), 'custtemp.dic')=False"},  // 15
        {L"CheckSpelling", {Text(L"AaaAA"), kFalse, kFalse, kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.CheckSpelling('AaaAA', false, false, '{temp}')=True",
         L"Not OK: SpellCheck2.CheckSpelling(pchar('AaaAA'), false, false, '{temp}')=False"},  // 16
        {L"AddWordToCustDictionary", {Text(L"aaaAb"), kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.AddWordToCustDictionary(pchar('aaaAA'), '{temp}')=True",
         L"Not OK: SpellCheck2.AddWordToCustDictionary(pchar('aaaAA'), '{temp}')=False"},  // 17
        {L"CheckSpelling", {Text(L"caaAA"), kFalse, kFalse, kTempPath}, Expect::kFalseNot, L"",
         L"OK: SpellCheck2.CheckSpelling(pchar('caaAA'), false, false, '{temp}')=False",
         L"Not OK: SpellCheck2.CheckSpelling(pchar('caaAA'), false, false, '{temp}')=True"},  // 18
        {L"AddWordToCustDictionary", {Text(L"CaaAb"), kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.AddWordToCustDictionary(pchar('CaaAA'), '{temp}')=True",
         L"Not OK: SpellCheck2.AddWordToCustDictionary(pchar('CaaAA'), '{temp}')=False"},  // 19
        {L"GetSpellingSuggestions", {Text(L"AaaAA"), kFalse, kFalse, kTempPath}, Expect::kEquals, L"AaaAb",
         L"OK: SpellCheck2.GetSpellingSuggestions(pchar('AaaAA'))=pchar('aaaAb')",
         L"Not OK: SpellCheck2.GetSpellingSuggestions(pchar('AaaAA'))=pchar('')"},  // 20
        {L"DeleteWordFromDictionary", {Text(L"aaaAb"), kFalse, kFalse, kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary(pchar('aaaAb'), false, false, '{temp}')=True",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary(pchar('aaaAb'), false, false, '{temp}')=False"},  // 21
        {L"DeleteWordFromDictionary", {Text(L"CaaAb"), kFalse, kFalse, kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary('CaaAb', false, false, '{temp}')=True",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary('CaaAb', false, false, '{temp}')=False"},  // 22
        {L"CheckSpelling", {Text(L"aaaAA"), kFalse, kFalse, kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'custtemp.dic')=True",
         L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'custtemp.dic')=False"},  // 23
        {L"CheckSpelling", {Text(L"aaaAa"), kFalse, kFalse, kTempPath}, Expect::kFalseNot, L"",
         L"OK: SpellCheck2.CheckSpelling('aaaAa'), false, false, 'custtemp.dic')=False",
         L"Not OK: SpellCheck2.CheckSpelling('aaaAa'), false, false, 'custtemp.dic')=True"},  // 24
        {L"CheckSpelling", {Text(L"aaaAa"), kFalse, kTrue, kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.CheckSpelling('aaaAa'), false, true, 'custtemp.dic')=True",
         L"Not OK: SpellCheck2.CheckSpelling('aaaAa'), false, true, 'custtemp.dic')=False"},  // 25
        {L"DeleteWordFromDictionary", {Text(L"8855336622")}, Expect::kTrue, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary('8855336622'))=True",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary('8855336622'))=False"},  // 26
        {L"AddWordToCustDictionary", {Text(L"vvvVV")}, Expect::kTrue, L"",
         L"OK: SpellCheck2.AddWordToCustDictionary('vvvVV'))=True",
         L"Not OK: SpellCheck2.AddWordToCustDictionary('vvvVV'))=False"},  // 27
        {L"DeleteWordFromDictionary", {Text(L"vvvVv")}, Expect::kFalseNot, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary('vvvVv'))=False",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary('vvvVv'))=True"},  // 28
        {L"DeleteWordFromDictionary", {Text(L"vvvVv"), kTrue, kTrue}, Expect::kTrue, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary('vvvVv'), true, true)=True",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary('vvvVv'), true, true)=False"},  // 29
        {L"DeleteWordFromDictionary", {Text(L"8855336688"), kFalse, kFalse, kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary('8855336688'), false, false, 'custtemp.dic')=True",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary('8855336688'), false, false, 'custtemp.dic')=False"},  // 30
        {L"DeleteWordFromDictionary", {Text(L"aaaAa"), kFalse, kFalse, kTempPath}, Expect::kFalseNot, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAa'), false, false, 'custtemp.dic')=False",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAa'), false, false, 'custtemp.dic')=True"},  // 31
        {L"DeleteWordFromDictionary", {Text(L"aaaAa"), kTrue, kTrue, kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAa'), true, true, 'custtemp.dic')=True",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAa'), true, true, 'custtemp.dic')=False"},  // 32
        {L"AddWordToCustDictionary", {Text(L"vvvVV")}, Expect::kTrue, L"",
         L"OK: SpellCheck2.AddWordToCustDictionary('vvvVV'))=True",
         L"Not OK: SpellCheck2.AddWordToCustDictionary('vvvVV'))=False"},  // 33
        {L"AddWordToCustDictionary", {Text(L"aaaAA")}, Expect::kTrue, L"",
         L"OK: SpellCheck2.AddWordToCustDictionary('aaaAA'))=True",
         L"Not OK: SpellCheck2.AddWordToCustDictionary('aaaAA'))=False"},  // 34
        {L"DeleteWordFromDictionary", {Text(L"vvvVV")}, Expect::kTrue, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary('vvvVv'))=True",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary('vvvVv'))=False"},  // 35
        {L"DeleteWordFromDictionary", {Text(L"aaaAa")}, Expect::kFalseNot, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAa'))=False",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAa'))=True"},  // 36
        {L"DeleteWordFromDictionary", {Text(L"aaaAA")}, Expect::kTrue, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=True",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=False"},  // 37
      }},
      {L"SpellCheck2.GlueDictionaries:", {
        {L"AddWordToCustDictionary", {Text(L"aaaAA")}, Expect::kTrue, L"",
         L"OK: SpellCheck2.AddWordToCustDictionary('aaaAA'))=True",
         L"Not OK: SpellCheck2.AddWordToCustDictionary('aaaAA'))=False"},  // 38
        {L"GlueDictionaries", {}, Expect::kTrue, L"",
         L"OK: SpellCheck2.GlueDictionaries=True",
         L"Not OK: SpellCheck2.GlueDictionaries=False"},  // 39
        {L"CheckSpelling", {Text(L"aaaAA"), kFalse, kFalse, kMainPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=True",
         L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=False"},  // 40
        {L"DeleteWordFromDictionary", {Text(L"aaaAA")}, Expect::kTrue, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=True",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=False"},  // 41
        {L"CheckSpelling", {Text(L"aaaAA"), kFalse, kFalse, kMainPath}, Expect::kFalse, L"",
         L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=False",
         L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=True"},  // 42
        {L"AddWordToCustDictionary", {Text(L"aaaAA"), kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.AddWordToCustDictionary('aaaAA', 'custtemp.dic'))=True",
         L"Not OK: SpellCheck2.AddWordToCustDictionary('aaaAA', 'custtemp.dic'))=False"},  // 43
        {L"GlueDictionaries", {kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.GlueDictionaries ('custtemp.dic')=True",
         L"Not OK: SpellCheck2.GlueDictionaries('custtemp.dic')=False"},  // 44
        {L"CheckSpelling", {Text(L"aaaAA"), kFalse, kFalse, kMainPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=True",
         L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=False"},  // 45
        {L"DeleteWordFromDictionary", {Text(L"aaaAA")}, Expect::kTrue, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=True",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=False"},  // 46
        {L"CheckSpelling", {Text(L"aaaAA"), kFalse, kFalse, kMainPath}, Expect::kFalse, L"",
         L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=False",
         L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=True"},  // 47
        {L"AddWordToCustDictionary", {Text(L"aaaAA"), kTempPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.AddWordToCustDictionary('aaaAA', 'custtemp.dic'))=True",
         L"Not OK: SpellCheck2.AddWordToCustDictionary('aaaAA', 'custtemp.dic'))=False"},  // 48
        {L"GlueDictionaries", {kTempPath, kCustPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.GlueDictionaries ('custtemp.dic', 'cust.dic')=True",
         L"Not OK: SpellCheck2.GlueDictionaries('custtemp.dic', 'cust.dic')=False"},  // 49
        {L"CheckSpelling", {Text(L"aaaAA"), kFalse, kFalse, kMainPath}, Expect::kFalse, L"",
         L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=False",
         L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=True"},  // 50
        {L"CheckSpelling", {Text(L"aaaAA"), kFalse, kFalse, kCustPath}, Expect::kTrue, L"",
         L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'cust.dic')=True",
         L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'cust.dic')=False"},  // 51
        {L"DeleteWordFromDictionary", {Text(L"aaaAA")}, Expect::kTrue, L"",
         L"OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=True",
         L"Not OK: SpellCheck2.DeleteWordFromDictionary('aaaAA'))=False"},  // 52
        {L"CheckSpelling", {Text(L"aaaAA"), kFalse, kFalse, kMainPath}, Expect::kFalse, L"",
         L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=False",
         L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'main.dic')=True"},  // 53
        {L"CheckSpelling", {Text(L"aaaAA"), kFalse, kFalse, kCustPath}, Expect::kFalse, L"",
         L"OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'cust.dic')=False",
         L"Not OK: SpellCheck2.CheckSpelling('aaaAA'), false, false, 'cust.dic')=True"},  // 54
      }},
      {L"SpellCheck2.GetSpellingSuggestions:", {
        {L"GetSpellingSuggestions", {Text(L"")}, Expect::kEquals, L"",
         L"OK: SpellCheck2.GetSpellingSuggestions(pchar(''))=pchar('')",
         L"Not OK: SpellCheck2.GetSpellingSuggestions(pchar(''))=pchar('')"},  // 55
        {L"GetSpellingSuggestions", {Text(L"1234")}, Expect::kEquals, kSuggestionsOf1234,
         L"OK: SpellCheck2.GetSpellingSuggestions('1234')='" + kSuggestionsOf1234 + L"'",
         L"Not OK: SpellCheck2.GetSpellingSuggestions(pchar('1234'))=pchar('')"},  // 56
      }},
  };
  // clang-format on
  return sections;
}

std::wstring FillIn(const std::wstring& line, const DictionaryPaths& paths) {
  static const std::wstring kMarker = L"{temp}";
  const size_t at = line.find(kMarker);
  if (at == std::wstring::npos) return line;
  return line.substr(0, at) + paths.temp + line.substr(at + kMarker.size());
}

Variant ArgValue(const Arg& arg, const DictionaryPaths& paths) {
  switch (arg.kind) {
    case Arg::kText:
      return Variant(arg.text);
    case Arg::kBoolean:
      return Variant::Boolean(arg.flag);
    case Arg::kMain:
      return Variant(paths.main);
    case Arg::kCust:
      return Variant(paths.cust);
    case Arg::kTemp:
      break;
  }
  return Variant(paths.temp);
}

bool Met(const Check& check, const Variant& result) {
  switch (check.expect) {
    case Expect::kTrue:
      return IsTrue(result);
    case Expect::kFalse:
      return !IsTrue(result);
    case Expect::kFalseNot:
      return IsTrue(Not(result));
    case Expect::kEquals:
      break;
  }
  return EqualsText(result, check.expected_text);
}

void Opening(const wchar_t* heading, Listing& out) {
  out.Add(L"");
  out.Add(kSeparator);
  out.Add(L"");
  out.Add(heading);
  out.Add(L"");
}

// Writes `text` to the property, reads it back and compares; the line shows a second read.
void PropertyRoundTrip(DispatchObject& object, const wchar_t* property, const wchar_t* text,
                       Listing& out) {
  object.Put(property, Variant(text));
  const bool same = EqualsText(object.Call(property), text);
  const std::wstring name = std::wstring(L"SpellCheck2.") + property + L" = ";
  out.Add(Concat((same ? L"OK: " : L"Not OK: ") + name, object.Call(property)));
}

void PropertyTest(DispatchObject& object, const DictionaryPaths& paths, Listing& out) {
  Opening(kPropertyHeading, out);
  out.Add(Concat(L"OK: SpellCheck2.MainDictionary = ", object.Call(L"MainDictionary")));
  out.Add(Concat(L"OK: SpellCheck2.CustomDictionary = ", object.Call(L"CustomDictionary")));
  PropertyRoundTrip(object, L"MainDictionary", L"main2.dic", out);
  PropertyRoundTrip(object, L"CustomDictionary", L"cust2.dic", out);
  SetDictionaries(object, paths);
}

}  // namespace

void SetDictionaries(DispatchObject& object, const DictionaryPaths& paths) {
  object.Put(L"CustomDictionary", Variant(paths.cust));
  object.Put(L"MainDictionary", Variant(paths.main));
}

DispatchObject CreateSpellCheck() { return DispatchObject::Create(kProgId); }

void RunScript(const DictionaryPaths& paths, Listing& out, const ObjectFactory& create) {
  DispatchObject spell_check2 = create();
  out.Clear();
  for (const wchar_t* line : kHeader) out.Add(line);
  SetDictionaries(spell_check2, paths);

  PropertyTest(spell_check2, paths, out);
  for (const Section& section : CheckSections()) {
    Opening(section.heading, out);
    for (const Check& check : section.checks) {
      std::vector<Variant> args;
      for (const Arg& arg : check.args) args.push_back(ArgValue(arg, paths));
      const Variant result = spell_check2.Call(check.member, args);
      out.Add(FillIn(Met(check, result) ? check.ok_line : check.not_ok_line, paths));
    }
  }
  spell_check2.Release();
}

}  // namespace probavel
