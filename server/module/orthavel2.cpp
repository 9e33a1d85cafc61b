/*
 * Adds ranked suggestions and whole-text checking to the spelling object. Both methods clear their
 * result first, then work inside Guarded, where the path arguments become a main path and custom
 * slots. Suggest joins these into one list and packs the words found into an array, while
 * CheckText passes them on separately and returns a collection.
 */
#include "orthavel2.h"

#include <array>
#include <string>
#include <vector>

#include "codepage.h"
#include "env.h"
#include "installed_lists.h"
#include "member_frame.h"
#include "ranked_suggestions.h"
#include "text_check.h"
#include "text_misses.h"

namespace {

// The main list followed by the custom lists up to the first path of fewer than 2 characters:
// the lists a check consults (ListsHold), in order.
std::vector<std::string> Lists(std::string main, const std::vector<std::string>& customs) {
  std::vector<std::string> lists = {std::move(main)};
  for (const std::string& custom : customs) {
    // Ends the walk instead of skipping the slot: with customs "a.dic", "", "b.dic" the result is
    // the main list and "a.dic" only.
    if (custom.size() < 2) break;
    lists.push_back(custom);
  }
  return lists;
}

// A new array of VARIANTs (lower bound 0) holding `words` as BSTRs.
SAFEARRAY* WordArray(const std::vector<std::string>& words) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(words.size()));
  if (array == nullptr) throw std::bad_alloc();
  VARIANT* items = nullptr;
  if (FAILED(SafeArrayAccessData(array, reinterpret_cast<void**>(&items)))) {
    SafeArrayDestroy(array);
    throw vb::Failure(std::string("The array of suggestions cannot be filled"));
  }
  try {
    for (size_t i = 0; i < words.size(); ++i) {
      // An empty word cannot come; a null BSTR would still read as "".
      items[i].bstrVal = vb::AnsiToBstr(words[i]);
      // The type is set after the string exists, so if the conversion throws, this item is still
      // VT_EMPTY and destroying the array skips it.
      items[i].vt = VT_BSTR;
    }
  } catch (...) {
    // A locked array cannot be destroyed, so access ends first.
    SafeArrayUnaccessData(array);
    SafeArrayDestroy(array);  // clears the items filled so far
    throw;
  }
  SafeArrayUnaccessData(array);
  return array;
}

}  // namespace

TOrthavel2::TOrthavel2() { FMainDictionary = vb::InstalledMainList(); }

HRESULT STDMETHODCALLTYPE
TOrthavel2::Suggest(BSTR Word, LONG MaxCount, VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
                    BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3, BSTR PathCustDict4,
                    BSTR PathCustDict5, BSTR PathCustDict6, BSTR PathCustDict7, BSTR PathCustDict8,
                    BSTR PathCustDict9, BSTR PathCustDict10, VARIANT* Value) noexcept {
  // VariantInit, unlike VariantClear, frees nothing, so the caller's variant may hold
  // uninitialised memory.
  if (Value != nullptr) VariantInit(Value);
  return Guarded([&] {
    VARIANT& value = vb::Result(Value);
    std::vector<std::string> words;
    // SysStringLen gives 0 for a null BSTR. Testing MaxCount here also keeps a negative number
    // from becoming a huge size_t below.
    if (SysStringLen(Word) > 0 && MaxCount > 0) {
      const std::vector<std::string> customs =
          CustomSlots(UseCustomDictionary, PathMainDict,
                      {PathCustDict1, PathCustDict2, PathCustDict3, PathCustDict4, PathCustDict5,
                       PathCustDict6, PathCustDict7, PathCustDict8, PathCustDict9, PathCustDict10});
      words = vb::RankedSuggestions(vb::BstrToAnsi(Word), Lists(MainPath(PathMainDict), customs),
                                    static_cast<size_t>(MaxCount), vb::Env::Default());
    }
    value.parray = WordArray(words);
    // Set last: if WordArray throws, the caller still sees VT_EMPTY.
    value.vt = VT_ARRAY | VT_VARIANT;
  });
}

HRESULT STDMETHODCALLTYPE TOrthavel2::CheckText(
    BSTR Text, VARIANT_BOOL IgnoreUppercase, VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
    BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3, BSTR PathCustDict4,
    BSTR PathCustDict5, BSTR PathCustDict6, BSTR PathCustDict7, BSTR PathCustDict8,
    BSTR PathCustDict9, BSTR PathCustDict10, ITextMisses** Value) noexcept {
  if (Value != nullptr) *Value = nullptr;
  return Guarded([&] {
    ITextMisses*& value = vb::Result(Value);
    const std::vector<std::string> customs =
        CustomSlots(UseCustomDictionary, PathMainDict,
                    {PathCustDict1, PathCustDict2, PathCustDict3, PathCustDict4, PathCustDict5,
                     PathCustDict6, PathCustDict7, PathCustDict8, PathCustDict9, PathCustDict10});
    // The length comes from the BSTR, so text after an embedded null character is included.
    std::vector<vb::TextMiss> misses =
        vb::CheckText(Text, SysStringLen(Text), MainPath(PathMainDict), customs,
                      vb::Flag(IgnoreUppercase), vb::Env::Default());
    // detach hands the collection's reference to the caller, who must release it.
    value = vb::MakeTextMisses(std::move(misses)).detach();
  });
}
