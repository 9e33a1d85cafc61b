// The past of a verb that forms it irregularly, written as if it were regular (teached, maked,
// runned, buyed): what learners and young writers put down most, and what no edit of a few
// letters reaches. Single-byte text; English verbs only.
#pragma once

#include <string>
#include <vector>

namespace vb {

// When `typed` (small letters) is a regular past of an English verb of irregular forms (the verb
// with -ed, -d after its e, its last consonant doubled before -ed, or y as -ied), the verb's
// past, then its past participle where that is another word (drived: drove, driven). Empty for
// any other text, so for every word of a list that holds only regular forms.
std::vector<std::string> IrregularPastsOf(const std::string& typed);

}  // namespace vb
