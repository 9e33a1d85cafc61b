// TOrthavel: the spelling object of the first class. It holds two paths (the main and the
// default custom word list) and offers the nine members of IOrthavel. Every member runs in one
// frame (member_frame.h: results, booleans, path arguments); arguments are converted from UTF-16
// to ANSI single-byte text only where the member's chosen path uses them. Every failure inside a
// member is caught at its boundary and returned as E_UNEXPECTED with the thread's error information
// set (IID of the class's default interface, source the class's ProgID, description the failure's
// message, help context 0, no help file): IID_IOrthavel and "Verbarium.Orthavel" for
// TOrthavel. Otherwise the member returns S_OK.
//
// The nine members are written once, in OrthavelMembers, for every interface that derives from
// IOrthavel: the second class (TOrthavel2, orthavel2.h) answers them exactly as
// the first, in the same frame under its own IID and ProgID, and adds its own members.
//
// The members answer through the spelling rules (spelling_rules.h) over the default Env; the
// object itself only converts the arguments, picks the paths and guards.
//
// The classes implement the interface's own members only. Where there is an automation runtime,
// IUnknown and IDispatch come from the class the server library makes its objects of
// (AutomationObject<TOrthavel, IID_IOrthavel>); elsewhere the interface has no such members
// and TOrthavel stands alone.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "boundary.h"
#include "spelling_rules.h"
#include "status.h"
#include "verbarium_tlb.h"

namespace vb {

// The nine members of IOrthavel on `Interface` (IOrthavel or an interface derived from it),
// failing under the IID `kIid` and the class `kClass`.
template <class Interface, const IID& kIid, const ClassTable& kClass>
class OrthavelMembers : public Interface {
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

  // The boundary that every member runs its body in: vb::Guarded with ReportFailure as the
  // outcome. S_OK when `body` returns. Whatever it raises gives E_UNEXPECTED and the thread's
  // error information (kIid, source kClass's ProgID): a vb::Failure or any other std::exception
  // with its message, std::bad_alloc with "Out of memory"; an exception of another type sets none.
  template <class Body>
  static HRESULT Guarded(Body&& body) noexcept {
    return vb::Guarded(std::forward<Body>(body), &ReportFailure);
  }

 protected:
  // The texts of the ten custom slots of CheckSpelling and GetSpellingSuggestions (and of the
  // second class's members), none when `use` is false. Slot 1 is the CustomDictionary property
  // when the caller names neither a main list nor a first custom list. Where the walk over them
  // ends is the rules' (ConsultedLists, custom_slots.h).
  std::vector<std::string> CustomSlots(VARIANT_BOOL use, BSTR main,
                                       const std::array<BSTR, kCustomSlots>& slots) const;

  // The outcome of a failed member, as Guarded describes it; never throws.
  static HRESULT ReportFailure(const vb::Caught& caught) noexcept;

  // The main list: PathMainDict when present, else the MainDictionary property.
  std::string MainPath(BSTR PathMainDict) const;

  std::string FMainDictionary;
  std::string FCustomDictionary;
};

extern template class OrthavelMembers<IOrthavel, IID_IOrthavel, kOrthavelClass>;
extern template class OrthavelMembers<IOrthavel2, IID_IOrthavel2, kOrthavel2Class>;

// The spelling object of the first class "Verbarium.Orthavel".
class TOrthavel : public OrthavelMembers<IOrthavel, IID_IOrthavel, kOrthavelClass> {};

}  // namespace vb
