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
  if (rc == NO_ERROR) *phf = hf;
  return rc;
}

ULONG ProbeSize(HFILE hf, ULONG block) {
  std::vector<std::uint8_t> scratch(block + 1);
  ULONG total = 0;
  ULONG pos = 0;
  if (DosSetFilePtr(hf, 0, FILE_BEGIN, &pos) != NO_ERROR) return 0;
  for (;;) {
    ULONG got = 0;
    if (DosRead(hf, scratch.data(), block, &got) != NO_ERROR) break;
    total += got;
    if (got < block) break;
  }
  return total;
}

bool ReadFromStart(HFILE hf, ULONG size, std::vector<std::uint8_t>* bytes) {
  bytes->assign(size + 1, 0);
  ULONG pos = 0;
  ULONG got = 0;
  if (DosSetFilePtr(hf, 0, FILE_BEGIN, &pos) != NO_ERROR) return false;
  if (DosRead(hf, bytes->data(), size, &got) != NO_ERROR) return false;
  bytes->resize(std::min(got, size));
  return true;
}

}  // namespace qv
