// TOrthavel2: the spelling object of the second class "Verbarium.Orthavel.2". It answers every
// member of IOrthavel exactly as the first class (OrthavelMembers, orthavel.h), in the same
// frame, and adds ranked suggestions and the check of a whole text. Failures of every member
// give E_UNEXPECTED with the error information of IID_IOrthavel2 and the source
// "Verbarium.Orthavel.2", but for the failed file steps of the two new members (GuardedLists).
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
// Unlike the first class, whose checks answer a list that cannot be opened as one without
// words, the two new members say when they have no list to answer from (RequireLists): a
// script that names a missing or a wrong file learns it from the first call instead of seeing
// every word of its text reported.
//
// The class holds the rules of its two members: which words they answer. Their answers are COM
// objects (an array of VARIANTs, a collection), so the members themselves are the COM library's
// (server/module/served_orthavel2.h), which builds those answers from SuggestedWords and
// MissedWords inside GuardedLists.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "env.h"
#include "orthavel.h"
#include "text_check.h"
#include "verbarium_tlb.h"

namespace vb {

class TOrthavel2 : public OrthavelMembers<IOrthavel2, IID_IOrthavel2, kOrthavel2Class> {
 public:
  // A new object whose MainDictionary is `main_dictionary`.
  explicit TOrthavel2(std::string main_dictionary);

  // What Suggest answers: at most MaxCount words of the lists, best first (OfferedWords on Word
  // in the ANSI code page). An empty Word, a MaxCount of 0 or less, or a Word of more than 26
  // characters gives none and opens no list; any other call first looks at its lists
  // (RequireLists).
  std::vector<std::string> SuggestedWords(BSTR Word, LONG MaxCount,
                                          VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
                                          const std::array<BSTR, kCustomSlots>& slots) const;
  // What CheckText answers: the words of Text that the lists do not hold, in text order
  // (vb::CheckText with IgnoreUppercase), each with its word and its 1-based start and length in
  // UTF-16 characters. An empty Text gives none and opens no list; any other first looks at its
  // lists (RequireLists).
  std::vector<TextMiss> MissedWords(BSTR Text, VARIANT_BOOL IgnoreUppercase,
                                    VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
                                    const std::array<BSTR, kCustomSlots>& slots) const;

  // Throws Failure when a list that a call consults (`lists`: the main list, then the custom
  // lists, as ConsultedLists gives them) cannot serve it, with a message that names the list
  // and why, and the code of the failed step:
  // - the main list is empty (no MainDictionary and no PathMainDict): code 3,
  //   "No main list: MainDictionary is empty and PathMainDict is not given";
  // - a list cannot be opened, or its look fails: that step's code, "Main list PATH: File not
  //   found", "Custom list 2 PATH: File access denied" (a folder), ...;
  // - a list is not a word list by the store's cheap look (ProbeList): code 13, "Custom list 1
  //   PATH: not a word list (size 45 bytes is not a multiple of 25)".
  // A custom list that does not exist (code 2) is no failure: it holds no words yet, and the
  // first AddWordToCustDictionary makes it. Opens, sizes and reads a few records of each list.
  static void RequireLists(const std::vector<std::string>& lists, Env& env);

  // The boundary of the class's own two members: Guarded, with the same error information, but
  // a failure of a file step (a Failure carrying a code of the system, as RequireLists raises
  // them) answers that code as an HRESULT, 0x80070000 + code (0x80070002 for a missing list,
  // 0x8007000D for a file that is not a list). Every other failure (the store's own codes,
  // memory, a null result pointer) answers E_UNEXPECTED, as every member of the first class does.
  template <class Body>
  static HRESULT GuardedLists(Body&& body) noexcept {
    return vb::Guarded(std::forward<Body>(body), &ReportListFailure);
  }

 private:
  static HRESULT ReportListFailure(const Caught& caught) noexcept;
};

}  // namespace vb
