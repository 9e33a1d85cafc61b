// The one error type of the code base: the outcome of a file step, and the failure that the
// store and the spelling object raise.
//
// The error rule. A call returns a Status when it is one step on a file or a path, whose failure
// its caller decides about: every Env and File call, and the store's steps on a list that is
// already open (reading a record, counting the records, looking a word up, a probe of the
// binary search). Such a call never throws Failure. A call that does a whole job (a change of a
// list, a scan, a spelling rule, a command of the tool) throws Failure for a step that fails and
// returns its answer; it turns a step's Status into that throw only through ThrowIfFailed. Only
// two places catch a Failure: the boundary of a COM member, which makes it an HRESULT with error
// information, and the tool's command loop, which makes it a message and an exit code. Nothing
// catches a Failure to turn it back into a Status. std::bad_alloc passes through every floor the
// same way and is caught only where a Failure is.
#pragma once

#include <exception>
#include <string>

namespace vb {

// Error codes. File steps report the operating system's own code as it comes (Windows
// numbering; the POSIX backend maps errno onto the same numbers), or one of the store's own.
namespace code {
constexpr int kFileNotFound = 2;      // the file does not exist
constexpr int kPathNotFound = 3;      // a folder of the path does not exist; also an invalid path
constexpr int kTooManyOpenFiles = 4;  // no handle left
constexpr int kAccessDenied = 5;      // read-only file, no right, a folder given as file
constexpr int kInvalidHandle = 6;
constexpr int kNotEnoughMemory = 8;
constexpr int kInvalidData = 13;  // a file that is not what it should be (not a word list)
constexpr int kWriteProtect = 19;
constexpr int kGeneralFailure = 31;    // a failure without a code of its own
constexpr int kSharingViolation = 32;  // another program holds the file without sharing
constexpr int kLockViolation = 33;
constexpr int kFileExists = 80;
constexpr int kCannotMake = 82;
constexpr int kInvalidParameter = 87;
constexpr int kDiskFull = 112;
constexpr int kInvalidName = 123;
constexpr int kDirNotEmpty = 145;
constexpr int kAlreadyExists = 183;
constexpr int kFilenameTooLong = 206;
// The store's own codes.
constexpr int kReadBeyondEnd = 100;  // a record read delivered fewer than 25 bytes
constexpr int kShortWrite = 101;     // a record write wrote fewer than 25 bytes
constexpr int kFileNotOpen = 103;    // an operation met a file that is not open
constexpr int kInvalidNumeric = 106;
}  // namespace code

// Outcome of one file step: success, or the code of the failed call. A result that is
// deliberately not looked at says so with IgnoreError().
class [[nodiscard]] Status {
 public:
  Status() = default;
  explicit Status(int code) : code_(code) {}
  static Status OK() { return Status(); }

  bool ok() const { return code_ == 0; }
  int code() const { return code_; }
  // Marks a step whose failure changes nothing for its caller.
  void IgnoreError() const {}

  // The message that an input/output failure with this code shows:
  //   2 "File not found", 3 "Invalid filename", 4 "Too many open files", 5 "File access denied",
  //   100 "Read beyond end of file", 101 "Disk full", 106 "Invalid numeric input",
  //   any other "I/O error <code>".
  std::string Message() const;

 private:
  int code_ = 0;
};

// The failure raised inside the store and the spelling object. An input/output failure carries
// the Status of the failed step; what() is its message (or the message given directly). Its
// status is never OK: a failure given an OK status, or only a message, carries 31
// (kGeneralFailure), so that where it is caught its status never reads as success.
class Failure : public std::exception {
 public:
  explicit Failure(Status status)
      : status_(status.ok() ? Status(code::kGeneralFailure) : status),
        message_(status_.Message()) {}
  explicit Failure(std::string message)
      : status_(code::kGeneralFailure), message_(std::move(message)) {}
  // A failed step with a message of its own (naming the file, say) in place of the code's.
  Failure(Status status, std::string message)
      : status_(status.ok() ? Status(code::kGeneralFailure) : status),
        message_(std::move(message)) {}

  const Status& status() const { return status_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  Status status_;
  std::string message_;
};

// Raises Failure(status) unless status is ok: the form of a "checked" file step.
inline void ThrowIfFailed(Status status) {
  if (!status.ok()) throw Failure(status);
}

}  // namespace vb
