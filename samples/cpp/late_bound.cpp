// Checks the words of a text with Verbarium.Orthavel through IDispatch (late bound, by member
// name, as a script host does), lists the suggestions for each word it does not know, and keeps
// a custom word list.
//
//   late_bound MAIN CUSTOM TEXT      (TEXT: a UTF-8 text file)

#include <windows.h>

#include <string>
#include <vector>

#include "sample_text.h"

namespace {

// The spelling object, called by member name. Omitted trailing arguments take the type
// library's defaults, as in a script.
class Speller {
 public:
  explicit Speller(IDispatch* object) : object_(object) {}
  ~Speller() { object_->Release(); }

  // Calls a method with text arguments; *result receives its value. Throws the error text.
  void Call(const wchar_t* name, const std::vector<std::wstring>& args, VARIANT* result) {
    std::vector<VARIANT> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {  // the last argument comes first
      VariantInit(&values[i]);
      values[i].vt = VT_BSTR;
      values[i].bstrVal = SysAllocString(args[args.size() - 1 - i].c_str());
    }
    DISPPARAMS params = {values.data(), nullptr, static_cast<UINT>(values.size()), 0};
    Invoke(name, DISPATCH_METHOD, &params, result);
    for (VARIANT& v : values) VariantClear(&v);
  }
  void Put(const wchar_t* name, const std::wstring& value) {
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(value.c_str());
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&v, &named, 1, 1};
    Invoke(name, DISPATCH_PROPERTYPUT, &params, nullptr);
    VariantClear(&v);
  }
  bool Ask(const wchar_t* name, const std::wstring& word) {
    VARIANT result;
    VariantInit(&result);
    Call(name, {word}, &result);
    return result.vt == VT_BOOL && result.boolVal != VARIANT_FALSE;
  }
  std::wstring Text(const wchar_t* name, const std::wstring& word) {
    VARIANT result;
    VariantInit(&result);
    Call(name, {word}, &result);
    std::wstring text = result.vt == VT_BSTR && result.bstrVal ? result.bstrVal : L"";
    VariantClear(&result);
    return text;
  }

 private:
  void Invoke(const wchar_t* name, WORD kind, DISPPARAMS* params, VARIANT* result) {
    DISPID id;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) throw std::wstring(L"no member ") + name;
    EXCEPINFO error = {};
    hr = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, params, result, &error, nullptr);
    if (hr == DISP_E_EXCEPTION) {
      std::wstring text =
          std::wstring(name) + L": " + (error.bstrDescription ? error.bstrDescription : L"");
      SysFreeString(error.bstrSource);
      SysFreeString(error.bstrDescription);
      SysFreeString(error.bstrHelpFile);
      throw text;
    }
    if (FAILED(hr)) throw std::wstring(name) + L" failed";
  }

  IDispatch* object_;
};

void CheckText(Speller& speller, const std::vector<std::wstring>& lines, const wchar_t* title) {
  sample::Print(title);
  int unknown = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    for (const sample::Word& w : sample::Words(lines[i])) {
      if (speller.Ask(L"CheckSpelling", w.text)) continue;
      ++unknown;
      std::wstring suggestions = speller.Text(L"GetSpellingSuggestions", w.text);
      if (suggestions.empty()) suggestions = L"(no suggestions)";
      sample::Print(std::to_wstring(i + 1) + L":" + std::to_wstring(w.column) + L": " + w.text +
                    L" -> " + suggestions);
    }
  }
  sample::Print(std::to_wstring(unknown) + L" words not found");
}

const wchar_t* YesNo(bool value) { return value ? L"yes" : L"no"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    sample::Print(L"usage: late_bound MAIN CUSTOM TEXT");
    return 2;
  }
  SetConsoleOutputCP(CP_UTF8);
  std::vector<std::wstring> lines;
  if (!sample::ReadLines(argv[3], &lines)) {
    sample::Print(L"the text cannot be read");
    return 3;
  }
  CoInitialize(nullptr);
  int rc = 0;
  CLSID clsid;
  IDispatch* object = nullptr;
  HRESULT hr = CLSIDFromProgID(L"Verbarium.Orthavel", &clsid);
  if (SUCCEEDED(hr))
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                          reinterpret_cast<void**>(&object));
  if (FAILED(hr)) {
    sample::Print(
        L"Verbarium.Orthavel cannot be created: is Lexivox.dll registered for this "
        L"bitness?");
    rc = 3;
  } else {
    Speller speller(object);
    try {
      speller.Put(L"MainDictionary", sample::Widen(argv[1]));
      speller.Put(L"CustomDictionary", sample::Widen(argv[2]));
      CheckText(speller, lines, L"First check:");
      sample::Print(std::wstring(L"Adding Verbarium to the custom list: ") +
                    YesNo(speller.Ask(L"AddWordToCustDictionary", L"Verbarium")));
      sample::Print(std::wstring(L"Adding it again: ") +
                    YesNo(speller.Ask(L"AddWordToCustDictionary", L"Verbarium")));
      CheckText(speller, lines, L"Check with the custom list:");
      // Not in the main list, so it goes from the custom list (deleted once empty).
      sample::Print(std::wstring(L"Removing Verbarium again: ") +
                    YesNo(speller.Ask(L"DeleteWordFromDictionary", L"Verbarium")));
    } catch (const std::wstring& error) {
      sample::Print(L"failed: " + error);
      rc = 3;
    }
  }
  CoUninitialize();
  return rc;
}
