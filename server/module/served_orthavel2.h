// The second class as the library serves it: TOrthavel2 (orthavel2.h), starting with the main
// list the installer put on the machine (InstalledMainList), and the two members whose answers
// are COM objects, built from the class's rules. *Value is emptied (VT_EMPTY, or null) before
// anything else happens.
#pragma once

#include "orthavel2.h"
#include "verbarium_tlb.h"

namespace vb {

class ServedOrthavel2 : public TOrthavel2 {
 public:
  ServedOrthavel2();

  // *Value: an array of VARIANTs holding BSTRs (VT_ARRAY | VT_VARIANT, lower bound 0), the
  // SuggestedWords in order; none gives an empty array (upper bound -1).
  HRESULT STDMETHODCALLTYPE Suggest(BSTR Word, LONG MaxCount, VARIANT_BOOL UseCustomDictionary,
                                    BSTR PathMainDict, BSTR PathCustDict1, BSTR PathCustDict2,
                                    BSTR PathCustDict3, BSTR PathCustDict4, BSTR PathCustDict5,
                                    BSTR PathCustDict6, BSTR PathCustDict7, BSTR PathCustDict8,
                                    BSTR PathCustDict9, BSTR PathCustDict10,
                                    VARIANT* Value) noexcept override;
  // *Value: a new collection (MakeTextMisses) of the MissedWords.
  HRESULT STDMETHODCALLTYPE CheckText(BSTR Text, VARIANT_BOOL IgnoreUppercase,
                                      VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
                                      BSTR PathCustDict1, BSTR PathCustDict2, BSTR PathCustDict3,
                                      BSTR PathCustDict4, BSTR PathCustDict5, BSTR PathCustDict6,
                                      BSTR PathCustDict7, BSTR PathCustDict8, BSTR PathCustDict9,
                                      BSTR PathCustDict10, ITextMisses** Value) noexcept override;
};

}  // namespace vb
