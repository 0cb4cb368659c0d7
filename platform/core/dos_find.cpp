// Find-first/next over directory listings, and the current drive and
// directory. A search takes its listing once, at DosFindFirst, sorted by name
// ignoring case, so that the order does not depend on the file system.

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/core/pm_dos.h"
#include "platform/core/pm_internal.h"

namespace pm::internal {
namespace {

// Answers directory searches from listings kept in memory. DosFindFirst filters a directory by
// pattern and attributes, sorts it and stores it under a handle; DosFindNext hands out the
// following entries of that stored list, so files created or removed in between do not change it.
// DosFindClose drops the list. The table of open searches is shared by the whole process, as is
// the current directory the last calls read and set. Only one drive, number 3, is known.
constexpr HDIR kFirstFindHandle = 2;
constexpr ULONG kDriveC = 3;
// Attributes that keep an entry out unless the caller allows them. Read-only is not among them, so
// read-only files are listed without being asked for.
constexpr ULONG kMayHaveMask = FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY;

struct Search {
  std::vector<FILEFINDBUF3> entries;
  // Index of the first entry not yet handed out; equal to the size once the search is used up.
  size_t next = 0;
};

struct Finds {
  std::map<HDIR, Search> open;
  HDIR next = kFirstFindHandle;
};

Finds& State() {
  static auto* finds = new Finds();  // lives for the whole process
  return *finds;
}

// The cast matters: tolower is undefined for a negative char, which bytes above 127 can be.
char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// '*' any run, '?' any one character, the rest equal ignoring case.
bool WildMatch(const char* pattern, const char* name) {
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name != '\0') {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' || (*pattern != '\0' && Lower(*pattern) == Lower(*name))) {
      ++pattern;
      ++name;
    } else if (star != nullptr) {
      // Goes back to the last star, lets it take one more character and tries the rest again. With
      // "*.txt" and "a.b.txt" the first dot fails at "b", and the retries move on to the second
      // dot, where the rest matches.
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  // Stars left over match an empty run; anything else left means the name was too short.
  return *pattern == '\0';
}

// As the old platform: "NAME.*" also matches "NAME", so "*.*" matches everything.
bool NameMatches(const std::string& pattern, const std::string& name) {
  if (WildMatch(pattern.c_str(), name.c_str())) return true;
  // "README.*" fails on "README" above for want of a dot, so the name is tried again against
  // "README" alone.
  if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
      name.find('.') == std::string::npos) {
    return WildMatch(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str());
  }
  return false;
}

ULONG Clamp(long long value) {
  if (value < 0) return 0;
  return static_cast<ULONG>(std::min<long long>(value, std::numeric_limits<ULONG>::max()));
}

// Dot files stand for hidden files; "." and ".." are plain directories.
ULONG AttributesOf(const std::string& name, const struct stat& st) {
  ULONG attr = FILE_NORMAL;
  if (S_ISDIR(st.st_mode)) attr |= FILE_DIRECTORY;
  // Goes by the owner's write bit alone, whoever runs the process.
  if ((st.st_mode & S_IWUSR) == 0) attr |= FILE_READONLY;
  if (name.size() > 1 && name[0] == '.' && name != "..") attr |= FILE_HIDDEN;
  return attr;
}

bool Wanted(ULONG attr, ULONG fl) {
  if ((fl & MUST_HAVE_DIRECTORY) != 0 && (attr & FILE_DIRECTORY) == 0) return false;
  // Requiring directories also allows them; otherwise the next line would reject the very entries
  // asked for.
  const ULONG allowed = fl | ((fl & MUST_HAVE_DIRECTORY) != 0 ? FILE_DIRECTORY : 0);
  // Any restricted attribute not allowed rejects the entry: a hidden directory with only
  // FILE_DIRECTORY given leaves FILE_HIDDEN over and is left out.
  return (attr & kMayHaveMask & ~allowed) == 0;
}

APIRET List(const std::string& pattern, ULONG fl, std::vector<FILEFINDBUF3>* out) {
  std::string path;
  if (!NormalizePath(pattern.c_str(), &path)) return ERROR_PATH_NOT_FOUND;
  const size_t slash = path.find_last_of('/');
  // Each name is built once, never assigned a literal afterwards: GCC 12
  // reports a false -Wrestrict overlap for std::string::operator=(const char*).
  const std::string dir = slash == std::string::npos ? std::string(".")
                          : slash == 0               ? std::string("/")
                                                     : path.substr(0, slash);
  const std::string named = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path that ends in a slash names no file, so everything in that directory is taken.
  const std::string name_pattern = named.empty() ? std::string("*") : named;
  std::string resolved;
  if (ResolveExisting(dir, &resolved) != NO_ERROR) return ERROR_PATH_NOT_FOUND;
  DIR* d = ::opendir(resolved.c_str());
  if (d == nullptr) return ERROR_PATH_NOT_FOUND;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    // The length has to fit cchName, a UCHAR.
    if (name.size() > 255 || !NameMatches(name_pattern, name)) continue;
    struct stat st;
    // Entries that vanished since readdir, and links whose target is missing, are left out.
    if (::stat((resolved + "/" + name).c_str(), &st) != 0) continue;
    const ULONG attr = AttributesOf(name, st);
    if (!Wanted(attr, fl)) continue;
    FILEFINDBUF3 entry{};
    entry.cbFile = Clamp(st.st_size);
    // st_blocks counts units of 512 bytes, whatever the file system's block size.
    entry.cbFileAlloc = Clamp(static_cast<long long>(st.st_blocks) * 512);
    entry.attrFile = attr;
    entry.cchName = static_cast<UCHAR>(name.size());
    std::memcpy(entry.achName, name.c_str(), name.size() + 1);
    out->push_back(entry);
  }
  ::closedir(d);
  std::sort(out->begin(), out->end(), [](const FILEFINDBUF3& a, const FILEFINDBUF3& b) {
    // Names that differ only in case fall back to strcmp, so their order is fixed too: "A" comes
    // before "a".
    const int folded = strcasecmp(a.achName, b.achName);
    return folded != 0 ? folded < 0 : std::strcmp(a.achName, b.achName) < 0;
  });
  return NO_ERROR;
}

// Copies up to *count entries (at least one) into the buffer, one per
// FILEFINDBUF3, each linked to the next by oNextEntryOffset.
APIRET Fill(Search& search, PVOID buf, ULONG cb, ULONG* count) {
  const ULONG wanted = std::max<ULONG>(*count, 1);
  // Only whole structures count. Asked for 10 with room for 4 and 6 entries left, one call gives 4
  // and the next gives 2.
  const ULONG room = cb / sizeof(FILEFINDBUF3);
  *count = 0;
  if (search.next >= search.entries.size()) return ERROR_NO_MORE_FILES;
  auto* out = static_cast<FILEFINDBUF3*>(buf);
  ULONG n = 0;
  while (n < wanted && n < room && search.next < search.entries.size()) {
    out[n] = search.entries[search.next++];
    out[n].oNextEntryOffset = sizeof(FILEFINDBUF3);
    ++n;
  }
  // Zero ends the chain. n is at least 1 here, since both callers refuse a buffer smaller than one
  // entry and an exhausted search has already returned.
  out[n - 1].oNextEntryOffset = 0;
  *count = n;
  return NO_ERROR;
}

}  // namespace

void CloseAllFinds() {
  // The handle counter is not reset, so an old handle does not come to mean a later search.
  State().open.clear();
}

}  // namespace pm::internal

APIRET DosFindFirst(PCSZ pszPattern, HDIR* phdir, ULONG flAttribute, PVOID pfindbuf, ULONG cbBuf,
                    ULONG* pcFileNames, ULONG ulInfoLevel) {
  using namespace pm::internal;
  if (pszPattern == nullptr || phdir == nullptr || pcFileNames == nullptr ||
      ulInfoLevel != FIL_STANDARD) {
    return ERROR_INVALID_PARAMETER;
  }
  if (pfindbuf == nullptr || cbBuf < sizeof(FILEFINDBUF3)) return ERROR_BUFFER_OVERFLOW;
  Finds& finds = State();
  HDIR h = *phdir;
  // A handle still open may be passed again to start a new search under the same number.
  if (h != HDIR_CREATE && h != HDIR_SYSTEM && finds.open.count(h) == 0) {
    return ERROR_INVALID_HANDLE;
  }
  Search search;
  if (APIRET rc = List(pszPattern, flAttribute, &search.entries); rc != NO_ERROR) {
    *pcFileNames = 0;
    return rc;
  }
  if (search.entries.empty()) {
    // An empty result also drops the search previously held under a reused handle, whereas a
    // failing List leaves it in place.
    finds.open.erase(h);
    *pcFileNames = 0;
    return ERROR_NO_MORE_FILES;
  }
  // A number is taken only when there is something to return, so a failed first call leaves no
  // handle to close.
  if (h == HDIR_CREATE) h = finds.next++;
  Search& kept = finds.open[h] = std::move(search);
  *phdir = h;
  return Fill(kept, pfindbuf, cbBuf, pcFileNames);
}

APIRET DosFindNext(HDIR hDir, PVOID pfindbuf, ULONG cbfindbuf, ULONG* pcFilenames) {
  using namespace pm::internal;
  auto& open = State().open;
  auto it = open.find(hDir);
  if (it == open.end()) return ERROR_INVALID_HANDLE;
  if (pcFilenames == nullptr) return ERROR_INVALID_PARAMETER;
  if (pfindbuf == nullptr || cbfindbuf < sizeof(FILEFINDBUF3)) return ERROR_BUFFER_OVERFLOW;
  // At the end of the list this returns ERROR_NO_MORE_FILES, and the handle stays open until
  // DosFindClose.
  return Fill(it->second, pfindbuf, cbfindbuf, pcFilenames);
}

APIRET DosFindClose(HDIR hDir) {
  return pm::internal::State().open.erase(hDir) == 1 ? NO_ERROR : ERROR_INVALID_HANDLE;
}

APIRET DosQueryCurrentDisk(ULONG* pdisknum, ULONG* plogical) {
  if (pdisknum != nullptr) *pdisknum = pm::internal::kDriveC;
  // One bit per drive, with drive 1 lowest: drive 3 gives 1 << 2, which is 4.
  if (plogical != nullptr) *plogical = 1u << (pm::internal::kDriveC - 1);
  return NO_ERROR;
}

APIRET DosSetDefaultDisk(ULONG disknum) {
  return disknum == pm::internal::kDriveC ? NO_ERROR : ERROR_INVALID_DRIVE;
}

APIRET DosQueryCurrentDir(ULONG disknum, PSZ pBuf, ULONG* pcbBuf) {
  if (disknum != 0 && disknum != pm::internal::kDriveC) return ERROR_INVALID_DRIVE;
  if (pcbBuf == nullptr) return ERROR_INVALID_PARAMETER;
  std::vector<char> cwd(4096);
  while (::getcwd(cwd.data(), cwd.size()) == nullptr) {
    if (errno != ERANGE) return ERROR_PATH_NOT_FOUND;
    cwd.resize(cwd.size() * 2);
  }
  // The result has no leading slash: "/home/x" becomes "home/x" and needs 7 bytes with its
  // terminator, while the root becomes an empty string and needs 1.
  const char* rel = cwd.data();
  while (*rel == '/') ++rel;
  const ULONG need = static_cast<ULONG>(std::strlen(rel) + 1);
  // Reports the size needed, so a caller can ask with a null buffer first and call again.
  if (pBuf == nullptr || *pcbBuf < need) {
    *pcbBuf = need;
    return ERROR_BUFFER_OVERFLOW;
  }
  std::memcpy(pBuf, rel, need);
  return NO_ERROR;
}

APIRET DosSetCurrentDir(PCSZ pszDir) {
  using namespace pm::internal;
  std::string path;
  if (pszDir == nullptr) return ERROR_INVALID_PARAMETER;
  if (!NormalizePath(pszDir, &path)) return ERROR_PATH_NOT_FOUND;
  std::string resolved;
  if (ResolveExisting(path, &resolved) != NO_ERROR) return ERROR_PATH_NOT_FOUND;
  // Only a denied access keeps its own code; other failures are all reported as a missing path.
  if (::chdir(resolved.c_str()) != 0)
    return ErrnoToApiret(errno, ERROR_PATH_NOT_FOUND) == ERROR_ACCESS_DENIED ? ERROR_ACCESS_DENIED
                                                                             : ERROR_PATH_NOT_FOUND;
  return NO_ERROR;
}
