// Making a list's rank file (rank_file.h) again once the list has changed: the words' sounds
// from the list as it is now, and their commonness, which only the build of the list knew,
// carried over by word from the rank file that was there.
#pragma once

#include <cstdint>
#include <string>

#include "env.h"

namespace vb {

// How a rebuild of the rank file ended.
enum class RankRebuild {
  kNoRankFile,  // the list has none beside it: nothing is made
  kNoList,      // the list is not there (a change deleted it): the rank file is left as it is
  kCurrent,     // the one there already belongs to the list as it is
  kRebuilt,     // a new one stands in its place
};

// Makes the rank file of the list at `list` again when there is one and it belongs to another
// state of the list. Takes the update turn of the list's folder, reads the old rank file's
// header and its words' commonness, and the list once, whole; the new file belongs to the list
// as read then. A word of the list takes the commonness the old file keeps for the same word, or
// failing that for its form in small letters; a word it does not know stays unknown. The words
// it keeps are kept as they are, those the list no longer holds too: a word removed and added
// again gets its commonness back. The new file is written to a temporary file beside the old
// one, made before the list is read (a folder that cannot be written fails at once), and put in
// its place in one step (TempFile, rewrite.h). Returns the failed step, 13 (kInvalidData) for
// an old file that is not a rank file (it stays as it is); on any failure the old file is as it
// was, no temporary file is left, and the list is never changed.
Status RebuildRankFile(const std::string& list, Env& env, RankRebuild* result);

// For a reader that found the rank file of `list` made for another state of the list than the
// one it read (`records` records of fingerprint `fingerprint`): RebuildRankFile, once in this
// process for each state of each list, so that a rebuild that fails (a folder the user may not
// write) is not tried again on every call. True when the rank file now belongs to the list as
// the rebuild read it, which the caller checks as it checks any rank file.
bool RefreshRankFile(const std::string& list, int64_t records, std::uint64_t fingerprint, Env& env);

}  // namespace vb
