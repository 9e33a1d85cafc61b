// TOrthavel2: the spelling object of the second class "Verbarium.Orthavel.2". It answers every
// member of IOrthavel exactly as the first class (OrthavelMembers, orthavel.h), in the same
// frame, and adds ranked suggestions and the check of a whole text. Failures of every member
// give E_UNEXPECTED with the error information of IID_IOrthavel2 and the source
// "Verbarium.Orthavel.2".
//
// Both new members take the lists as CheckSpelling does: PathMainDict (else MainDictionary),
// then, when UseCustomDictionary is true, the custom slots (CustomSlots) up to the first of fewer
// than 2 characters (ConsultedLists).
//
// Unlike the first class, which starts with both paths empty, a new object starts with
// MainDictionary set to the main list the installer put on the machine, which its maker hands
// in, so that a script checks text right after installation with no path set; CustomDictionary
// starts empty.
//
// The class holds the rules of its two members: which words they answer. Their answers are COM
// objects (an array of VARIANTs, a collection), so the members themselves are the COM library's
// (server/module/served_orthavel2.h), which builds those answers from SuggestedWords and
// MissedWords.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "orthavel.h"
#include "text_check.h"
#include "verbarium_tlb.h"

namespace vb {

class TOrthavel2 : public OrthavelMembers<IOrthavel2, IID_IOrthavel2, kOrthavel2Class> {
 public:
  // A new object whose MainDictionary is `main_dictionary`.
  explicit TOrthavel2(std::string main_dictionary);

  // What Suggest answers: at most MaxCount words of the lists, best first (RankedSuggestions on
  // Word in the ANSI code page). An empty Word or a MaxCount of 0 or less gives none and opens no
  // list.
  std::vector<std::string> SuggestedWords(BSTR Word, LONG MaxCount,
                                          VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
                                          const std::array<BSTR, kCustomSlots>& slots) const;
  // What CheckText answers: the words of Text that the lists do not hold, in text order
  // (vb::CheckText with IgnoreUppercase), each with its word and its 1-based start and length in
  // UTF-16 characters.
  std::vector<TextMiss> MissedWords(BSTR Text, VARIANT_BOOL IgnoreUppercase,
                                    VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
                                    const std::array<BSTR, kCustomSlots>& slots) const;
};

}  // namespace vb
