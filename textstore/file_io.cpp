/*
 * Opens, measures and reads data files through one handle, whose position MeasureSize leaves at
 * the end; both reads therefore seek back to the start first.
 */
#include "textstore/file_io.h"

#include <algorithm>

#include "platform/core/pm_dos.h"

namespace qv {

APIRET OpenReadOnly(const char* name, HFILE* phf) {
  ULONG action = 0;
  HFILE hf = 0;
  const APIRET rc = DosOpen(name, &hf, &action, 0, FILE_NORMAL,
                            OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
                            OPEN_SHARE_DENYNONE | OPEN_ACCESS_READONLY, nullptr);
  // A failed open leaves the caller's handle as it was, so LoadFileSet can still tell an unopened
  // file by its 0.
  if (rc == NO_ERROR) *phf = hf;
  return rc;
}

ULONG MeasureSize(HFILE hf) {
  ULONG size = 0;
  if (DosSetFilePtr(hf, 0, FILE_END, &size) != NO_ERROR) return 0;
  return size;
}

bool ReadFromStart(HFILE hf, ULONG size, std::vector<std::uint8_t>* bytes) {
  // The spare byte gives DosRead a real buffer even when size is 0; the resize below drops it.
  bytes->assign(size + 1, 0);
  ULONG pos = 0;
  ULONG got = 0;
  if (DosSetFilePtr(hf, 0, FILE_BEGIN, &pos) != NO_ERROR) return false;
  if (DosRead(hf, bytes->data(), size, &got) != NO_ERROR) return false;
  bytes->resize(std::min(got, size));
  return true;
}

bool ReadFromStartInto(HFILE hf, ULONG size, void* buffer, ULONG* got) {
  ULONG pos = 0;
  *got = 0;
  if (DosSetFilePtr(hf, 0, FILE_BEGIN, &pos) != NO_ERROR) return false;
  if (DosRead(hf, buffer, size, got) != NO_ERROR) return false;
  *got = std::min(*got, size);
  return true;
}

}  // namespace qv
