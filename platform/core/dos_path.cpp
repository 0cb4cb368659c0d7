// File names as the old platform saw them: either separator, an optional C:
// drive, and no distinction of case. Resolution prefers the exact name and
// otherwise looks each component up in its directory ignoring (ASCII) case.

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/pm_dos.h"
#include "platform/core/pm_internal.h"

namespace pm::internal {
namespace {

// Empty components are dropped, so "/a//b/" gives "a" and "b". The leading slash is lost too;
// ResolveExisting puts it back by starting its walk at "/".
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// An empty dir means the current directory, and "/" is handled apart so that "/" and "a" give
// "/a", not "//a".
std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir == "/") return "/" + name;
  return dir + "/" + name;
}

// The empty path is tested as ".", because ResolveExisting starts a relative walk with an empty
// current directory.
bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.empty() ? "." : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of dir equal to name but for case; the byte-wise smallest when
// several are, so that the choice does not depend on the directory's order.
bool FindIgnoringCase(const std::string& dir, const std::string& name, std::string* found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return false;
  bool any = false;
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    // *found is read only once any is set, so what the caller left in it does not matter. With
    // both "README" and "Readme" present, "README" wins, as 'E' sorts before 'e'.
    if (EqualsIgnoreCase(entry, name) && (!any || entry < *found)) {
      *found = entry;
      any = true;
    }
  }
  ::closedir(d);
  return any;
}

}  // namespace

// A drive other than C: returns false and leaves *out alone; a null name counts as empty.
// "C:\DATA\X" becomes "/DATA/X".
bool NormalizePath(const char* name, std::string* out) {
  std::string_view path = name != nullptr ? name : "";
  if (path.size() >= 2 && path[1] == ':') {
    if (std::tolower(static_cast<unsigned char>(path[0])) != 'c') return false;
    path.remove_prefix(2);
    // A bare "C:" means the current directory. "C:X" likewise becomes the relative name "X".
    if (path.empty()) path = ".";
  }
  out->assign(path);
  for (char& c : *out) {
    if (c == '\\') c = '/';
  }
  return true;
}

// *resolved is written only on success.
APIRET ResolveExisting(const std::string& path, std::string* resolved) {
  if (path.empty()) return ERROR_FILE_NOT_FOUND;
  if (Exists(path)) {
    *resolved = path;
    return NO_ERROR;
  }
  const std::vector<std::string> parts = Split(path);
  std::string current = path[0] == '/' ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    // For "a/b/c", a missing "b" is a path error and a missing "c" a file error.
    const APIRET missing = last ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    if (!IsDirectory(current)) return ERROR_PATH_NOT_FOUND;
    std::string candidate = Join(current, parts[i]);
    if (!Exists(candidate)) {
      std::string entry;
      // The dot names are not looked up by case: if stat fails on them, the walk ends.
      if (parts[i] == "." || parts[i] == ".." || !FindIgnoringCase(current, parts[i], &entry)) {
        return missing;
      }
      candidate = Join(current, entry);
    }
    current = candidate;
  }
  *resolved = current;
  return NO_ERROR;
}

// Only the directory part is matched ignoring case; the last component keeps the caller's
// spelling, and whether it exists is not checked.
APIRET ResolveForCreate(const std::string& path, std::string* resolved) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    if (path.empty()) return ERROR_PATH_NOT_FOUND;
    *resolved = path;
    return NO_ERROR;
  }
  const std::string name = path.substr(slash + 1);
  if (name.empty()) return ERROR_PATH_NOT_FOUND;
  // For "/name" the directory part would be empty, which ResolveExisting reports as not found, so
  // the root is handled here.
  if (slash == 0) {
    *resolved = "/" + name;
    return NO_ERROR;
  }
  std::string dir;
  if (ResolveExisting(path.substr(0, slash), &dir) != NO_ERROR || !IsDirectory(dir)) {
    return ERROR_PATH_NOT_FOUND;
  }
  *resolved = Join(dir, name);
  return NO_ERROR;
}

// Accepts both separators, so it also works on names that have not been through NormalizePath. A
// trailing separator gives an empty string.
std::string BaseName(const std::string& name) {
  const size_t sep = name.find_last_of("/\\");
  return sep == std::string::npos ? name : name.substr(sep + 1);
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast is needed because tolower is undefined for negative char values other than EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// ENOENT gives the file error even when a directory is what is missing, since errno does not tell
// them apart; ResolveExisting does.
APIRET ErrnoToApiret(int err, APIRET fallback) {
  switch (err) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
      return ERROR_ACCESS_DENIED;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    default:
      return fallback;
  }
}

}  // namespace pm::internal
