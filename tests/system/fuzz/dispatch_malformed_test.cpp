// Calls that break the dispatch interface's rules (null arrays, counts that do not match the
// arrays, null out-pointers): the object must refuse them with an error, not fault. Each case
// runs on an object of each class, in a process of its own (this program, started with
// --malformed=<case>), so that a fault is counted and the other cases still run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "com_test.h"
#include "dispatch_fuzz.h"

namespace vb::test {
namespace {

struct MalformedCase {
  const char* name;
  // The call; its HRESULT. `expect_failure`: the HRESULT must be a failure.
  HRESULT (*call)(IDispatch* object);
  bool expect_failure;
};

DISPID MainDictionaryId(IDispatch* object) { return DispIdOf(object, L"MainDictionary"); }

HRESULT InvokeWith(IDispatch* object, DISPID id, WORD flags, DISPPARAMS* params) {
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO info{};
  UINT arg_error = 0;
  HRESULT hr =
      object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, params, &result, &info, &arg_error);
  VariantClear(&result);
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  return hr;
}

const MalformedCase kCases[] = {
    {"GetIDsOfNames: no names, count 0, null arrays",
     [](IDispatch* o) { return o->GetIDsOfNames(IID_NULL, nullptr, 0, 0, nullptr); }, false},
    {"Invoke: two arguments, null argument array",
     [](IDispatch* o) {
       DISPPARAMS params{nullptr, nullptr, 2, 0};
       return InvokeWith(o, 5, DISPATCH_METHOD, &params);
     },
     true},
    {"GetIDsOfNames: null names array",
     [](IDispatch* o) {
       DISPID id = 0;
       return o->GetIDsOfNames(IID_NULL, nullptr, 1, 0, &id);
     },
     true},
    {"GetIDsOfNames: null ids array",
     [](IDispatch* o) {
       LPOLESTR names[] = {const_cast<LPOLESTR>(L"CheckSpelling")};
       return o->GetIDsOfNames(IID_NULL, names, 1, 0, nullptr);
     },
     true},
    {"Invoke: a named argument, null named-DISPID array",
     [](IDispatch* o) {
       VARIANT arg;
       VariantInit(&arg);
       DISPPARAMS params{&arg, nullptr, 1, 1};
       return InvokeWith(o, 5, DISPATCH_METHOD, &params);
     },
     true},
    {"Invoke: property put, null named-DISPID array",
     [](IDispatch* o) {
       VARIANT arg;
       arg.vt = VT_BSTR;
       arg.bstrVal = SysAllocString(L"x.dic");
       DISPPARAMS params{&arg, nullptr, 1, 1};
       HRESULT hr = InvokeWith(o, MainDictionaryId(o), DISPATCH_PROPERTYPUT, &params);
       VariantClear(&arg);
       return hr;
     },
     true},
    {"GetIDsOfNames: a null name in the array",
     [](IDispatch* o) {
       LPOLESTR names[] = {nullptr};
       DISPID id = 0;
       return o->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
     },
     true},
    {"Invoke: null DISPPARAMS",
     [](IDispatch* o) { return InvokeWith(o, MainDictionaryId(o), DISPATCH_PROPERTYGET, nullptr); },
     true},
    {"Invoke: more named arguments than arguments",
     [](IDispatch* o) {
       VARIANT arg;
       VariantInit(&arg);
       DISPID named[] = {0, 1};
       DISPPARAMS params{&arg, named, 1, 2};
       return InvokeWith(o, 5, DISPATCH_METHOD, &params);
     },
     true},
    {"Invoke: a by-reference text with a null pointer",
     [](IDispatch* o) {
       VARIANT arg;
       arg.vt = VT_BYREF | VT_BSTR;
       arg.pbstrVal = nullptr;
       DISPPARAMS params{&arg, nullptr, 1, 0};
       return InvokeWith(o, 5, DISPATCH_METHOD, &params);
     },
     true},
    {"GetTypeInfoCount: null count", [](IDispatch* o) { return o->GetTypeInfoCount(nullptr); },
     true},
    {"GetTypeInfo: null out-pointer", [](IDispatch* o) { return o->GetTypeInfo(0, 0, nullptr); },
     true},
    {"QueryInterface: null out-pointer",
     [](IDispatch* o) { return o->QueryInterface(IID_IDispatch, nullptr); }, true},
};

constexpr int kCaseCount = sizeof kCases / sizeof kCases[0];

// The classes the cases run on: case number n is case n % kCaseCount on class n / kCaseCount.
const CLSID* const kClasses[] = {&CLSID_Orthavel, &CLSID_Orthavel2};
const char* const kClassNames[] = {"Verbarium.Orthavel", "Verbarium.Orthavel.2"};
constexpr int kClassCount = 2;

// Runs case `number` in a process of its own: its exit code (0 passed, 1 wrong HRESULT, the
// fault's code for a fault, 3 for a hang, 4 when it could not be started).
DWORD RunInChild(int number) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --malformed=" + std::to_wstring(number);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return 4;
  DWORD code = 3;
  if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &code);
  else
    TerminateProcess(process.hProcess, 3);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

std::string Outcome(DWORD code) {
  if (code == 0) return "passed";
  if (code == 1) return "wrong HRESULT";
  if (code == 3) return "hung";
  char text[32];
  std::snprintf(text, sizeof text, "fault 0x%08lx", static_cast<unsigned long>(code));
  return text;
}

TEST(DispatchMalformed, EachCaseInItsOwnProcess) {
  for (int k = 0; k < kClassCount; ++k) {
    std::printf("%-55s %s (%s)\n", "malformed call", "outcome", kClassNames[k]);
    for (int i = 0; i < kCaseCount; ++i) {
      const DWORD code = RunInChild(k * kCaseCount + i);
      std::printf("%-55s %s\n", kCases[i].name, Outcome(code).c_str());
      EXPECT_EQ(code, 0u) << kClassNames[k] << ": " << kCases[i].name << ": " << Outcome(code);
    }
  }
}

}  // namespace

int RunMalformedCase(int number) {
  if (number < 0 || number >= kCaseCount * kClassCount) return 2;
  const MalformedCase& c = kCases[number % kCaseCount];
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 4;
  int rc = 0;
  {
    Server server(*kClasses[number / kCaseCount]);
    if (!server.ok()) return 4;
    HRESULT hr;
    {
      CallGuard guard(c.name);
      hr = c.call(server.dispatch());
    }
    std::printf("  (%s: 0x%08lx)\n", c.name, static_cast<unsigned long>(hr));
    if (c.expect_failure && SUCCEEDED(hr)) rc = 1;
  }
  CoUninitialize();
  return rc;
}

}  // namespace vb::test
