// The text store's reads of its data files through the base services: the
// open mode every data file uses, the block-probing size measure, and a whole
// read from the start. Internal to the text store.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/pm_types.h"

namespace qv {

// Opens an existing file read-only, others may read and write.
APIRET OpenReadOnly(const char* name, HFILE* phf);

// The file's size, found by reading blocks of `block` bytes from its start
// until one comes back short or fails. Starting at the start (not wherever
// the last read left off) lets a load that failed for memory be retried.
ULONG ProbeSize(HFILE hf, ULONG block);

// Reads `size` bytes from the start of the file; *bytes holds what came
// (possibly fewer). False when the seek or the read fails.
[[nodiscard]] bool ReadFromStart(HFILE hf, ULONG size, std::vector<std::uint8_t>* bytes);

}  // namespace qv
