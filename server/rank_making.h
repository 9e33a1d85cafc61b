// The making of a list's rank file (rank_file.h) from the list's records, by the dictionary
// pipeline (tools/dictionary/rank_file.sh) and again for a changed list (rank_rebuild.h).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vb {

// The fingerprint of a list whose whole content (25-byte records) is `records`, as a scan of
// it sums it.
std::uint64_t ListFingerprint(const std::string& records);

// The bytes of the rank file of a list: `records` is the list's whole content (25-byte records),
// `commonness` one value (0 to kRarest) for each record, or empty when no commonness is known.
// `known`, the words whose commonness the file keeps for making it again (values 1 to kRarest,
// words of at most 24 bytes): when null, the records' of known commonness.
std::string MakeRankFile(const std::string& records, const std::vector<unsigned char>& commonness,
                         const std::vector<std::pair<std::string, unsigned char>>* known = nullptr);

}  // namespace vb
