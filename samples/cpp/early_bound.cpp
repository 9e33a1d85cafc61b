// Checks the words of a text with Verbarium.Orthavel through its interface IOrthavel (early
// bound, through the header that widl -h makes from the type library's IDL), lists the
// suggestions for each word it does not know, and keeps a custom word list.
//
//   early_bound MAIN CUSTOM TEXT      (TEXT: a UTF-8 text file)
//
// Early-bound calls pass every parameter: the defaults of the type library apply to calls by
// name only. An empty (null) path means "use the property", as an omitted one does.

#include <windows.h>
// The header's GUIDs are defined in this file.
#include <initguid.h>

#include <string>
#include <vector>

#include "Verbarium.h"
#include "sample_text.h"

namespace {

// A BSTR owned for the length of a call.
class Text {
 public:
  explicit Text(const std::wstring& text) : bstr_(SysAllocString(text.c_str())) {}
  ~Text() { SysFreeString(bstr_); }
  operator BSTR() const { return bstr_; }

 private:
  BSTR bstr_;
};

// Throws the object's error text for a failed call.
void Check(HRESULT hr, const wchar_t* member) {
  if (SUCCEEDED(hr)) return;
  std::wstring text = std::wstring(member) + L": ";
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) == S_OK && info != nullptr) {
    BSTR description = nullptr;
    info->GetDescription(&description);
    if (description != nullptr) text += description;
    SysFreeString(description);
    info->Release();
  }
  throw text;
}

bool IsKnown(IOrthavel* speller, const std::wstring& word) {
  VARIANT_BOOL found = VARIANT_FALSE;
  // UseCustomDictionary true, IgnoreUppercase false, no explicit lists.
  Check(speller->CheckSpelling(Text(word), VARIANT_TRUE, VARIANT_FALSE, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, &found),
        L"CheckSpelling");
  return found != VARIANT_FALSE;
}

std::wstring Suggestions(IOrthavel* speller, const std::wstring& word) {
  BSTR list = nullptr;
  Check(speller->GetSpellingSuggestions(Text(word), VARIANT_TRUE, VARIANT_FALSE, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, &list),
        L"GetSpellingSuggestions");
  std::wstring text = list != nullptr ? list : L"";  // an empty result is a null BSTR
  SysFreeString(list);
  return text;
}

void CheckText(IOrthavel* speller, const std::vector<std::wstring>& lines, const wchar_t* title) {
  sample::Print(title);
  int unknown = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    for (const sample::Word& w : sample::Words(lines[i])) {
      if (IsKnown(speller, w.text)) continue;
      ++unknown;
      std::wstring suggestions = Suggestions(speller, w.text);
      if (suggestions.empty()) suggestions = L"(no suggestions)";
      sample::Print(std::to_wstring(i + 1) + L":" + std::to_wstring(w.column) + L": " + w.text +
                    L" -> " + suggestions);
    }
  }
  sample::Print(std::to_wstring(unknown) + L" words not found");
}

const wchar_t* YesNo(VARIANT_BOOL value) { return value != VARIANT_FALSE ? L"yes" : L"no"; }

void Run(IOrthavel* speller, const char* main_list, const char* custom_list,
         const std::vector<std::wstring>& lines) {
  Check(speller->put_MainDictionary(Text(sample::Widen(main_list))), L"MainDictionary");
  Check(speller->put_CustomDictionary(Text(sample::Widen(custom_list))), L"CustomDictionary");
  CheckText(speller, lines, L"First check:");
  VARIANT_BOOL added = VARIANT_FALSE;
  Check(speller->AddWordToCustDictionary(Text(L"Verbarium"), nullptr, &added),
        L"AddWordToCustDictionary");
  sample::Print(std::wstring(L"Adding Verbarium to the custom list: ") + YesNo(added));
  Check(speller->AddWordToCustDictionary(Text(L"Verbarium"), nullptr, &added),
        L"AddWordToCustDictionary");
  sample::Print(std::wstring(L"Adding it again: ") + YesNo(added));
  CheckText(speller, lines, L"Check with the custom list:");
  // Not in the main list, so it goes from the custom list (deleted once empty).
  VARIANT_BOOL removed = VARIANT_FALSE;
  Check(speller->DeleteWordFromDictionary(Text(L"Verbarium"), VARIANT_TRUE, VARIANT_FALSE, nullptr,
                                          nullptr, &removed),
        L"DeleteWordFromDictionary");
  sample::Print(std::wstring(L"Removing Verbarium again: ") + YesNo(removed));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    sample::Print(L"usage: early_bound MAIN CUSTOM TEXT");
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
  IOrthavel* speller = nullptr;
  if (FAILED(CoCreateInstance(CLSID_Orthavel, nullptr, CLSCTX_INPROC_SERVER, IID_IOrthavel,
                              reinterpret_cast<void**>(&speller)))) {
    sample::Print(
        L"Verbarium.Orthavel cannot be created: is Lexivox.dll registered for this "
        L"bitness?");
    rc = 3;
  } else {
    try {
      Run(speller, argv[1], argv[2], lines);
    } catch (const std::wstring& error) {
      sample::Print(L"failed: " + error);
      rc = 3;
    }
    speller->Release();
  }
  CoUninitialize();
  return rc;
}
