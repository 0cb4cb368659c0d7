// The words for the base services' file error codes, as the old platform's
// message file gave them for a code.

#include <sys/stat.h>

#include <string>

#include "platform/core/pm_dos.h"
#include "platform/core/pm_internal.h"

namespace {

// Turns the code of a failed file call into words for a message. Most codes have a fixed phrase,
// but a failed open and a denied access also look at the name again. That look comes after the
// failure, so the phrase tells what is there now, which may differ from what the call met.
enum class Found { kNothing, kRegular, kDirectory, kOther };

// What stands at the name now, resolved as DosOpen resolves it.
Found WhatIsAt(PCSZ name) {
  std::string path;
  std::string resolved;
  if (name == nullptr || !pm::internal::NormalizePath(name, &path) ||
      pm::internal::ResolveExisting(path, &resolved) != NO_ERROR) {
    return Found::kNothing;
  }
  struct stat st;
  // stat follows symbolic links, so a link is judged by its target.
  if (::stat(resolved.c_str(), &st) != 0) return Found::kNothing;
  if (S_ISREG(st.st_mode)) return Found::kRegular;
  return S_ISDIR(st.st_mode) ? Found::kDirectory : Found::kOther;
}

std::string AccessDeniedText(PCSZ name) {
  switch (WhatIsAt(name)) {
    case Found::kDirectory:
      return "it is a directory";
    case Found::kOther:
      return "it is not a regular file";
    // A regular file and a name with nothing there both end here.
    default:
      return "access is denied (the file or its directory is read-only)";
  }
}

}  // namespace

namespace pm {

std::string FileErrorText(PCSZ name, APIRET rc) {
  switch (rc) {
    case NO_ERROR:
      return "no error";
    case ERROR_FILE_NOT_FOUND:
      return "the file does not exist";
    case ERROR_OPEN_FAILED:
      // DosOpen gives this code both for a missing file it may not create and for an existing one
      // it was told not to accept; the lookup tells the two apart.
      return WhatIsAt(name) == Found::kNothing ? "the file does not exist" : "it cannot be opened";
    case ERROR_PATH_NOT_FOUND:
      return "its directory does not exist";
    case ERROR_ACCESS_DENIED:
      return AccessDeniedText(name);
    case ERROR_DISK_FULL:
      return "the disk is full";
    case ERROR_WRITE_FAULT:
      return "the device failed to write";
    case ERROR_READ_FAULT:
      return "the device failed to read";
    case ERROR_SEEK:
      return "the device failed to seek";
    case ERROR_SHARING_VIOLATION:
      return "another program is using it";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "too many files are open";
    case ERROR_FILENAME_EXCED_RANGE:
      return "the name is too long";
    case ERROR_NOT_ENOUGH_MEMORY:
      return "there is not enough memory";
    default:
      // A code without a phrase is shown by its number.
      return "error " + std::to_string(rc);
  }
}

}  // namespace pm
