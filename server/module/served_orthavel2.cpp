#include "served_orthavel2.h"

#include <string>
#include <vector>

#include "codepage.h"
#include "installed_lists.h"
#include "member_frame.h"
#include "status.h"
#include "text_misses.h"

namespace vb {
namespace {

// A new array of VARIANTs (lower bound 0) holding `words` as BSTRs.
SAFEARRAY* WordArray(const std::vector<std::string>& words) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(words.size()));
  if (array == nullptr) throw std::bad_alloc();
  VARIANT* items = nullptr;
  if (FAILED(SafeArrayAccessData(array, reinterpret_cast<void**>(&items)))) {
    SafeArrayDestroy(array);
    throw Failure(std::string("The array of suggestions cannot be filled"));
  }
  try {
    for (size_t i = 0; i < words.size(); ++i) {
      // An empty word cannot come; a null BSTR would still read as "".
      items[i].bstrVal = AnsiToBstr(words[i]);
      items[i].vt = VT_BSTR;
    }
  } catch (...) {
    SafeArrayUnaccessData(array);
    SafeArrayDestroy(array);  // clears the items filled so far
    throw;
  }
  SafeArrayUnaccessData(array);
  return array;
}

}  // namespace

ServedOrthavel2::ServedOrthavel2() : TOrthavel2(InstalledMainList()) {}

HRESULT STDMETHODCALLTYPE ServedOrthavel2::Suggest(
    BSTR Word, LONG MaxCount, VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
    BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3, BSTR PathCustDict4,
    BSTR PathCustDict5, BSTR PathCustDict6, BSTR PathCustDict7, BSTR PathCustDict8,
    BSTR PathCustDict9, BSTR PathCustDict10, VARIANT* Value) noexcept {
  if (Value != nullptr) VariantInit(Value);
  return GuardedLists([&] {
    VARIANT& value = Result(Value);
    const std::vector<std::string> words = SuggestedWords(
        Word, MaxCount, UseCustomDictionary, PathMainDict,
        {PathCustDict1, PathCustDict2, PathCustDict3, PathCustDict4, PathCustDict5, PathCustDict6,
         PathCustDict7, PathCustDict8, PathCustDict9, PathCustDict10});
    value.parray = WordArray(words);
    value.vt = VT_ARRAY | VT_VARIANT;
  });
}

HRESULT STDMETHODCALLTYPE ServedOrthavel2::CheckText(
    BSTR Text, VARIANT_BOOL IgnoreUppercase, VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
    BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3, BSTR PathCustDict4,
    BSTR PathCustDict5, BSTR PathCustDict6, BSTR PathCustDict7, BSTR PathCustDict8,
    BSTR PathCustDict9, BSTR PathCustDict10, ITextMisses** Value) noexcept {
  if (Value != nullptr) *Value = nullptr;
  return GuardedLists([&] {
    ITextMisses*& value = Result(Value);
    value = MakeTextMisses(MissedWords(Text, IgnoreUppercase, UseCustomDictionary, PathMainDict,
                                       {PathCustDict1, PathCustDict2, PathCustDict3, PathCustDict4,
                                        PathCustDict5, PathCustDict6, PathCustDict7, PathCustDict8,
                                        PathCustDict9, PathCustDict10}))
                .detach();
  });
}

}  // namespace vb
