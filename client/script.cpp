/*
 * Runs a table of checks against a spelling object called by member name and reports each outcome
 * as one line in a listing. RunScript points a new object at the run's word lists, tries its two
 * path properties, then walks the table: StepArgs builds the arguments, Met judges the answer and
 * FillIn completes the chosen line. A wrong answer changes only the line shown, while a call that
 * fails raises and stops the run.
 */
#include "script.h"

#include <vector>

#include "selfcheck_steps.h"

namespace probavel {
namespace {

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

// Replaces the first {temp} only: with D:\w\custtemp.dic, "'{temp}')=True" becomes
// "'D:\w\custtemp.dic')=True". A line without the marker comes back unchanged.
std::wstring FillIn(const std::wstring& line, const DictionaryPaths& paths) {
  static const std::wstring kMarker = L"{temp}";
  const size_t at = line.find(kMarker);
  if (at == std::wstring::npos) return line;
  return line.substr(0, at) + paths.temp + line.substr(at + kMarker.size());
}

// The arguments a step passes, up to the first it leaves out.
std::vector<Variant> StepArgs(const Step& step, const DictionaryPaths& paths) {
  std::vector<Variant> args;
  for (const Arg& arg : step.args) {
    switch (arg.kind) {
      case Arg::kNone:
        return args;
      case Arg::kText:
        args.emplace_back(arg.text);
        break;
      case Arg::kBoolean:
        args.push_back(Variant::Boolean(arg.flag));
        break;
      case Arg::kMainPath:
        args.emplace_back(paths.main);
        break;
      case Arg::kCustPath:
        args.emplace_back(paths.cust);
        break;
      case Arg::kTempPath:
        args.emplace_back(paths.temp);
        break;
    }
  }
  return args;
}

bool Met(const Step& step, const Variant& result) {
  switch (step.expect) {
    case Expect::kTrue:
      return IsTrue(result);
    case Expect::kFalse:
      return !IsTrue(result);
    // Not interchangeable with kFalse: Not complements the bits, so False (0) becomes -1 and
    // passes and True (-1) becomes 0 and fails, but a boolean holding 1 becomes -2 and passes
    // here, though not under kFalse.
    case Expect::kFalseNot:
      return IsTrue(Not(result));
    case Expect::kEquals:
      break;
  }
  return EqualsText(result, step.expected_text);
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
  // This line and the next compare nothing; they say OK whenever the read does not raise.
  out.Add(Concat(L"OK: SpellCheck2.MainDictionary = ", object.Call(L"MainDictionary")));
  out.Add(Concat(L"OK: SpellCheck2.CustomDictionary = ", object.Call(L"CustomDictionary")));
  PropertyRoundTrip(object, L"MainDictionary", L"main2.dic", out);
  PropertyRoundTrip(object, L"CustomDictionary", L"cust2.dic", out);
  // The round trips leave the object on main2.dic and cust2.dic, so the run's own lists must be
  // set again before the steps.
  SetDictionaries(object, paths);
}

}  // namespace

void SetDictionaries(DispatchObject& object, const DictionaryPaths& paths) {
  object.Put(L"CustomDictionary", Variant(paths.cust));
  object.Put(L"MainDictionary", Variant(paths.main));
}

DispatchObject CreateSpellCheck() { return DispatchObject::Create(kProgId); }

void RunScript(const DictionaryPaths& paths, Listing& out, const ObjectFactory& create) {
  // Created before the listing is cleared, so a failed creation leaves the previous lines in
  // place.
  DispatchObject spell_check2 = create();
  out.Clear();
  for (const wchar_t* line : kHeader) out.Add(line);
  SetDictionaries(spell_check2, paths);

  PropertyTest(spell_check2, paths, out);
  // One cursor runs through all the sections and is not reset: counts of 6 and 31 give steps 1 to
  // 6, then 7 to 37.
  const Step* step = kSteps;
  for (const Section& section : kSections) {
    Opening(section.heading, out);
    for (const Step* end = step + section.steps; step != end; ++step) {
      const Variant result = spell_check2.Call(NameOf(step->member), StepArgs(*step, paths));
      out.Add(FillIn(Met(*step, result) ? step->ok_line : step->not_ok_line, paths));
    }
  }
  spell_check2.Release();
}

}  // namespace probavel
