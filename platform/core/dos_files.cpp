// File handles over POSIX descriptors, with the old platform's open actions
// and access checks, and the fault injection tests use to make a device fail.
// The handle table is locked: a build on a thread of its own reads and
// writes files while the windows read their translations.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/pm_dos.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_testing.h"

namespace pm::internal {
namespace {

constexpr HFILE kFirstFileHandle = 100;
constexpr ULONG kAccessMask = 0x0007;
constexpr ULONG kExistsMask = 0x000F;
constexpr ULONG kNewMask = 0x00F0;

struct OpenFile {
  int fd;
  std::string name;  // base name as the caller gave it, for fault matching
  bool can_read;
  bool can_write;
};

struct Fault {
  std::string name;
  FileOp op;
  APIRET rc;
  int skip;
};

struct Files {
  std::mutex lock;  // held by every call for its whole length
  std::map<HFILE, OpenFile> open;
  HFILE next = kFirstFileHandle;  // closed handles are not handed out again
  std::vector<Fault> faults;
};

Files& State() {
  static auto* files = new Files();  // lives for the whole process
  return *files;
}

using Held = std::lock_guard<std::mutex>;

// NO_ERROR, or the injected code this call of op on the named file fails with.
// A fault fires once its skip count of successful calls is used up, and keeps
// firing from then on.
// A call that names two files (a move) matches a fault on either.
APIRET CheckFault(const std::string& name, const std::string& other, FileOp op) {
  auto& faults = State().faults;
  auto matches = [&](const Fault& f) {
    return f.op == op && (f.name.empty() || EqualsIgnoreCase(f.name, name) ||
                          (!other.empty() && EqualsIgnoreCase(f.name, other)));
  };
  for (const Fault& f : faults) {
    if (f.skip <= 0 && matches(f)) return f.rc;
  }
  for (Fault& f : faults) {
    if (matches(f)) --f.skip;
  }
  return NO_ERROR;
}

APIRET CheckFault(const std::string& name, FileOp op) {
  return CheckFault(name, std::string(), op);
}

OpenFile* FindFile(HFILE h) {
  auto& open = State().open;
  auto it = open.find(h);
  return it == open.end() ? nullptr : &it->second;
}

int AccessFlags(ULONG access) {
  if (access == OPEN_ACCESS_WRITEONLY) return O_WRONLY;
  if (access == OPEN_ACCESS_READWRITE) return O_RDWR;
  return O_RDONLY;
}

}  // namespace

void CloseAllFiles() {
  const pm::internal::Held held(pm::internal::State().lock);
  for (auto& [handle, file] : State().open) ::close(file.fd);
  State().open.clear();
}

void ClearFileFaults() {
  const pm::internal::Held held(pm::internal::State().lock);
  State().faults.clear();
}

}  // namespace pm::internal

namespace pm {

void InjectFileFault(const std::string& name, FileOp op, APIRET rc, int skip) {
  const pm::internal::Held held(pm::internal::State().lock);
  internal::State().faults.push_back(internal::Fault{name, op, rc, skip});
}

size_t OpenFileCount() {
  const pm::internal::Held held(pm::internal::State().lock);
  return internal::State().open.size();
}

}  // namespace pm

APIRET DosOpen(PCSZ pszFileName, HFILE* phf, ULONG* pulAction, ULONG cbFile, ULONG,
               ULONG fsOpenFlags, ULONG fsOpenMode, PVOID) {
  const pm::internal::Held held(pm::internal::State().lock);
  using namespace pm::internal;
  if (phf != nullptr) *phf = 0;
  if (pulAction != nullptr) *pulAction = 0;
  const ULONG access = fsOpenMode & kAccessMask;
  const ULONG if_exists = fsOpenFlags & kExistsMask;
  const ULONG if_new = fsOpenFlags & kNewMask;
  if (pszFileName == nullptr || phf == nullptr || access > OPEN_ACCESS_READWRITE ||
      if_exists > OPEN_ACTION_REPLACE_IF_EXISTS ||
      (if_new != OPEN_ACTION_FAIL_IF_NEW && if_new != OPEN_ACTION_CREATE_IF_NEW)) {
    return ERROR_INVALID_PARAMETER;
  }
  std::string path;
  if (!NormalizePath(pszFileName, &path)) return ERROR_PATH_NOT_FOUND;
  const std::string base = BaseName(path);
  if (APIRET rc = CheckFault(base, pm::FileOp::kOpen); rc != NO_ERROR) return rc;

  std::string resolved;
  const APIRET found = ResolveExisting(path, &resolved);
  int flags = AccessFlags(access) | O_CLOEXEC;
  ULONG action;
  if (found == NO_ERROR) {
    // Only regular files are opened: a directory, a pipe or a device is
    // refused before anything is done to it (a pipe would wait for a writer
    // forever, a device never ends).
    struct stat st;
    if (::stat(resolved.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return ERROR_ACCESS_DENIED;
    if (if_exists == OPEN_ACTION_FAIL_IF_EXISTS) return ERROR_OPEN_FAILED;
    action = FILE_EXISTED;
    if (if_exists == OPEN_ACTION_REPLACE_IF_EXISTS) {
      action = FILE_TRUNCATED;
      if (access == OPEN_ACCESS_READONLY) {
        if (::truncate(resolved.c_str(), 0) != 0) return ErrnoToApiret(errno, ERROR_OPEN_FAILED);
      } else {
        flags |= O_TRUNC;
      }
    }
  } else if (found == ERROR_PATH_NOT_FOUND) {
    return ERROR_PATH_NOT_FOUND;
  } else {
    if (if_new == OPEN_ACTION_FAIL_IF_NEW) return ERROR_OPEN_FAILED;
    if (ResolveForCreate(path, &resolved) != NO_ERROR) return ERROR_PATH_NOT_FOUND;
    flags |= O_CREAT | O_EXCL;
    action = FILE_CREATED;
  }

  // Without waiting, in case what is there was swapped for a pipe since the
  // check above; the descriptor blocks again once it is known to be a file.
  const int fd = ::open(resolved.c_str(), flags | O_NONBLOCK, 0666);
  if (fd < 0) return ErrnoToApiret(errno, ERROR_OPEN_FAILED);
  struct stat opened;
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return ERROR_ACCESS_DENIED;
  }
  if (action != FILE_EXISTED && cbFile > 0 && ::ftruncate(fd, cbFile) != 0 &&
      ::truncate(resolved.c_str(), cbFile) != 0) {
    const int err = errno;
    ::close(fd);
    return ErrnoToApiret(err, ERROR_OPEN_FAILED);
  }
  Files& files = State();
  const HFILE h = files.next++;
  files.open[h] =
      OpenFile{fd, base, access != OPEN_ACCESS_WRITEONLY, access != OPEN_ACCESS_READONLY};
  *phf = h;
  if (pulAction != nullptr) *pulAction = action;
  return NO_ERROR;
}

APIRET DosRead(HFILE hFile, PVOID pBuffer, ULONG cbRead, ULONG* pcbActual) {
  const pm::internal::Held held(pm::internal::State().lock);
  using namespace pm::internal;
  if (pcbActual != nullptr) *pcbActual = 0;
  OpenFile* file = FindFile(hFile);
  if (file == nullptr) return ERROR_INVALID_HANDLE;
  if (pcbActual == nullptr || (pBuffer == nullptr && cbRead > 0)) return ERROR_INVALID_PARAMETER;
  if (!file->can_read) return ERROR_ACCESS_DENIED;
  if (APIRET rc = CheckFault(file->name, pm::FileOp::kRead); rc != NO_ERROR) return rc;
  auto* out = static_cast<char*>(pBuffer);
  ULONG total = 0;
  while (total < cbRead) {
    const ssize_t n = ::read(file->fd, out + total, cbRead - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *pcbActual = total;
      return ErrnoToApiret(errno, ERROR_READ_FAULT);
    }
    if (n == 0) break;  // end of file: fewer bytes, not an error
    total += static_cast<ULONG>(n);
  }
  *pcbActual = total;
  return NO_ERROR;
}

APIRET DosWrite(HFILE hFile, const void* pBuffer, ULONG cbWrite, ULONG* pcbActual) {
  const pm::internal::Held held(pm::internal::State().lock);
  using namespace pm::internal;
  if (pcbActual != nullptr) *pcbActual = 0;
  OpenFile* file = FindFile(hFile);
  if (file == nullptr) return ERROR_INVALID_HANDLE;
  if (pcbActual == nullptr || (pBuffer == nullptr && cbWrite > 0)) return ERROR_INVALID_PARAMETER;
  if (!file->can_write) return ERROR_ACCESS_DENIED;
  if (APIRET rc = CheckFault(file->name, pm::FileOp::kWrite); rc != NO_ERROR) return rc;
  const auto* in = static_cast<const char*>(pBuffer);
  ULONG total = 0;
  while (total < cbWrite) {
    const ssize_t n = ::write(file->fd, in + total, cbWrite - total);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *pcbActual = total;
      return n == 0 ? ERROR_DISK_FULL : ErrnoToApiret(errno, ERROR_WRITE_FAULT);
    }
    total += static_cast<ULONG>(n);
  }
  *pcbActual = total;
  return NO_ERROR;
}

APIRET DosSetFilePtr(HFILE hFile, LONG ib, ULONG method, ULONG* ibActual) {
  const pm::internal::Held held(pm::internal::State().lock);
  using namespace pm::internal;
  OpenFile* file = FindFile(hFile);
  if (file == nullptr) return ERROR_INVALID_HANDLE;
  int whence;
  if (method == FILE_BEGIN) {
    whence = SEEK_SET;
  } else if (method == FILE_CURRENT) {
    whence = SEEK_CUR;
  } else if (method == FILE_END) {
    whence = SEEK_END;
  } else {
    return ERROR_INVALID_PARAMETER;
  }
  if (APIRET rc = CheckFault(file->name, pm::FileOp::kSeek); rc != NO_ERROR) return rc;
  const off_t pos = ::lseek(file->fd, ib, whence);
  if (pos < 0) return ERROR_SEEK;
  if (ibActual != nullptr) *ibActual = static_cast<ULONG>(pos);
  return NO_ERROR;
}

// An injected close fault is reported, but the handle is released all the same.
APIRET DosClose(HFILE hFile) {
  const pm::internal::Held held(pm::internal::State().lock);
  using namespace pm::internal;
  OpenFile* file = FindFile(hFile);
  if (file == nullptr) return ERROR_INVALID_HANDLE;
  const APIRET injected = CheckFault(file->name, pm::FileOp::kClose);
  const int rc = ::close(file->fd);
  const int err = errno;
  State().open.erase(hFile);
  if (injected != NO_ERROR) return injected;
  return rc == 0 ? NO_ERROR : ErrnoToApiret(err, ERROR_WRITE_FAULT);
}

APIRET DosDelete(PCSZ pszFile) {
  using namespace pm::internal;
  std::string path;
  if (pszFile == nullptr) return ERROR_INVALID_PARAMETER;
  if (!NormalizePath(pszFile, &path)) return ERROR_PATH_NOT_FOUND;
  std::string resolved;
  if (APIRET rc = ResolveExisting(path, &resolved); rc != NO_ERROR) return rc;
  struct stat st;
  if (::stat(resolved.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return ERROR_ACCESS_DENIED;
  if (::unlink(resolved.c_str()) != 0) return ErrnoToApiret(errno, ERROR_ACCESS_DENIED);
  return NO_ERROR;
}

APIRET DosMove(PCSZ pszOld, PCSZ pszNew) {
  const pm::internal::Held held(pm::internal::State().lock);
  using namespace pm::internal;
  if (pszOld == nullptr || pszNew == nullptr) return ERROR_INVALID_PARAMETER;
  std::string old_path, new_path;
  if (!NormalizePath(pszOld, &old_path) || !NormalizePath(pszNew, &new_path)) {
    return ERROR_PATH_NOT_FOUND;
  }
  if (APIRET rc = CheckFault(BaseName(old_path), BaseName(new_path), pm::FileOp::kMove);
      rc != NO_ERROR) {
    return rc;
  }
  std::string from;
  if (APIRET rc = ResolveExisting(old_path, &from); rc != NO_ERROR) return rc;
  struct stat st;
  if (::stat(from.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return ERROR_ACCESS_DENIED;
  // An existing target in another case is the one replaced, not kept beside.
  std::string to;
  if (ResolveExisting(new_path, &to) != NO_ERROR && ResolveForCreate(new_path, &to) != NO_ERROR) {
    return ERROR_PATH_NOT_FOUND;
  }
  if (::stat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return ERROR_ACCESS_DENIED;
  // A refusal the name explains (permissions, space, a directory) is mapped
  // by errno; anything else is the device failing to write the directory.
  if (::rename(from.c_str(), to.c_str()) != 0) return ErrnoToApiret(errno, ERROR_WRITE_FAULT);
  return NO_ERROR;
}
