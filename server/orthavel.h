// TOrthavel: the spelling object. It holds two paths (the main and the default custom word
// list) and offers the nine members of IOrthavel. Every member runs in one frame: a text result
// is preset to a null BSTR; arguments are converted from UTF-16 to ANSI single-byte text only
// where the member's chosen path uses them; a path argument of fewer than 2 UTF-16 characters
// is absent and the matching property is used instead; booleans read 0 as false and anything
// else as true and are returned as -1 / 0. Every failure inside a member is caught at its
// boundary and returned as E_UNEXPECTED with the thread's error information set (IID of
// IOrthavel, source "Verbarium.Orthavel", description the failure's message, help context 0,
// no help file). Otherwise the member returns S_OK.
//
// TOrthavel implements the interface's own members only. Where there is an automation runtime,
// IUnknown and IDispatch come from the class the server library makes its objects of
// (AutomationObject<TOrthavel, IID_IOrthavel>); elsewhere the interface has no such members
// and TOrthavel stands alone.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "boundary.h"
#include "env.h"
#include "status.h"
#include "verbarium_tlb.h"

class TOrthavel : public IOrthavel {
 public:
  // Merges the list PathCustDict (else CustomDictionary) into PathMainDict (else
  // MainDictionary) and deletes it. Value: true when the source could be opened and merged.
  HRESULT STDMETHODCALLTYPE GlueDictionaries(BSTR PathCustDict, BSTR PathMainDict,
                                             VARIANT_BOOL* Value) noexcept override;
  // Removes varWord from PathMainDict (else MainDictionary); when that answers false and
  // DelFromCustomDictionary is true, from PathCustDict (else CustomDictionary). Value: true
  // when one of the two removals dropped the word.
  HRESULT STDMETHODCALLTYPE DeleteWordFromDictionary(BSTR varWord,
                                                     VARIANT_BOOL DelFromCustomDictionary,
                                                     VARIANT_BOOL IgnoreUppercase,
                                                     BSTR PathMainDict, BSTR PathCustDict,
                                                     VARIANT_BOOL* Value) noexcept override;
  // Inserts varWord into PathToDict (else CustomDictionary). Value: true when added.
  HRESULT STDMETHODCALLTYPE AddWordToCustDictionary(BSTR varWord, BSTR PathToDict,
                                                    VARIANT_BOOL* Value) noexcept override;
  // The words of the main list and (UseCustomDictionary) the custom slots whose positional
  // score against varWord exceeds 70, joined by ", ".
  HRESULT STDMETHODCALLTYPE GetSpellingSuggestions(
      BSTR varWord, VARIANT_BOOL UseCustomDictionary, VARIANT_BOOL IgnoreUppercase,
      BSTR PathMainDict, BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3,
      BSTR PathCustDict4, BSTR PathCustDict5, BSTR PathCustDict6, BSTR PathCustDict7,
      BSTR PathCustDict8, BSTR PathCustDict9, BSTR PathCustDict10, BSTR* Value) noexcept override;
  // True when the main list or (UseCustomDictionary) a custom slot holds varWord, or, for a
  // capitalised word, its form with the first letter lowered.
  HRESULT STDMETHODCALLTYPE CheckSpelling(BSTR varWord, VARIANT_BOOL UseCustomDictionary,
                                          VARIANT_BOOL IgnoreUppercase, BSTR PathMainDict,
                                          BSTR PathCustDict1, BSTR PathCustDict2,
                                          BSTR PathCustDict3, BSTR PathCustDict4,
                                          BSTR PathCustDict5, BSTR PathCustDict6,
                                          BSTR PathCustDict7, BSTR PathCustDict8,
                                          BSTR PathCustDict9, BSTR PathCustDict10,
                                          VARIANT_BOOL* Value) noexcept override;
  HRESULT STDMETHODCALLTYPE get_MainDictionary(BSTR* Value) noexcept override;
  HRESULT STDMETHODCALLTYPE put_MainDictionary(BSTR Value) noexcept override;
  HRESULT STDMETHODCALLTYPE get_CustomDictionary(BSTR* Value) noexcept override;
  HRESULT STDMETHODCALLTYPE put_CustomDictionary(BSTR Value) noexcept override;

  // The bodies of CheckSpelling and GetSpellingSuggestions on single-byte text, the paths
  // already resolved by the path argument rule; they use no field. The word-list tool answers
  // through them as the members do.
  //
  // True when the list `main` or, in order, one of `customs` holds `word` (FindWord with
  // `ignoreCase`); a word that starts with a capital (StartsWithCapital) also counts in its
  // form with the first letter lowered, which is tried first in each list. The walk over
  // `customs` ends at the first path of fewer than 2 characters.
  static bool ListsHold(const std::string& word, const std::string& main,
                        const std::vector<std::string>& customs, bool ignoreCase);
  // "" for a query of fewer than 2 characters (no list is opened). Otherwise the similar words
  // of `main` (CollectSimilarWords), in file order when `customs` is null; else followed by
  // those of each of *customs in order, the visit ending before a path of exactly one space,
  // and the whole put through NormalizeSuggestionList.
  static std::string Suggestions(const std::string& query, const std::string& main,
                                 const std::vector<std::string>* customs, bool ignoreCase);

  // The two steps of GetSpellingSuggestions, on single-byte text; they use no field.
  //
  // The words of the list at `path`, in file order, joined by ", ", whose positional score
  // against `query` exceeds 70: the number of positions holding the same byte, times 100,
  // divided by the longer length (integer division). When the query starts with a capital,
  // every word is capitalised first (CapitalizeFirst) and compared and listed that way; a word
  // equal to the query is never listed. `ignoreCase` has no effect. The list is read in blocks
  // of whole records, a large one by several threads at once (vb::CollectSimilar). A list that
  // cannot be opened gives ""; a failed read ends the scan and keeps what was collected.
  // Throws vb::Failure when the size cannot be learnt or the close fails. The query must not be
  // empty.
  static std::string CollectSimilarWords(const std::string& query, const std::string& path,
                                         bool ignoreCase, vb::Env& env = vb::Env::Default());
  // Splits `list` at ", " into items cut to 24 characters, keeps the first of equal items and
  // turns the others into the blank " ", sorts all of them in byte order and joins them again:
  // a blank adds nothing, every other item is followed by ", " unless it is the last item.
  static std::string NormalizeSuggestionList(const std::string& list);

  // The boundary that every member runs its body in: vb::Guarded with ReportFailure as the
  // outcome. S_OK when `body` returns. Whatever it raises gives E_UNEXPECTED and the thread's
  // error information (IID_IOrthavel, source the class's ProgID "Verbarium.Orthavel"): a
  // vb::Failure or any other std::exception with its message, std::bad_alloc with
  // "Out of memory"; an exception of another type sets none.
  template <class Body>
  static HRESULT Guarded(Body&& body) noexcept {
    return vb::Guarded(std::forward<Body>(body), &ReportFailure);
  }

 private:
  // The outcome of a failed member, as Guarded describes it; never throws.
  static HRESULT ReportFailure(const vb::Caught& caught) noexcept;

  std::string FMainDictionary;
  std::string FCustomDictionary;
};
