// The text store's reads of its data files through the base services: the
// open mode every data file uses, the size measure, and a whole read from
// the start. Internal to the text store.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/pm_types.h"

namespace qv {

// Opens an existing file read-only, others may read and write.
APIRET OpenReadOnly(const char* name, HFILE* phf);

// The file's size, found by a seek to its end (one call, however long the
// file); 0 when the seek fails. It does not depend on where the last read
// left off, so a load that failed for memory can be retried.
ULONG MeasureSize(HFILE hf);

// Reads `size` bytes from the start of the file; *bytes holds what came
// (possibly fewer). False when the seek or the read fails.
[[nodiscard]] bool ReadFromStart(HFILE hf, ULONG size, std::vector<std::uint8_t>* bytes);

// Reads `size` bytes from the start of the file into `buffer`, which holds at
// least that many; *got holds how many came (possibly fewer). False when the
// seek or the read fails. For loaders that decode in place, sparing a copy.
[[nodiscard]] bool ReadFromStartInto(HFILE hf, ULONG size, void* buffer, ULONG* got);

}  // namespace qv
