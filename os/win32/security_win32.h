// The rights a list keeps when a change puts a new file in its place. Windows-only code.
//
// A new file gets the rights that its folder gives new files; a list may have been given rights
// of its own (a list that only one group may change, one that everyone may read and nobody
// change). Before the new file takes the list's place it is given the list's security, as
// ReplaceFile would, so that a change neither widens nor narrows who may use the list:
// - the DACL, as it stands (its entries, inherited or not, and whether it is protected from
//   the folder's inheritance);
// - the owner, the primary group and the mandatory label, where they differ from the new
//   file's own: setting them needs WRITE_OWNER on the new file, and the owner must be one the
//   process may assign (itself, a group it holds as owner, anyone with the restore privilege
//   enabled).
// Audit entries are not carried (reading them needs the security privilege), nor anything on a
// volume that keeps no security (FAT): there is nothing to carry there.
//
// What may not be carried, and the fallback where one is safe:
// - The group: when it may not be set, the new file keeps its own. The primary group takes no
//   part in the system's access checks, so nobody gains or loses a right by it.
// - The owner: when it may not be set, the new file stays the process's own only when the
//   process may already change the list's DACL (it opens the list with WRITE_DAC) and the DACL
//   has no entry for OWNER RIGHTS. Owning a file gives its owner READ_CONTROL and WRITE_DAC;
//   a process that holds WRITE_DAC on the list can give itself any right already, so it gains
//   nothing, and without an OWNER RIGHTS entry no entry of the DACL changes its meaning with
//   the owner. Otherwise the change fails with the system's code (1307 for an owner it may not
//   assign, 5 for a missing right): owning the list would let it rewrite who may use the list.
// - The label: when it may not be set, the change fails with the system's code. Without it the
//   new file would have the folder's label, which may let processes of a lower integrity level
//   write (or read) it.
// - The DACL: when it may not be set, the change fails with the system's code.
#pragma once

#include "paths_win32.h"
#include "status.h"

namespace vb {

// Gives the closed file `file` the security of the existing file `list`, by the rules above.
// On failure `list` is untouched and `file` may have been given part of it.
Status CarrySecurity(const PathW& list, const PathW& file);

}  // namespace vb
