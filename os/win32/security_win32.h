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
// - The owner: when it may not be set, the new file stays the process's own, as ReplaceFile
//   leaves it (it carries the DACL, not the owner): a writer of a shared list (one given the
//   right to change it, not to change its rights) becomes its owner, as every program that saves
//   by replacing does. Failing there instead would refuse every change of a shared list to all
//   but its owner. The DACL, carried as it stands, still says who may use the list.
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
