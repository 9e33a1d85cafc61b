// The self-check script against a stand-in object that records every call and answers what a
// test tells it: the lines follow the answers, the calls go out as automation wants them, and
// a failure ends the run where it happened.
#include "script.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace probavel {
namespace {

// One call as the object saw it: the member, the invoke flags, the positional arguments in
// parameter order ('text' for a text, #n for a boolean) and the named ones.
struct SeenCall {
  // The name is looked up from the DISPID that Invoke receives, so it has the spelling used in
  // GetIDsOfNames.
  std::wstring member;
  WORD flags;
  std::vector<std::wstring> args;
  std::vector<DISPID> named;
};

// Booleans keep their raw number, so VARIANT_TRUE reads #-1 and a stray 1 would read #1. A type
// other than text or boolean becomes ? and its type number, which makes a wrongly typed argument
// fail a comparison with a readable value.
std::wstring Describe(const VARIANT& v) {
  switch (V_VT(&v)) {
    case VT_BSTR:
      return L"'" + std::wstring(V_BSTR(&v), SysStringLen(V_BSTR(&v))) + L"'";
    case VT_BOOL:
      return L"#" + std::to_wstring(V_BOOL(&v));
    default:
      return L"?" + std::to_wstring(V_VT(&v));
  }
}

// The tests keep this object on the stack, so Release just counts down and never deletes. The
// tests read refs after a run to see whether the script gave back what it took.
class FakeSpellCheck : public IDispatch {
 public:
  // The result of a method call (properties keep what was written); a failed HRESULT with a
  // description makes the call fail as an automation exception.
  std::function<void(const SeenCall&, VARIANT*)> method_answer = [](const SeenCall&, VARIANT* r) {
    // With no answer set by a test, a method call returns boolean False, even
    // GetSpellingSuggestions, whose real result would be a text.
    V_VT(r) = VT_BOOL;
    V_BOOL(r) = VARIANT_FALSE;
  };
  // Property reads give this instead of the stored value when set.
  std::function<std::wstring(const std::wstring& stored)> property_answer;
  // SIZE_MAX is never reached by the call count, so by default no call fails.
  size_t fail_at = SIZE_MAX;  // number of the invoke (from 0) that fails
  std::vector<SeenCall> calls;
  int lookups = 0;
  ULONG refs = 1;  // the test's own reference

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    // One name per lookup is accepted. Looking up argument names together with the member would
    // raise count above 1 and be refused.
    if (count != 1) return E_INVALIDARG;
    ++lookups;
    auto it = ids_.find(names[0]);
    if (it == ids_.end()) {
      // Ids start at 1 and follow the order of first lookup, so the name for id n sits at names_[n
      // - 1]. The id is taken from names_.size() before the name is pushed; swapping these two
      // steps would shift every id by one against its name.
      it = ids_.emplace(names[0], static_cast<DISPID>(names_.size() + 1)).first;
      names_.push_back(names[0]);
    }
    *ids = it->second;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* info, UINT*) override {
    // An id that GetIDsOfNames never gave out makes at() throw instead of recording a wrong
    // member.
    SeenCall call{names_.at(static_cast<size_t>(id - 1)), flags, {}, {}};
    // Automation passes arguments last first, so the loop runs from the highest index down. For
    // ('1234', True), rgvarg[0] holds the boolean and rgvarg[1] the text, and args becomes '1234',
    // #-1.
    for (UINT i = params->cArgs; i > 0; --i) call.args.push_back(Describe(params->rgvarg[i - 1]));
    for (UINT i = 0; i < params->cNamedArgs; ++i)
      call.named.push_back(params->rgdispidNamedArgs[i]);
    // The call is recorded before the failure check, so a failing call counts too: with fail_at 20
    // the list ends up with 21 entries.
    calls.push_back(call);
    if (calls.size() - 1 == fail_at) {
      *info = EXCEPINFO{};
      // The code a test expects to see is this scode, while Invoke itself returns the general
      // DISP_E_EXCEPTION. The two strings allocated below belong to the caller, which has to free
      // them.
      info->scode = E_UNEXPECTED;
      info->bstrSource = SysAllocString(L"Verbarium.Orthavel");
      info->bstrDescription = SysAllocString(L"Invalid filename");
      return DISP_E_EXCEPTION;
    }
    const bool property = call.member == L"MainDictionary" || call.member == L"CustomDictionary";
    // A write returns before result is touched, because a property put has no result and the
    // caller may pass null there.
    if (property && flags == DISPATCH_PROPERTYPUT) {
      properties_[call.member] =
          std::wstring(V_BSTR(&params->rgvarg[0]), SysStringLen(V_BSTR(&params->rgvarg[0])));
      return S_OK;
    }
    VariantInit(result);
    if (property) {
      // A property that was never written reads as an empty text, since the map creates the
      // missing entry.
      std::wstring value = properties_[call.member];
      if (property_answer) value = property_answer(value);
      V_VT(result) = VT_BSTR;
      // An empty value goes out as a null BSTR, which automation treats as an empty string, so the
      // script meets that form as well.
      V_BSTR(result) = value.empty() ? nullptr : SysAllocString(value.c_str());
      return S_OK;
    }
    method_answer(call, result);
    return S_OK;
  }

 private:
  std::map<std::wstring, DISPID> ids_;
  std::vector<std::wstring> names_;
  std::map<std::wstring, std::wstring> properties_;
};

class Lines : public Listing {
 public:
  std::vector<std::wstring> lines;
  void Clear() override { lines.clear(); }
  void Add(const std::wstring& line) override { lines.push_back(line); }
};

// Where a check's line stands in a complete run: 5 header lines, each section's 5 opening
// lines, the 4 lines of the property test, then the checks.
size_t LineOfCheck(int n) {
  // The result is an index from 0. The 5 header lines, 5 opening lines, 4 property lines and 5
  // more opening lines fill 0 to 18, so check 1 is at 19. Another 5 opening lines come before
  // checks 7, 38 and 55, hence the steps of 5: check 6 is at 24 and check 7 at 30. Check 56 lands
  // on 89, the last of 90 lines.
  if (n <= 6) return 18 + n;
  if (n <= 37) return 23 + n;
  if (n <= 54) return 28 + n;
  return 33 + n;
}

const DictionaryPaths kPaths(L"C:\\Lists");

// A run on `fake`, which hands the run a reference of its own.
void RunOn(FakeSpellCheck& fake, Listing& out) {
  // The lambda adds a reference before wrapping the pointer, because the DispatchObject releases
  // one when it goes. Without the AddRef a run would leave refs at 0 instead of 1.
  RunScript(kPaths, out, [&fake] {
    fake.AddRef();
    return DispatchObject(&fake);
  });
}

class ScriptTest : public ::testing::Test {
 protected:
  void Run() { RunOn(fake_, out_); }
  FakeSpellCheck fake_;
  Lines out_;
};

// Uses the default answers, so many checks come out as Not OK, yet the number of lines must not
// change.
TEST_F(ScriptTest, EveryRunHas90LinesWhateverTheAnswers) {
  Run();
  ASSERT_EQ(out_.lines.size(), 90u);
  EXPECT_EQ(out_.lines[0], L"Для проверки необходим словарь, сгенерированный данной программой,");
  EXPECT_EQ(out_.lines[4], L"все словари и создать заново основной словарь.");
  const std::wstring separator(78, L'-');
  int results = 0;
  for (size_t i = 5; i < out_.lines.size(); ++i) {
    const std::wstring& line = out_.lines[i];
    if (line.rfind(L"OK: ", 0) == 0 || line.rfind(L"Not OK: ", 0) == 0) ++results;
  }
  // The 4 lines of the property test plus the 56 checks.
  EXPECT_EQ(results, 60);
  // These are the indexes of the blank line that opens a section, with the separator right after
  // it. The sums start from a section's first check and add its number of checks: 19 + 6 = 25, 30
  // + 31 = 61 and 66 + 17 = 83.
  for (size_t at : {5u, 19u + 6u, 30u + 31u, 66u + 17u}) {
    EXPECT_EQ(out_.lines[at], L"") << at;
    EXPECT_EQ(out_.lines[at + 1], separator) << at;
  }
  EXPECT_EQ(out_.lines[LineOfCheck(56)],
            L"Not OK: SpellCheck2.GetSpellingSuggestions(pchar('1234'))=pchar('')");
  EXPECT_EQ(fake_.refs, 1u) << "the run's object was not released";
}

TEST_F(ScriptTest, ResultsDecideByBooleanNotAndEquality) {
  struct Case {
    VARTYPE type;
    LONG value;
    bool check1_ok, check2_ok, check42_ok;  // true, false (Not), false
  };
  // Not works on bits here, as in Basic. Not -1 is 0, but Not 1 is -2 and Not 5 is -6, both
  // non-zero, so those values pass check 1 and check 2 alike. Null passes neither, as Not Null is
  // still Null, but it does pass check 42, where a value that is not true is wanted. Empty acts
  // like 0.
  const Case cases[] = {
      {VT_BOOL, -1, true, false, false}, {VT_BOOL, 0, false, true, true},
      {VT_BOOL, 1, true, true, false},   {VT_I4, 5, true, true, false},
      {VT_NULL, 0, false, false, true},  {VT_EMPTY, 0, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vt " << c.type << " value " << c.value);
    FakeSpellCheck fake;
    fake.method_answer = [&](const SeenCall& call, VARIANT* r) {
      // Suggestions get a text in all cases, so that the varied type reaches just the checks with
      // a boolean result. The argument is compared in Describe's form, with its quotes.
      if (call.member == L"GetSpellingSuggestions") {
        V_VT(r) = VT_BSTR;
        V_BSTR(r) = SysAllocString(call.args[0] == L"'1234'" ? L"1034, 1134" : L"AaaAb");
        return;
      }
      V_VT(r) = c.type;
      // The raw number is stored, not VARIANT_TRUE, so that the odd boolean 1 reaches the script
      // unchanged.
      if (c.type == VT_BOOL) V_BOOL(r) = static_cast<VARIANT_BOOL>(c.value);
      if (c.type == VT_I4) V_I4(r) = c.value;
    };
    Lines out;
    RunOn(fake, out);
    ASSERT_EQ(out.lines.size(), 90u);
    EXPECT_EQ(out.lines[LineOfCheck(1)].rfind(L"OK: ", 0) == 0, c.check1_ok);
    EXPECT_EQ(out.lines[LineOfCheck(2)].rfind(L"OK: ", 0) == 0, c.check2_ok);
    EXPECT_EQ(out.lines[LineOfCheck(42)].rfind(L"OK: ", 0) == 0, c.check42_ok);
    // The answer AaaAb differs from aaaAb in case alone and still counts as OK. The line shows the
    // script's own text, not the answer.
    EXPECT_EQ(out.lines[LineOfCheck(20)],
              L"OK: SpellCheck2.GetSpellingSuggestions(pchar('AaaAA'))=pchar('aaaAb')");
    EXPECT_EQ(out.lines[LineOfCheck(55)],
              L"Not OK: SpellCheck2.GetSpellingSuggestions(pchar(''))=pchar('')");
    EXPECT_EQ(out.lines[LineOfCheck(56)],
              L"Not OK: SpellCheck2.GetSpellingSuggestions(pchar('1234'))=pchar('')");
  }
}

TEST_F(ScriptTest, PropertyTestShowsWhatComesBack) {
  // Upper case makes the value read back differ from the one written, which proves that the line
  // shows what the object returned and not what the script sent.
  fake_.property_answer = [](const std::wstring& stored) {
    std::wstring upper = stored;
    for (wchar_t& ch : upper) ch = static_cast<wchar_t>(towupper(ch));
    return upper;
  };
  Run();
  EXPECT_EQ(out_.lines[10], L"OK: SpellCheck2.MainDictionary = C:\\LISTS\\MAIN.DIC");
  EXPECT_EQ(out_.lines[11], L"OK: SpellCheck2.CustomDictionary = C:\\LISTS\\CUST.DIC");
  EXPECT_EQ(out_.lines[12], L"Not OK: SpellCheck2.MainDictionary = MAIN2.DIC");
  EXPECT_EQ(out_.lines[13], L"Not OK: SpellCheck2.CustomDictionary = CUST2.DIC");

  FakeSpellCheck empty;
  empty.property_answer = [](const std::wstring&) { return std::wstring(); };
  Lines out;
  RunOn(empty, out);
  // The verdict words are the same as in the run above although nothing comes back now; just the
  // text after the equals sign follows the read.
  EXPECT_EQ(out.lines[10], L"OK: SpellCheck2.MainDictionary = ");
  EXPECT_EQ(out.lines[12], L"Not OK: SpellCheck2.MainDictionary = ");
  EXPECT_EQ(out.lines[13], L"Not OK: SpellCheck2.CustomDictionary = ");
}

TEST_F(ScriptTest, CallsGoOutByNameWithTheListedArgumentsOnly) {
  Run();
  const WORD kGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
  // Equal counts mean that the script looks the name up anew for each call and keeps no ids.
  EXPECT_EQ(fake_.lookups, static_cast<int>(fake_.calls.size()));
  ASSERT_GE(fake_.calls.size(), 2u);
  for (int i : {0, 1}) {
    EXPECT_EQ(fake_.calls[i].flags, DISPATCH_PROPERTYPUT);
    // Automation requires the new value of a property put to be passed as a named argument with
    // this special id.
    EXPECT_EQ(fake_.calls[i].named, std::vector<DISPID>{DISPID_PROPERTYPUT});
  }
  EXPECT_EQ(fake_.calls[0].member, L"CustomDictionary");
  EXPECT_EQ(fake_.calls[0].args, std::vector<std::wstring>{L"'C:\\Lists\\cust.dic'"});
  EXPECT_EQ(fake_.calls[1].member, L"MainDictionary");

  // The checks' calls, in order, after the 2 writes and the 10 steps of the property test.
  std::vector<SeenCall> checks(fake_.calls.begin() + 12, fake_.calls.end());
  // From here checks[n] is the call of check n + 1, so checks[12] belongs to check 13.
  ASSERT_EQ(checks.size(), 56u);
  for (const SeenCall& call : checks) {
    EXPECT_EQ(call.flags, kGet) << std::string(call.member.begin(), call.member.end());
    EXPECT_TRUE(call.named.empty());
  }
  const std::wstring temp = L"'C:\\Lists\\custtemp.dic'";
  using Args = std::vector<std::wstring>;
  EXPECT_EQ(checks[0].args, Args{L"'1234'"});
  // Two arguments and no more: optional ones that the script leaves out are not sent as
  // placeholders, so the server's defaults apply.
  EXPECT_EQ(checks[2].args, (Args{L"'1234'", L"#-1"}));
  EXPECT_EQ(checks[12].member, L"CheckSpelling");
  EXPECT_EQ(checks[12].args, (Args{L"'8855336688'", L"#0", L"#0", temp}));
  EXPECT_EQ(checks[24].args, (Args{L"'aaaAa'", L"#0", L"#-1", temp}));
  EXPECT_EQ(checks[28].member, L"DeleteWordFromDictionary");
  EXPECT_EQ(checks[28].args, (Args{L"'vvvVv'", L"#-1", L"#-1"}));
  EXPECT_EQ(checks[38].member, L"GlueDictionaries");
  EXPECT_TRUE(checks[38].args.empty());
  EXPECT_EQ(checks[48].args, (Args{temp, L"'C:\\Lists\\cust.dic'"}));
  EXPECT_EQ(checks[54].args, Args{L"''"});
}

TEST_F(ScriptTest, AFailedCallEndsTheRunWithTheServersError) {
  // Invokes count from 0 and 12 come before the checks, so check 9 is invoke 12 + 8 = 20.
  fake_.fail_at = 20;  // the 9th check
  try {
    Run();
    FAIL() << "the run went on";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number, E_UNEXPECTED);
    EXPECT_EQ(e.description, L"Invalid filename");
  }
  EXPECT_EQ(fake_.calls.size(), 21u);
  // The index of check 9's line equals the number of lines before it: 32 lines, the last at index
  // 31 for check 8.
  EXPECT_EQ(out_.lines.size(), LineOfCheck(9));  // up to the line of check 8
  EXPECT_EQ(fake_.refs, 1u);                     // only the test's own reference is left
}

TEST_F(ScriptTest, AnObjectThatCannotBeMadeLeavesTheLinesAlone) {
  // The run must create the object before it clears the listing; in the other order a failed
  // creation would wipe the earlier result.
  out_.lines = {L"an earlier run"};
  EXPECT_THROW(RunScript(kPaths, out_,
                         []() -> DispatchObject {
                           throw AutomationError{REGDB_E_CLASSNOTREG, L""};
                         }),
               AutomationError);
  EXPECT_EQ(out_.lines, std::vector<std::wstring>{L"an earlier run"});
}

}  // namespace
}  // namespace probavel
