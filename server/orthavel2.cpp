#include "orthavel2.h"

#include <utility>

#include "codepage.h"
#include "custom_slots.h"
#include "env.h"
#include "member_frame.h"
#include "ranked_suggestions.h"

namespace vb {

TOrthavel2::TOrthavel2(std::string main_dictionary) {
  FMainDictionary = std::move(main_dictionary);
}

std::vector<std::string> TOrthavel2::SuggestedWords(
    BSTR Word, LONG MaxCount, VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
    const std::array<BSTR, kCustomSlots>& slots) const {
  if (SysStringLen(Word) == 0 || MaxCount <= 0) return {};
  const std::vector<std::string> customs = CustomSlots(UseCustomDictionary, PathMainDict, slots);
  return RankedSuggestions(BstrToAnsi(Word),
                           ConsultedLists(MainPath(PathMainDict), customs, SlotEnd::kShortSlot),
                           static_cast<size_t>(MaxCount), Env::Default());
}

std::vector<TextMiss> TOrthavel2::MissedWords(BSTR Text, VARIANT_BOOL IgnoreUppercase,
                                              VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
                                              const std::array<BSTR, kCustomSlots>& slots) const {
  const std::vector<std::string> customs = CustomSlots(UseCustomDictionary, PathMainDict, slots);
  return vb::CheckText(Text, SysStringLen(Text), MainPath(PathMainDict), customs,
                       Flag(IgnoreUppercase), Env::Default());
}

}  // namespace vb
