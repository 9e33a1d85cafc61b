/*
 * Turns the BSTR and VARIANT_BOOL arguments of the dictionary members into single-byte strings and
 * flags, hands them to the word-list and spelling functions, and converts the answers back. Each
 * interface method runs its work as a lambda inside Guarded, so an exception ends in ReportFailure
 * and does not cross the COM boundary. The two path properties are the object's only state here:
 * PathOr reads them at each call, so a put takes effect from the next call on. The bodies are
 * templates kept in a source file, so callers elsewhere link to the explicit instantiations at the
 * end.
 */
#include "orthavel.h"

#include <array>
#include <string>
#include <vector>

#include "codepage.h"
#include "env.h"
#include "errorinfo.h"
#include "member_frame.h"
#include "spelling_rules.h"
#include "status.h"
#include "wordlist.h"

namespace vb {

template <class Interface, const IID& kIid, const ClassTable& kClass>
HRESULT OrthavelMembers<Interface, kIid, kClass>::ReportFailure(const Caught& caught) noexcept {
  if (caught.message == nullptr) return E_UNEXPECTED;  // carries no message: no information
  // The function is noexcept, so an exception escaping from the conversion of the message would
  // terminate the host process.
  try {
    SetErrorInformation(kIid, kClass.prog_id, AnsiToWide(caught.message));
  } catch (...) {
    // No memory left even for the message: the caller still gets E_UNEXPECTED.
  }
  return E_UNEXPECTED;
}

template <class Interface, const IID& kIid, const ClassTable& kClass>
std::vector<std::string> OrthavelMembers<Interface, kIid, kClass>::CustomSlots(
    VARIANT_BOOL use, BSTR main, const std::array<BSTR, kCustomSlots>& slots) const {
  std::vector<std::string> texts;
  if (!Flag(use)) return texts;
  // Absent slots are converted too, so the result keeps one text per slot in the caller's order
  // and texts[0] exists for the next line.
  for (BSTR slot : slots) texts.push_back(BstrToAnsi(slot));
  // With neither path given, slot 1 becomes the property; with a main list named and slot 1
  // absent, slot 1 keeps its own short text and the property is not consulted.
  if (!Present(main) && !Present(slots[0])) texts[0] = FCustomDictionary;
  return texts;
}

template <class Interface, const IID& kIid, const ClassTable& kClass>
HRESULT STDMETHODCALLTYPE OrthavelMembers<Interface, kIid, kClass>::GlueDictionaries(
    BSTR PathCustDict, BSTR PathMainDict, VARIANT_BOOL* Value) noexcept {
  return Guarded([&] {
    // Taken before the merge, so that a failure to get the result reference leaves both lists
    // untouched.
    VARIANT_BOOL& value = Result(Value);
    const std::string target = PathOr(PathMainDict, FMainDictionary);
    const std::string source = PathOr(PathCustDict, FCustomDictionary);
    // The target comes first here, the reverse of the member's own parameter order; swapping them
    // would merge the main list into the custom one.
    value = Bool(MergeWordList(target, source));
  });
}

template <class Interface, const IID& kIid, const ClassTable& kClass>
HRESULT STDMETHODCALLTYPE OrthavelMembers<Interface, kIid, kClass>::DeleteWordFromDictionary(
    BSTR varWord, VARIANT_BOOL DelFromCustomDictionary, VARIANT_BOOL IgnoreUppercase,
    BSTR PathMainDict, BSTR PathCustDict, VARIANT_BOOL* Value) noexcept {
  return Guarded([&] {
    VARIANT_BOOL& value = Result(Value);
    const std::string word = BstrToAnsi(varWord);
    const bool ignore_case = Flag(IgnoreUppercase);
    bool removed = RemoveWord(word, PathOr(PathMainDict, FMainDictionary), ignore_case);
    // A word held by both lists loses only its main entry in one call, because a successful first
    // removal skips the second; the custom path is not even converted then.
    if (!removed && Flag(DelFromCustomDictionary))
      removed = RemoveWord(word, PathOr(PathCustDict, FCustomDictionary), ignore_case);
    value = Bool(removed);
  });
}

template <class Interface, const IID& kIid, const ClassTable& kClass>
HRESULT STDMETHODCALLTYPE OrthavelMembers<Interface, kIid, kClass>::AddWordToCustDictionary(
    BSTR varWord, BSTR PathToDict, VARIANT_BOOL* Value) noexcept {
  return Guarded([&] {
    VARIANT_BOOL& value = Result(Value);
    value = Bool(InsertWord(BstrToAnsi(varWord), PathOr(PathToDict, FCustomDictionary)));
  });
}

template <class Interface, const IID& kIid, const ClassTable& kClass>
HRESULT STDMETHODCALLTYPE OrthavelMembers<Interface, kIid, kClass>::GetSpellingSuggestions(
    BSTR varWord, VARIANT_BOOL UseCustomDictionary, VARIANT_BOOL IgnoreUppercase, BSTR PathMainDict,
    BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3, BSTR PathCustDict4,
    BSTR PathCustDict5, BSTR PathCustDict6, BSTR PathCustDict7, BSTR PathCustDict8,
    BSTR PathCustDict9, BSTR PathCustDict10, BSTR* Value) noexcept {
  Preset(Value);
  return Guarded([&] {
    // A null varWord has SysStringLen 0 and takes the early return below too; the caller then gets
    // S_OK with the null BSTR from Preset.
    BSTR& value = Result(Value);
    // Too short a word has no suggestions, and no list is opened for it.
    if (SysStringLen(varWord) < 2) return;
    const std::vector<std::string> customs =
        CustomSlots(UseCustomDictionary, PathMainDict,
                    {PathCustDict1, PathCustDict2, PathCustDict3, PathCustDict4, PathCustDict5,
                     PathCustDict6, PathCustDict7, PathCustDict8, PathCustDict9, PathCustDict10});
    // With custom lists off, this call passes a null pointer, whereas CheckSpelling passes an
    // empty vector.
    value = AnsiToBstr(Suggestions(BstrToAnsi(varWord), PathOr(PathMainDict, FMainDictionary),
                                   Flag(UseCustomDictionary) ? &customs : nullptr,
                                   Flag(IgnoreUppercase), Env::Default()));
  });
}

template <class Interface, const IID& kIid, const ClassTable& kClass>
HRESULT STDMETHODCALLTYPE OrthavelMembers<Interface, kIid, kClass>::CheckSpelling(
    BSTR varWord, VARIANT_BOOL UseCustomDictionary, VARIANT_BOOL IgnoreUppercase, BSTR PathMainDict,
    BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3, BSTR PathCustDict4,
    BSTR PathCustDict5, BSTR PathCustDict6, BSTR PathCustDict7, BSTR PathCustDict8,
    BSTR PathCustDict9, BSTR PathCustDict10, VARIANT_BOOL* Value) noexcept {
  return Guarded([&] {
    VARIANT_BOOL& value = Result(Value);
    const std::vector<std::string> customs =
        CustomSlots(UseCustomDictionary, PathMainDict,
                    {PathCustDict1, PathCustDict2, PathCustDict3, PathCustDict4, PathCustDict5,
                     PathCustDict6, PathCustDict7, PathCustDict8, PathCustDict9, PathCustDict10});
    // There is no length test before this call, so a one-letter word is looked up here although it
    // gets no suggestions.
    value = Bool(ListsHold(BstrToAnsi(varWord), PathOr(PathMainDict, FMainDictionary), customs,
                           Flag(IgnoreUppercase), Env::Default()));
  });
}

template <class Interface, const IID& kIid, const ClassTable& kClass>
HRESULT STDMETHODCALLTYPE
OrthavelMembers<Interface, kIid, kClass>::get_MainDictionary(BSTR* Value) noexcept {
  Preset(Value);
  return Guarded([&] { Result(Value) = AnsiToBstr(FMainDictionary); });
}

template <class Interface, const IID& kIid, const ClassTable& kClass>
HRESULT STDMETHODCALLTYPE
OrthavelMembers<Interface, kIid, kClass>::put_MainDictionary(BSTR Value) noexcept {
  // The text is stored without a Present test, so an empty value replaces the old path. The
  // conversion finishes before the assignment, so if it throws, the old path stays.
  return Guarded([&] { FMainDictionary = BstrToAnsi(Value); });
}

template <class Interface, const IID& kIid, const ClassTable& kClass>
HRESULT STDMETHODCALLTYPE
OrthavelMembers<Interface, kIid, kClass>::get_CustomDictionary(BSTR* Value) noexcept {
  Preset(Value);
  return Guarded([&] { Result(Value) = AnsiToBstr(FCustomDictionary); });
}

template <class Interface, const IID& kIid, const ClassTable& kClass>
HRESULT STDMETHODCALLTYPE
OrthavelMembers<Interface, kIid, kClass>::put_CustomDictionary(BSTR Value) noexcept {
  return Guarded([&] { FCustomDictionary = BstrToAnsi(Value); });
}

template <class Interface, const IID& kIid, const ClassTable& kClass>
std::string OrthavelMembers<Interface, kIid, kClass>::MainPath(BSTR PathMainDict) const {
  return PathOr(PathMainDict, FMainDictionary);
}

// These pair with the extern template lines in the header; another interface needs a line in both
// places, or its members will not link.
template class OrthavelMembers<IOrthavel, IID_IOrthavel, kOrthavelClass>;
template class OrthavelMembers<IOrthavel2, IID_IOrthavel2, kOrthavel2Class>;

}  // namespace vb
