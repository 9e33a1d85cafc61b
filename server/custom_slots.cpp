#include "custom_slots.h"

namespace vb {

std::vector<std::string> ConsultedLists(const std::string& main,
                                        const std::vector<std::string>& slots, SlotEnd end) {
  std::vector<std::string> lists = {main};
  for (const std::string& slot : slots) {
    if (end == SlotEnd::kShortSlot ? slot.size() < 2 : slot == " ") break;
    lists.push_back(slot);
  }
  return lists;
}

}  // namespace vb
