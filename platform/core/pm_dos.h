// Base services stand-in: files, find, current directory, memory, date and
// time, tones, and the error log writer. No windowing, no Qt.
#pragma once

#include <string>

#include "platform/core/pm_types.h"

// ---- return codes ------------------------------------------------------------
inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
inline constexpr APIRET ERROR_PATH_NOT_FOUND = 3;
inline constexpr APIRET ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr APIRET ERROR_ACCESS_DENIED = 5;
inline constexpr APIRET ERROR_INVALID_HANDLE = 6;
inline constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr APIRET ERROR_INVALID_DRIVE = 15;
inline constexpr APIRET ERROR_NO_MORE_FILES = 18;
inline constexpr APIRET ERROR_SEEK = 25;
inline constexpr APIRET ERROR_WRITE_FAULT = 29;
inline constexpr APIRET ERROR_READ_FAULT = 30;
inline constexpr APIRET ERROR_SHARING_VIOLATION = 32;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_OPEN_FAILED = 110;
inline constexpr APIRET ERROR_DISK_FULL = 112;
inline constexpr APIRET ERROR_BUFFER_OVERFLOW = 111;
inline constexpr APIRET ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr APIRET ERROR_INVALID_ADDRESS = 487;  // DosFreeMem of an unknown block

// ---- DosOpen ---------------------------------------------------------------
// Open flags (what to do if the file exists / is new).
inline constexpr ULONG OPEN_ACTION_FAIL_IF_EXISTS = 0x0000;
inline constexpr ULONG OPEN_ACTION_OPEN_IF_EXISTS = 0x0001;
inline constexpr ULONG OPEN_ACTION_REPLACE_IF_EXISTS = 0x0002;
inline constexpr ULONG OPEN_ACTION_FAIL_IF_NEW = 0x0000;
inline constexpr ULONG OPEN_ACTION_CREATE_IF_NEW = 0x0010;
// Open mode: access and sharing (sharing is accepted and not enforced).
inline constexpr ULONG OPEN_ACCESS_READONLY = 0x0000;
inline constexpr ULONG OPEN_ACCESS_WRITEONLY = 0x0001;
inline constexpr ULONG OPEN_ACCESS_READWRITE = 0x0002;
inline constexpr ULONG OPEN_SHARE_DENYREADWRITE = 0x0010;
inline constexpr ULONG OPEN_SHARE_DENYWRITE = 0x0020;
inline constexpr ULONG OPEN_SHARE_DENYREAD = 0x0030;
inline constexpr ULONG OPEN_SHARE_DENYNONE = 0x0040;
inline constexpr ULONG OPEN_FLAGS_FAIL_ON_ERROR = 0x2000;
// Action taken, reported through pulAction.
inline constexpr ULONG FILE_EXISTED = 1;
inline constexpr ULONG FILE_CREATED = 2;
inline constexpr ULONG FILE_TRUNCATED = 3;
// File attributes.
inline constexpr ULONG FILE_NORMAL = 0x0000;
inline constexpr ULONG FILE_READONLY = 0x0001;
inline constexpr ULONG FILE_HIDDEN = 0x0002;
inline constexpr ULONG FILE_SYSTEM = 0x0004;
inline constexpr ULONG FILE_DIRECTORY = 0x0010;
inline constexpr ULONG FILE_ARCHIVED = 0x0020;
inline constexpr ULONG MUST_HAVE_DIRECTORY = 0x1000;
// DosSetFilePtr origins.
inline constexpr ULONG FILE_BEGIN = 0;
inline constexpr ULONG FILE_CURRENT = 1;
inline constexpr ULONG FILE_END = 2;

// File names resolve case-insensitively: when the exact name does not exist,
// a directory entry that differs only in case is used ("KJV.CNF" opens
// kjv.cnf). A new file is created with the name as given.
APIRET DosOpen(PCSZ pszFileName, HFILE* phf, ULONG* pulAction, ULONG cbFile, ULONG ulAttribute,
               ULONG fsOpenFlags, ULONG fsOpenMode, PVOID peaop2);
APIRET DosRead(HFILE hFile, PVOID pBuffer, ULONG cbRead, ULONG* pcbActual);
APIRET DosWrite(HFILE hFile, const void* pBuffer, ULONG cbWrite, ULONG* pcbActual);
APIRET DosSetFilePtr(HFILE hFile, LONG ib, ULONG method, ULONG* ibActual);
APIRET DosClose(HFILE hFile);
APIRET DosDelete(PCSZ pszFile);
// Renames pszOld to pszNew, both resolved as DosOpen resolves names. An
// existing pszNew (in any case) is replaced in one step, so a reader of
// pszNew sees either the old file or the new one, never a part.
APIRET DosMove(PCSZ pszOld, PCSZ pszNew);

// ---- find first / next -------------------------------------------------------
inline constexpr HDIR HDIR_CREATE = 0xFFFFFFFFu;
inline constexpr HDIR HDIR_SYSTEM = 1;  // the one predefined handle, reused by each search
inline constexpr ULONG FIL_STANDARD = 1;
struct FILEFINDBUF3 {
  ULONG oNextEntryOffset;
  ULONG cbFile;
  ULONG cbFileAlloc;
  ULONG attrFile;
  UCHAR cchName;
  CHAR achName[256];
};
// Pattern: a directory part (optional) and a name with * and ? (case-insensitive).
// Entries are matched when attrFile has no bit outside flAttribute (directories
// only with FILE_DIRECTORY; MUST_HAVE_DIRECTORY keeps only directories);
// FILE_READONLY and FILE_ARCHIVED are reported but never exclude an entry.
APIRET DosFindFirst(PCSZ pszPattern, HDIR* phdir, ULONG flAttribute, PVOID pfindbuf, ULONG cbBuf,
                    ULONG* pcFileNames, ULONG ulInfoLevel);
APIRET DosFindNext(HDIR hDir, PVOID pfindbuf, ULONG cbfindbuf, ULONG* pcFilenames);
APIRET DosFindClose(HDIR hDir);

// ---- drives and directories ------------------------------------------------
// Drive 3 (C:) stands for the root of the file system.
APIRET DosQueryCurrentDisk(ULONG* pdisknum, ULONG* plogical);
APIRET DosSetDefaultDisk(ULONG disknum);
// Current directory without drive and leading separator (Unix separators).
APIRET DosQueryCurrentDir(ULONG disknum, PSZ pBuf, ULONG* pcbBuf);
APIRET DosSetCurrentDir(PCSZ pszDir);

// ---- memory ------------------------------------------------------------------
inline constexpr ULONG PAG_READ = 0x0001;
inline constexpr ULONG PAG_WRITE = 0x0002;
inline constexpr ULONG PAG_COMMIT = 0x0010;
inline constexpr ULONG OBJ_GIVEABLE = 0x0200;
// Zero-filled allocation; *ppb is null on failure.
APIRET DosAllocMem(PVOID* ppb, ULONG cb, ULONG flag);
APIRET DosAllocSharedMem(PVOID* ppb, PCSZ pszName, ULONG cb, ULONG flag);
APIRET DosFreeMem(PVOID pb);

// ---- date, time, tones -----------------------------------------------------
APIRET DosGetDateTime(DATETIME* pdt);
// Through the user-services seam (pm_services.h).
APIRET DosBeep(ULONG frequency, ULONG duration);

namespace pm {
// The reader's tones, each for one kind of trouble; every beep is one of these.
struct Tone {
  ULONG hz;
  ULONG ms;
};
// Short and low: an operation on a file, a list or memory failed.
inline constexpr Tone kToneFailed{400, 40};
// Long: a window lacks a part it must have (its menu, its translation slot).
inline constexpr Tone kToneBroken{800, 1000};
// The folder's preview could not get its buffer.
inline constexpr Tone kToneNoPreview{880, 400};
// The selected words would not fit the selection.
inline constexpr Tone kToneFull{880, 500};

inline APIRET Beep(Tone tone) {
  return DosBeep(tone.hz, tone.ms);
}
}  // namespace pm

// ---- the error log -----------------------------------------------------------
// Appends "%s[%d]%s\n" (source, line, message) to ERROR.LOG in the current
// directory, opening and closing it each time; a line that cannot be written
// is lost silently.
void WriteDebug(PCSZ szMsg, PCSZ szSource, SHORT sLine);
namespace pm {
// WriteDebug into the ERROR.LOG of the directory `dir` ("" the current one).
void WriteDebugIn(const std::string& dir, PCSZ szMsg, PCSZ szSource, SHORT sLine);
}  // namespace pm

namespace pm {

// The system's words for why a file call on `name` failed with `rc`, for a
// message to the user: "the disk is full", "the file does not exist". Where
// the code alone does not tell (access denied), what is at the name decides:
// "it is a directory", "it is not a regular file". Names resolve as DosOpen
// resolves them; `name` may be null. Never empty.
std::string FileErrorText(PCSZ name, APIRET rc);

}  // namespace pm
