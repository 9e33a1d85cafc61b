// The rank file beside a list that a command changed, made again for the list as it is now.
#include <iostream>

#include "cli.h"
#include "rank_file.h"
#include "rank_rebuild.h"

namespace dictool {

void RemakeRankFile(const std::string& list) {
  vb::RankRebuild result = vb::RankRebuild::kNoRankFile;
  const vb::Status s = vb::RebuildRankFile(list, vb::Env::Default(), &result);
  if (s.ok()) return;
  std::cerr << "dictool: " << vb::RankFilePath(list) << ": not made again ("
            << (s.code() == vb::code::kInvalidData ? std::string("not a rank file") : Describe(s))
            << "); " << list << " is changed, and its suggestions rank without it until it is\n";
}

}  // namespace dictool
