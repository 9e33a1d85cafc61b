// TOrthavel2: the spelling object of the second class "Verbarium.Orthavel.2". It answers every
// member of IOrthavel exactly as the first class (OrthavelMembers, orthavel.h), in the same
// frame, and adds ranked suggestions and the check of a whole text. Failures of every member
// give E_UNEXPECTED with the error information of IID_IOrthavel2 and the source
// "Verbarium.Orthavel.2".
//
// Both new members take the lists as CheckSpelling does: PathMainDict (else MainDictionary),
// then, when UseCustomDictionary is true, the ten custom slots, slot 1 being CustomDictionary
// when the caller names neither a main list nor a first custom list; the walk over the slots
// ends at the first of fewer than 2 characters.
//
// Unlike the first class, which starts with both paths empty, a new object starts with
// MainDictionary set to the main list the installer put on the machine (InstalledMainList), so
// that a script checks text right after installation with no path set; CustomDictionary starts
// empty.
#pragma once

#include "orthavel.h"
#include "verbarium_tlb.h"

class TOrthavel2 : public vb::OrthavelMembers<IOrthavel2, IID_IOrthavel2, kOrthavel2Class> {
 public:
  TOrthavel2();

  // *Value: an array of VARIANTs holding BSTRs (VT_ARRAY | VT_VARIANT, lower bound 0), at most
  // MaxCount words of the lists, best first (RankedSuggestions on Word in the ANSI code page).
  // An empty Word or a MaxCount of 0 or less gives an empty array (upper bound -1) and opens no
  // list. *Value is emptied (VT_EMPTY) before anything else happens.
  HRESULT STDMETHODCALLTYPE Suggest(BSTR Word, LONG MaxCount, VARIANT_BOOL UseCustomDictionary,
                                    BSTR PathMainDict, BSTR PathCustDict1, BSTR PathCustDict2,
                                    BSTR PathCustDict3, BSTR PathCustDict4, BSTR PathCustDict5,
                                    BSTR PathCustDict6, BSTR PathCustDict7, BSTR PathCustDict8,
                                    BSTR PathCustDict9, BSTR PathCustDict10,
                                    VARIANT* Value) noexcept override;
  // *Value: a new collection (MakeTextMisses) of the words of Text that the lists do not hold,
  // in text order (vb::CheckText with IgnoreUppercase), each with its word and its 1-based
  // start and length in UTF-16 characters. *Value is set to null before anything else.
  HRESULT STDMETHODCALLTYPE CheckText(BSTR Text, VARIANT_BOOL IgnoreUppercase,
                                      VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
                                      BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3,
                                      BSTR PathCustDict4, BSTR PathCustDict5, BSTR PathCustDict6,
                                      BSTR PathCustDict7, BSTR PathCustDict8, BSTR PathCustDict9,
                                      BSTR PathCustDict10, ITextMisses** Value) noexcept override;
};
