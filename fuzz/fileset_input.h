// How one fuzz input becomes the five files of a translation: the .CNF, .DAT,
// .INX and CONC.DAT each as a 4-byte little-endian length and that many bytes,
// then CONC.INX as everything left. A length of 0xFFFFFFFF leaves that file
// out; a length past the end of the input takes what is there; an input that
// ends early leaves the remaining files empty. (fuzz_fileset pads a short
// .CNF with zeros to the whole record.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "textstore/codec.h"

namespace qv::fuzzing {

inline constexpr std::uint32_t kAbsentFile = 0xFFFFFFFFu;
inline constexpr int kFileSetFiles = 5;  // in the order of TranslationFileNames()

// Each file's bytes, or nullopt for a file that is left out.
using FileSetInput = std::vector<std::optional<std::vector<std::uint8_t>>>;

inline FileSetInput SplitFileSet(const std::uint8_t* data, size_t size) {
  FileSetInput files(kFileSetFiles, std::vector<std::uint8_t>{});
  size_t at = 0;
  for (int i = 0; i < kFileSetFiles - 1; ++i) {
    if (size - at < 4) return files;
    const std::uint32_t length = LoadU32(data + at);
    at += 4;
    if (length == kAbsentFile) {
      files[i] = std::nullopt;
      continue;
    }
    const size_t take = length < size - at ? length : size - at;
    files[i]->assign(data + at, data + at + take);
    at += take;
  }
  files[kFileSetFiles - 1]->assign(data + at, data + size);
  return files;
}

inline std::vector<std::uint8_t> JoinFileSet(const FileSetInput& files) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < kFileSetFiles; ++i) {
    const auto& f = files[i];
    if (i < kFileSetFiles - 1) {
      EncodeU32(f ? static_cast<std::uint32_t>(f->size()) : kAbsentFile, &out);
    }
    if (f) out.insert(out.end(), f->begin(), f->end());
  }
  return out;
}

}  // namespace qv::fuzzing
