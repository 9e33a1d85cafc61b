#include "orthavel.h"

#include <array>
#include <string>
#include <vector>

#include "codepage.h"
#include "env.h"
#include "errorinfo.h"
#include "spelling_rules.h"
#include "status.h"
#include "wordlist.h"

namespace {

// The result parameter of a member; a null one is a failure of the call.
template <class T>
T& Result(T* value) {
  if (value == nullptr) throw vb::Failure(std::string("Invalid pointer to the result"));
  return *value;
}

// Presets a text result to the empty text, before anything else happens.
void Preset(BSTR* value) noexcept {
  if (value != nullptr) *value = nullptr;
}

bool Flag(VARIANT_BOOL value) { return value != 0; }
VARIANT_BOOL Bool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// A path argument counts when it has at least two UTF-16 characters.
bool Present(BSTR path) { return SysStringLen(path) >= 2; }

// The path argument, or the property when the argument is absent.
std::string PathOr(BSTR path, const std::string& property) {
  return Present(path) ? vb::BstrToAnsi(path) : property;
}

}  // namespace

HRESULT TOrthavel::ReportFailure(const vb::Caught& caught) noexcept {
  if (caught.message == nullptr) return E_UNEXPECTED;  // carries no message: no information
  try {
    vb::SetErrorInformation(IID_IOrthavel, kOrthavelClass.prog_id, vb::AnsiToWide(caught.message));
  } catch (...) {
    // No memory left even for the message: the caller still gets E_UNEXPECTED.
  }
  return E_UNEXPECTED;
}

std::vector<std::string> TOrthavel::CustomSlots(
    VARIANT_BOOL use, BSTR main, const std::array<BSTR, vb::kCustomSlots>& slots) const {
  std::vector<std::string> texts;
  if (!Flag(use)) return texts;
  for (BSTR slot : slots) texts.push_back(vb::BstrToAnsi(slot));
  if (!Present(main) && !Present(slots[0])) texts[0] = FCustomDictionary;
  return texts;
}

HRESULT STDMETHODCALLTYPE TOrthavel::GlueDictionaries(BSTR PathCustDict, BSTR PathMainDict,
                                                      VARIANT_BOOL* Value) noexcept {
  return Guarded([&] {
    VARIANT_BOOL& value = Result(Value);
    const std::string target = PathOr(PathMainDict, FMainDictionary);
    const std::string source = PathOr(PathCustDict, FCustomDictionary);
    value = Bool(vb::MergeWordList(target, source));
  });
}

HRESULT STDMETHODCALLTYPE TOrthavel::DeleteWordFromDictionary(BSTR varWord,
                                                              VARIANT_BOOL DelFromCustomDictionary,
                                                              VARIANT_BOOL IgnoreUppercase,
                                                              BSTR PathMainDict, BSTR PathCustDict,
                                                              VARIANT_BOOL* Value) noexcept {
  return Guarded([&] {
    VARIANT_BOOL& value = Result(Value);
    const std::string word = vb::BstrToAnsi(varWord);
    const bool ignore_case = Flag(IgnoreUppercase);
    bool removed = vb::RemoveWord(word, PathOr(PathMainDict, FMainDictionary), ignore_case);
    if (!removed && Flag(DelFromCustomDictionary))
      removed = vb::RemoveWord(word, PathOr(PathCustDict, FCustomDictionary), ignore_case);
    value = Bool(removed);
  });
}

HRESULT STDMETHODCALLTYPE TOrthavel::AddWordToCustDictionary(BSTR varWord, BSTR PathToDict,
                                                             VARIANT_BOOL* Value) noexcept {
  return Guarded([&] {
    VARIANT_BOOL& value = Result(Value);
    value = Bool(vb::InsertWord(vb::BstrToAnsi(varWord), PathOr(PathToDict, FCustomDictionary)));
  });
}

HRESULT STDMETHODCALLTYPE TOrthavel::GetSpellingSuggestions(
    BSTR varWord, VARIANT_BOOL UseCustomDictionary, VARIANT_BOOL IgnoreUppercase, BSTR PathMainDict,
    BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3, BSTR PathCustDict4,
    BSTR PathCustDict5, BSTR PathCustDict6, BSTR PathCustDict7, BSTR PathCustDict8,
    BSTR PathCustDict9, BSTR PathCustDict10, BSTR* Value) noexcept {
  Preset(Value);
  return Guarded([&] {
    BSTR& value = Result(Value);
    // Too short a word has no suggestions, and no list is opened for it.
    if (SysStringLen(varWord) < 2) return;
    const std::vector<std::string> customs =
        CustomSlots(UseCustomDictionary, PathMainDict,
                    {PathCustDict1, PathCustDict2, PathCustDict3, PathCustDict4, PathCustDict5,
                     PathCustDict6, PathCustDict7, PathCustDict8, PathCustDict9, PathCustDict10});
    value = vb::AnsiToBstr(vb::Suggestions(
        vb::BstrToAnsi(varWord), PathOr(PathMainDict, FMainDictionary),
        Flag(UseCustomDictionary) ? &customs : nullptr, Flag(IgnoreUppercase), vb::Env::Default()));
  });
}

HRESULT STDMETHODCALLTYPE TOrthavel::CheckSpelling(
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
    value = Bool(vb::ListsHold(vb::BstrToAnsi(varWord), PathOr(PathMainDict, FMainDictionary),
                               customs, Flag(IgnoreUppercase), vb::Env::Default()));
  });
}

HRESULT STDMETHODCALLTYPE TOrthavel::get_MainDictionary(BSTR* Value) noexcept {
  Preset(Value);
  return Guarded([&] { Result(Value) = vb::AnsiToBstr(FMainDictionary); });
}

HRESULT STDMETHODCALLTYPE TOrthavel::put_MainDictionary(BSTR Value) noexcept {
  return Guarded([&] { FMainDictionary = vb::BstrToAnsi(Value); });
}

HRESULT STDMETHODCALLTYPE TOrthavel::get_CustomDictionary(BSTR* Value) noexcept {
  Preset(Value);
  return Guarded([&] { Result(Value) = vb::AnsiToBstr(FCustomDictionary); });
}

HRESULT STDMETHODCALLTYPE TOrthavel::put_CustomDictionary(BSTR Value) noexcept {
  return Guarded([&] { FCustomDictionary = vb::BstrToAnsi(Value); });
}
