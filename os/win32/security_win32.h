// The rights a list keeps when a change puts a new file in its place. Windows-only code.
// The new file is given the list's DACL as it stands, and its owner, primary group and
// mandatory label where they differ from the new file's own; audit entries are not carried, nor
// anything on a volume that keeps no security. A group or an owner that may not be set stays
// the new file's own; a label or a DACL that may not be set fails the change. Why these
// fallbacks: docs/design/list-rights.md.
#pragma once

#include "paths_win32.h"
#include "status.h"

namespace vb {

// Gives the closed file `file` the security of the existing file `list`, by the rules above.
// On failure `list` is untouched and `file` may have been given part of it.
Status CarrySecurity(const PathW& list, const PathW& file);

}  // namespace vb
