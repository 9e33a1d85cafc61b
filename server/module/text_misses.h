// The answer of CheckText as a script walks it: an ITextMisses collection of ITextMiss items.
// The collection's Count is the number of words; Item(Index), its default member, takes 1 to
// Count; _NewEnum hands out an IEnumVARIANT over the items, in order, each as a VT_DISPATCH.
// An item's Word is the word as it stands in the text, Start its first character counted from
// 1 and Length its length, both in UTF-16 characters, so that Mid(text, Start, Length) = Word.
//
// Each object is counted in the module's object count while it lives, answers its dispatch
// from its interface's type information in the module's type library (none outside the
// library: its dispatch members then answer E_UNEXPECTED), and supports error information for
// its interface. A failed call (an index outside 1..Count, a null result pointer) gives
// E_UNEXPECTED with the error information of the interface and the source
// "Verbarium.Orthavel.2". Items are made when asked for, every time a new one.
#pragma once

#include <vector>

#include "com_support.h"
#include "text_check.h"
#include "verbarium_tlb.h"

namespace vb {

// A new collection holding `misses` (reference count 1). Throws std::bad_alloc.
ComPtr<ITextMisses> MakeTextMisses(std::vector<TextMiss> misses);

}  // namespace vb
