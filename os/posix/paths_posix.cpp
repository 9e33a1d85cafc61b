#include "paths_posix.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors_posix.h"

namespace vb {
namespace {

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string FolderPart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FolderOf(const std::string& path) {
  std::string folder = FolderPart(path);
  if (folder.empty()) return ".";
  if (folder.size() > 1) folder.pop_back();
  return folder;
}

Status CheckNotSpecial(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Status(code::kAccessDenied);
  return Status::OK();
}

Status FollowLinks(const std::string& path, std::string* target) {
  std::string at = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = at;
      return Status::OK();
    }
    char link[PATH_MAX];
    ssize_t n = readlink(at.c_str(), link, sizeof link);
    if (n < 0) return ErrnoStatus();
    if (static_cast<size_t>(n) == sizeof link) return Status(code::kPathNotFound);
    std::string next(link, static_cast<size_t>(n));
    at = next[0] == '/' ? next : FolderPart(at) + next;
  }
  return Status(code::kPathNotFound);
}

Status MissingStatus(const std::string& path) {
  return Status(IsFolder(FolderOf(path)) ? code::kFileNotFound : code::kPathNotFound);
}

}  // namespace vb
