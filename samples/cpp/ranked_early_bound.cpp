// Checks a whole text in one call with Verbarium.Orthavel.2 through its interface IOrthavel2
// (early bound, through the header that widl -h makes from the type library's IDL), lists the
// ranked suggestions for each word it does not know, best first, and keeps a custom word list.
//
//   ranked_early_bound MAIN CUSTOM TEXT      (TEXT: a UTF-8 text file)
//
// Early-bound calls pass every parameter: the defaults of the type library apply to calls by
// name only. An empty (null) path means "use the property", as an omitted one does.

#include <windows.h>
// The header's GUIDs are defined in this file.
#include <initguid.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Verbarium.h"
#include "sample_text.h"

namespace {

// A BSTR owned for the length of a call.
class Text {
 public:
  explicit Text(const std::wstring& text)
      : bstr_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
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

// The ranked suggestions, best first, joined by ", ": an array of VARIANTs holding BSTRs.
std::wstring Suggestions(IOrthavel2* speller, const std::wstring& word) {
  VARIANT result;
  VariantInit(&result);
  // At most 10 words, UseCustomDictionary true, no explicit lists.
  Check(speller->Suggest(Text(word), 10, VARIANT_TRUE, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &result),
        L"Suggest");
  std::wstring list;
  if (result.vt == (VT_ARRAY | VT_VARIANT)) {
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(result.parray, 1, &lower);
    SafeArrayGetUBound(result.parray, 1, &upper);
    for (LONG i = lower; i <= upper; ++i) {
      VARIANT item;
      VariantInit(&item);
      if (SUCCEEDED(SafeArrayGetElement(result.parray, &i, &item)) && item.vt == VT_BSTR) {
        if (!list.empty()) list += L", ";
        list += std::wstring(item.bstrVal, SysStringLen(item.bstrVal));
      }
      VariantClear(&item);
    }
  }
  VariantClear(&result);
  return list.empty() ? L"(no suggestions)" : list;
}

// Prints every word of the text that the lists do not hold, with its line and column (from the
// position CheckText gives in the whole text) and the suggestions for it.
void CheckText(IOrthavel2* speller, const std::wstring& text, const wchar_t* title) {
  sample::Print(title);
  ITextMisses* misses = nullptr;
  // IgnoreUppercase false, UseCustomDictionary true, no explicit lists.
  Check(speller->CheckText(Text(text), VARIANT_FALSE, VARIANT_TRUE, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           &misses),
        L"CheckText");
  LONG count = 0;
  misses->get_Count(&count);
  for (LONG i = 1; i <= count; ++i) {
    ITextMiss* miss = nullptr;
    if (FAILED(misses->get_Item(i, &miss))) break;
    BSTR word = nullptr;
    LONG start = 0;
    miss->get_Word(&word);
    miss->get_Start(&start);
    miss->Release();
    const std::wstring w(word, SysStringLen(word));
    SysFreeString(word);
    // Start counts from 1 in the whole text, as VBScript's Mid does.
    const std::wstring before = text.substr(0, start - 1);
    const size_t line_start = before.rfind(L'\n');
    const size_t line = 1 + std::count(before.begin(), before.end(), L'\n');
    const size_t column = line_start == std::wstring::npos ? start : start - 1 - line_start;
    sample::Print(std::to_wstring(line) + L":" + std::to_wstring(column) + L": " + w + L" -> " +
                  Suggestions(speller, w));
  }
  misses->Release();
  sample::Print(std::to_wstring(count) + L" words not found");
}

const wchar_t* YesNo(VARIANT_BOOL value) { return value != VARIANT_FALSE ? L"yes" : L"no"; }

void Run(IOrthavel2* speller, const char* main_list, const char* custom_list,
         const std::wstring& text) {
  Check(speller->put_MainDictionary(Text(sample::Widen(main_list))), L"MainDictionary");
  Check(speller->put_CustomDictionary(Text(sample::Widen(custom_list))), L"CustomDictionary");
  CheckText(speller, text, L"First check:");
  VARIANT_BOOL added = VARIANT_FALSE;
  Check(speller->AddWordToCustDictionary(Text(L"Verbarium"), nullptr, &added),
        L"AddWordToCustDictionary");
  sample::Print(std::wstring(L"Adding Verbarium to the custom list: ") + YesNo(added));
  Check(speller->AddWordToCustDictionary(Text(L"Verbarium"), nullptr, &added),
        L"AddWordToCustDictionary");
  sample::Print(std::wstring(L"Adding it again: ") + YesNo(added));
  CheckText(speller, text, L"Check with the custom list:");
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
    sample::Print(L"usage: ranked_early_bound MAIN CUSTOM TEXT");
    return 2;
  }
  SetConsoleOutputCP(CP_UTF8);
  std::vector<std::wstring> lines;
  if (!sample::ReadLines(argv[3], &lines)) {
    sample::Print(L"the text cannot be read");
    return 3;
  }
  std::wstring text;
  for (const std::wstring& line : lines) text += line + L"\n";
  CoInitialize(nullptr);
  int rc = 0;
  IOrthavel2* speller = nullptr;
  if (FAILED(CoCreateInstance(CLSID_Orthavel2, nullptr, CLSCTX_INPROC_SERVER, IID_IOrthavel2,
                              reinterpret_cast<void**>(&speller)))) {
    sample::Print(
        L"Verbarium.Orthavel.2 cannot be created: is Lexivox.dll registered for this "
        L"bitness?");
    rc = 3;
  } else {
    try {
      Run(speller, argv[1], argv[2], text);
    } catch (const std::wstring& error) {
      sample::Print(L"failed: " + error);
      rc = 3;
    }
    speller->Release();
  }
  CoUninitialize();
  return rc;
}
