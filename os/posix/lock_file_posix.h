// The folder's lock file on POSIX hosts (update_turn.h tells the design). POSIX-only code.
#pragma once

#include <memory>
#include <string>

#include "update_turn.h"

namespace vb {

// Opens the lock file at `path` in `folder` for writing (a write lock needs it), making it when
// missing. A new one may be written by everyone who may write the folder.
Status OpenLockFile(const std::string& path, const std::string& folder,
                    std::unique_ptr<LockFile>* file);

}  // namespace vb
