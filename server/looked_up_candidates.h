// The candidates of the ranked suggestions (ranked_suggestions.h) that are looked up in the lists
// rather than met by their scan: a short query's letters in other orders, a verb's irregular
// past for a regular one written, and the query as two words run together.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "rank_file.h"
#include "suggestion_prices.h"
#include "word_batch.h"

namespace vb {

// A list of the query after its scan: still open for the look-ups (a null file when it could not
// be opened), with the rank file it was ranked with when that file belongs to it and knows
// commonness (null otherwise).
struct ScannedList {
  OpenList list;
  std::unique_ptr<RankFile> rank;
};

// When the scan reached one edit only (`max_edits` 1), a query of three or four letters with its
// letters in another order, where one of `lists` holds it: the right keys pressed in the wrong
// order (tyhe, fomr, hvea), two edits or more for a word this short. Each is priced as two swaps,
// or its slips where they are cheaper (a letter moved two places is one), alike in sound to the
// query's `key` or not (WordCost).
void AddScrambles(const std::string& query, int max_edits, std::vector<ScannedList>& lists,
                  const std::string& key, Pool* pool);

// When the query is an English verb's past made regular (teached, maked, runned: IrregularPastsOf),
// its irregular past and participle, where `lists` hold them and not the query as written.
void AddIrregularPasts(const std::string& query, std::vector<ScannedList>& lists, Pool* pool);

// The query as two words run together (SplitsOf), where `lists` hold both, priced by SplitCost
// and, for two joined by a space, where the rank files of `lists` tell it, the commonness of the
// rarer part, as a word pays its own: a pair is as likely a meaning as its rarer word is (a lot,
// in fact, as well: none). A part takes the commonest value any of those files gives it; one of
// none pays as a word of no known commonness, or, when some of `lists` have no rank file that
// knows commonness, nothing, as such a list's words do. No list is looked in when `pool` already
// holds `max_count` answers no dearer than the cheapest pair.
void AddSplits(const std::string& query, std::vector<ScannedList>& lists, size_t max_count,
               Pool* pool);

}  // namespace vb
