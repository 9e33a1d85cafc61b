// The custom slots of a call: up to ten paths of custom lists, consulted after the main list,
// and where the walk over them ends. Which text fills each slot is the spelling object's
// (OrthavelMembers::CustomSlots); which lists a call then consults, and in what order, is told
// here once for every call.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vb {

// How many custom lists a check or a suggestion consults beside the main list.
constexpr size_t kCustomSlots = 10;

// Where the walk over the slots ends: before the first slot of fewer than 2 characters (the
// check of a word or a text, the ranked suggestions), or before the first slot that is exactly
// one space (GetSpellingSuggestions, which takes every other text, however short, as a path).
enum class SlotEnd { kShortSlot, kOneSpace };

// The lists a call consults, in order: `main`, then `slots` in order up to where the walk ends.
std::vector<std::string> ConsultedLists(const std::string& main,
                                        const std::vector<std::string>& slots, SlotEnd end);

}  // namespace vb
