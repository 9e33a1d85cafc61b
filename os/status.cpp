/*
 * Turns a status code into the text that a Failure built from it carries.
 */
#include "status.h"

namespace vb {

std::string Status::Message() const {
  switch (code_) {
    case code::kFileNotFound:
      return "File not found";
    case code::kPathNotFound:
      return "Invalid filename";
    case code::kTooManyOpenFiles:
      return "Too many open files";
    case code::kAccessDenied:
      return "File access denied";
    case code::kReadBeyondEnd:
      return "Read beyond end of file";
    // Only 101 reads so; kDiskFull (112) takes the default, "I/O error 112".
    case code::kShortWrite:
      return "Disk full";
    case code::kInvalidNumeric:
      return "Invalid numeric input";
    default:
      // An OK status would give "I/O error 0"; Failure makes it 31 first.
      return "I/O error " + std::to_string(code_);
  }
}

}  // namespace vb
