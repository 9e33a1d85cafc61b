#include "orthavel.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "codepage.h"
#include "errorinfo.h"
#include "list_io.h"
#include "similar_words.h"
#include "status.h"
#include "text_functions.h"
#include "wordlist.h"

namespace {

constexpr char kSeparator[] = ", ";
constexpr int kCustomSlots = 10;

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

// The texts of the ten custom slots of CheckSpelling and GetSpellingSuggestions. Slot 1 is the
// CustomDictionary property when the caller names neither a main list nor a first custom list.
std::vector<std::string> CustomSlots(BSTR main, const std::array<BSTR, kCustomSlots>& args,
                                     const std::string& property) {
  std::vector<std::string> texts;
  for (BSTR arg : args) texts.push_back(vb::BstrToAnsi(arg));
  if (!Present(main) && !Present(args[0])) texts[0] = property;
  return texts;
}

// The list look-up of CheckSpelling: a capitalised word also counts in its lowered form, which
// is tried first.
bool ListHolds(const std::string& word, bool capital, const std::string& path, bool ignoreCase) {
  if (capital && vb::FindWord(vb::LowercaseFirst(word), path, ignoreCase)) return true;
  return vb::FindWord(word, path, ignoreCase);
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

std::string TOrthavel::CollectSimilarWords(const std::string& query, const std::string& path,
                                           bool /*ignoreCase*/, vb::Env& env) {
  // A capitalised query compares every word with its first letter raised: a table of the
  // system's casing does that for each record.
  const bool capital = vb::StartsWithCapital(query);
  unsigned char upper[256] = {};
  if (capital)
    for (int c = 0; c < 256; ++c) upper[c] = vb::AnsiUpper(static_cast<unsigned char>(c));
  return vb::CollectSimilar(path, vb::SimilarityScan(query, capital, upper), env);
}

bool TOrthavel::ListsHold(const std::string& word, const std::string& main,
                          const std::vector<std::string>& customs, bool ignoreCase) {
  const bool capital = vb::StartsWithCapital(word);
  if (ListHolds(word, capital, main, ignoreCase)) return true;
  // The walk ends at the first slot of fewer than two characters.
  for (const std::string& path : customs) {
    if (path.size() < 2) break;
    if (ListHolds(word, capital, path, ignoreCase)) return true;
  }
  return false;
}

std::string TOrthavel::Suggestions(const std::string& query, const std::string& main,
                                   const std::vector<std::string>* customs, bool ignoreCase) {
  if (query.size() < 2) return std::string();
  std::string collected = CollectSimilarWords(query, main, ignoreCase);
  if (customs == nullptr) return collected;
  // The visit ends at a slot of exactly one space; any other text is taken as a path.
  for (const std::string& path : *customs) {
    if (path == " ") break;
    const std::string contribution = CollectSimilarWords(query, path, ignoreCase);
    if (collected.size() < 3) {
      collected = contribution;
    } else if (!contribution.empty()) {
      collected += kSeparator;
      collected += contribution;
    }
  }
  return NormalizeSuggestionList(collected);
}

std::string TOrthavel::NormalizeSuggestionList(const std::string& list) {
  std::vector<std::string> items;
  for (size_t start = 0; start < list.size();) {
    const size_t end = list.find(kSeparator, start);
    const size_t stop = end == std::string::npos ? list.size() : end;
    items.push_back(list.substr(start, std::min<size_t>(stop - start, vb::kMaxWordLength)));
    start = end == std::string::npos ? list.size() : end + 2;
  }
  // Every repeat of an item becomes a blank; then all of them stand in byte order.
  const std::string blank = " ";
  const size_t count = items.size();
  vb::SortUnique(&items);
  const size_t distinct = items.size();
  items.insert(items.end(), count - distinct, blank);
  std::inplace_merge(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(distinct),
                     items.end(), vb::SortsBefore);
  std::string result;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == blank) continue;
    result += items[i];
    if (i + 1 < items.size()) result += kSeparator;
  }
  return result;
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
    std::vector<std::string> customs;
    if (Flag(UseCustomDictionary)) {
      customs =
          CustomSlots(PathMainDict,
                      {PathCustDict1, PathCustDict2, PathCustDict3, PathCustDict4, PathCustDict5,
                       PathCustDict6, PathCustDict7, PathCustDict8, PathCustDict9, PathCustDict10},
                      FCustomDictionary);
    }
    value = vb::AnsiToBstr(
        Suggestions(vb::BstrToAnsi(varWord), PathOr(PathMainDict, FMainDictionary),
                    Flag(UseCustomDictionary) ? &customs : nullptr, Flag(IgnoreUppercase)));
  });
}

HRESULT STDMETHODCALLTYPE TOrthavel::CheckSpelling(
    BSTR varWord, VARIANT_BOOL UseCustomDictionary, VARIANT_BOOL IgnoreUppercase, BSTR PathMainDict,
    BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3, BSTR PathCustDict4,
    BSTR PathCustDict5, BSTR PathCustDict6, BSTR PathCustDict7, BSTR PathCustDict8,
    BSTR PathCustDict9, BSTR PathCustDict10, VARIANT_BOOL* Value) noexcept {
  return Guarded([&] {
    VARIANT_BOOL& value = Result(Value);
    std::vector<std::string> customs;
    if (Flag(UseCustomDictionary)) {
      customs =
          CustomSlots(PathMainDict,
                      {PathCustDict1, PathCustDict2, PathCustDict3, PathCustDict4, PathCustDict5,
                       PathCustDict6, PathCustDict7, PathCustDict8, PathCustDict9, PathCustDict10},
                      FCustomDictionary);
    }
    value = Bool(ListsHold(vb::BstrToAnsi(varWord), PathOr(PathMainDict, FMainDictionary), customs,
                           Flag(IgnoreUppercase)));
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
