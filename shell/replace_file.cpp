// Files the program writes whole: the state file and the settings file.
#include <filesystem>

#include "shell/shell_internal.h"

namespace qv::shell {

APIRET ReplaceFile(PCSZ name, PCSZ new_name, const std::vector<std::uint8_t>& image) {
  HFILE hf = 0;
  ULONG action = 0;
  if (const APIRET rc = DosOpen(new_name, &hf, &action, 0, FILE_NORMAL,
                                OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW,
                                OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE, nullptr);
      rc != NO_ERROR) {
    return rc;
  }
  ULONG written = 0;
  APIRET rc = DosWrite(hf, image.data(), static_cast<ULONG>(image.size()), &written);
  if (rc == NO_ERROR && written != image.size()) rc = ERROR_DISK_FULL;  // cut short
  // The handle is closed whether or not the write went through, before the same file is moved or
  // deleted; a close failure counts only when nothing failed earlier.
  const APIRET close_rc = DosClose(hf);
  if (rc == NO_ERROR) rc = close_rc;
  if (rc == NO_ERROR) rc = DosMove(new_name, name);
  // The delete's own result is dropped, so the caller still gets the first failure.
  if (rc != NO_ERROR) (void)DosDelete(new_name);
  return rc;
}

std::string FullPath(PCSZ name) {
  // Given an error code, this reports failure there, and the name then comes back as it was
  // passed.
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(name, ec);
  return ec ? std::string(name) : path.string();
}

}  // namespace qv::shell
