// Date and time from the real local clock, and the error log writer.

#include <time.h>

#include <cstdio>
#include <string>

#include "platform/core/pm_dos.h"

APIRET DosGetDateTime(DATETIME* pdt) {
  if (pdt == nullptr) return ERROR_INVALID_PARAMETER;
  timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local;
  if (::localtime_r(&now.tv_sec, &local) == nullptr) return ERROR_INVALID_PARAMETER;
  pdt->hours = static_cast<UCHAR>(local.tm_hour);
  pdt->minutes = static_cast<UCHAR>(local.tm_min);
  pdt->seconds = static_cast<UCHAR>(local.tm_sec);
  pdt->hundredths = static_cast<UCHAR>(now.tv_nsec / 10000000);
  pdt->day = static_cast<UCHAR>(local.tm_mday);
  pdt->month = static_cast<UCHAR>(local.tm_mon + 1);
  pdt->year = static_cast<USHORT>(local.tm_year + 1900);
  // Minutes behind UTC, as the old platform counted: positive west of Greenwich.
  pdt->timezone = static_cast<SHORT>(-local.tm_gmtoff / 60);
  pdt->weekday = static_cast<UCHAR>(local.tm_wday);
  return NO_ERROR;
}

// Goes through the base services so that the log is found whatever the case of
// its name and so that injected faults on "ERROR.LOG" lose the line.
void WriteDebug(PCSZ szMsg, PCSZ szSource, SHORT sLine) {
  pm::WriteDebugIn(std::string(), szMsg, szSource, sLine);
}

void pm::WriteDebugIn(const std::string& dir, PCSZ szMsg, PCSZ szSource, SHORT sLine) {
  constexpr char kLog[] = "ERROR.LOG";
  const std::string name = dir.empty() ? std::string(kLog) : dir + "/" + kLog;
  HFILE hf = 0;
  ULONG action = 0;
  if (DosOpen(name.c_str(), &hf, &action, 0, FILE_NORMAL,
              OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW,
              OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE, nullptr) != NO_ERROR) {
    return;
  }
  const int n =
      std::snprintf(nullptr, 0, "%s[%d]%s\n", szSource ? szSource : "", sLine, szMsg ? szMsg : "");
  std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  std::snprintf(line.data(), line.size() + 1, "%s[%d]%s\n", szSource ? szSource : "", sLine,
                szMsg ? szMsg : "");
  ULONG pos = 0;
  ULONG written = 0;
  if (DosSetFilePtr(hf, 0, FILE_END, &pos) == NO_ERROR) {
    (void)DosWrite(hf, line.data(), static_cast<ULONG>(line.size()), &written);
  }
  (void)DosClose(hf);
}
