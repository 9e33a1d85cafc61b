#include "orthavel2.h"

#include <utility>

#include "codepage.h"
#include "custom_slots.h"
#include "list_probe.h"
#include "member_frame.h"
#include "offered_words.h"
#include "typing_cost.h"

namespace vb {
namespace {

// The HRESULT of a failed step whose code is the system's (as HRESULT_FROM_WIN32 makes it);
// E_UNEXPECTED for the store's own codes and for a failure that carries only a message.
HRESULT FileStepResult(const Status& status) {
  const int c = status.code();
  const bool store_own = c == code::kReadBeyondEnd || c == code::kShortWrite ||
                         c == code::kFileNotOpen || c == code::kInvalidNumeric;
  if (c <= 0 || c > 0xFFFF || c == code::kGeneralFailure || store_own) return E_UNEXPECTED;
  return static_cast<HRESULT>(0x80070000u | static_cast<unsigned>(c));
}

}  // namespace

TOrthavel2::TOrthavel2(std::string main_dictionary) {
  FMainDictionary = std::move(main_dictionary);
}

std::vector<std::string> TOrthavel2::SuggestedWords(
    BSTR Word, LONG MaxCount, VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
    const std::array<BSTR, kCustomSlots>& slots) const {
  if (SysStringLen(Word) == 0 || MaxCount <= 0) return {};
  const std::string word = BstrToAnsi(Word);
  if (word.size() > kLongestQuery) return {};
  const std::vector<std::string> lists =
      ConsultedLists(MainPath(PathMainDict), CustomSlots(UseCustomDictionary, PathMainDict, slots),
                     SlotEnd::kShortSlot);
  RequireLists(lists, Env::Default());
  return OfferedWords(word, lists, static_cast<size_t>(MaxCount), Env::Default());
}

std::vector<TextMiss> TOrthavel2::MissedWords(BSTR Text, VARIANT_BOOL IgnoreUppercase,
                                              VARIANT_BOOL UseCustomDictionary, BSTR PathMainDict,
                                              const std::array<BSTR, kCustomSlots>& slots) const {
  if (SysStringLen(Text) == 0) return {};
  const std::string main = MainPath(PathMainDict);
  const std::vector<std::string> customs = CustomSlots(UseCustomDictionary, PathMainDict, slots);
  RequireLists(ConsultedLists(main, customs, SlotEnd::kShortSlot), Env::Default());
  return vb::CheckText(Text, SysStringLen(Text), main, customs, Flag(IgnoreUppercase),
                       Env::Default());
}

void TOrthavel2::RequireLists(const std::vector<std::string>& lists, Env& env) {
  if (lists.empty() || lists[0].empty())
    throw Failure(Status(code::kPathNotFound),
                  "No main list: MainDictionary is empty and PathMainDict is not given");
  for (size_t i = 0; i < lists.size(); ++i) {
    const std::string name =
        (i == 0 ? std::string("Main list ") : "Custom list " + std::to_string(i) + " ") + lists[i] +
        ": ";
    std::string fault;
    const Status looked = ProbeList(env, lists[i], &fault);
    if (!fault.empty())
      throw Failure(Status(code::kInvalidData), name + "not a word list (" + fault + ")");
    if (looked.ok() || (i > 0 && looked.code() == code::kFileNotFound)) continue;
    throw Failure(looked, name + looked.Message());
  }
}

HRESULT TOrthavel2::ReportListFailure(const Caught& caught) noexcept {
  const HRESULT unexpected = ReportFailure(caught);
  try {
    throw;
  } catch (const Failure& failure) {
    return FileStepResult(failure.status());
  } catch (...) {
    return unexpected;
  }
}

}  // namespace vb
