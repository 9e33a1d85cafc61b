// The cheap look a reader takes at a file before it trusts it as a word list: a text, a
// dictionary of another program or a picture under a list's name would otherwise answer every
// word as unknown. It is no proof of a sound list (`dictool verify` reads every record): it reads
// the file's size and a handful of records, the same few whatever the list's length.
#pragma once

#include <string>

#include "env.h"

namespace vb {

// Records ProbeList reads: the first, the last and evenly spaced ones between them.
constexpr int kProbedRecords = 8;

// *fault := empty when the open file `file` can be a word list, otherwise why not in words:
// its size is not a multiple of 25 ("size 45 bytes is not a multiple of 25"), a probed record's
// length byte is over 24 ("record 1: length byte 208 is over 24"), or two probed records are
// not in byte order ("record 7 does not sort after record 1"; records count from 1; a repeat is
// in order, as the store's own writes can leave one: `dictool verify` tells it). The bytes
// after a word are not looked at: readers ignore them. An empty file is a list without words.
// Takes one Size and at most kProbedRecords reads; returns the first of them that fails (then
// *fault is empty).
Status ProbeList(File& file, std::string* fault);

// The same for the list at `path`, opened for reading through `env` and closed again: the
// failed open's code comes back as it is (2 for a missing list, 5 for a folder).
Status ProbeList(Env& env, const std::string& path, std::string* fault);

}  // namespace vb
