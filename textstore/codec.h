// Byte order of every data file lives here: little-endian, read through a
// bounded reader, one encode and one decode per record. Decoders check the
// length first and name the fault.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "textstore/records.h"
#include "textstore/status.h"

struct SAVEAPP;  // textstore/saved_records.h: the state file's record
struct FOLDER;   // textstore/saved_records.h: one folder entry, the record of a folder file

struct SETTINGS;  // shell/settings.h: the settings file's record

namespace qv {

using Bytes = std::span<const std::uint8_t>;

// Reads little-endian values from a span; every read checks the remaining
// length and fails (returns false, position unchanged) rather than overrun.
class ByteReader {
 public:
  explicit ByteReader(Bytes data) : data_(data) {}
  bool U8(std::uint8_t* v);
  bool U16(std::uint16_t* v);
  bool U32(std::uint32_t* v);
  bool I16(std::int16_t* v);
  bool I32(std::int32_t* v);
  bool Raw(void* out, size_t n);
  size_t remaining() const { return data_.size() - pos_; }
  size_t position() const { return pos_; }

 private:
  Bytes data_;
  size_t pos_ = 0;
};

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>* out) : out_(out) {}
  void U8(std::uint8_t v) { out_->push_back(v); }
  void U16(std::uint16_t v);
  void U32(std::uint32_t v);
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void Raw(const void* p, size_t n);

 private:
  std::vector<std::uint8_t>* out_;  // borrowed
};

inline std::uint16_t LoadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t LoadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// ---- records ---------------------------------------------------------------
Status DecodeChapterTable(Bytes in, CHAPTER_TABLE* out);
void EncodeChapterTable(const CHAPTER_TABLE& in, std::vector<std::uint8_t>* out);
Status DecodeBookTable(Bytes in, BOOK_TABLE* out);
void EncodeBookTable(const BOOK_TABLE& in, std::vector<std::uint8_t>* out);
// Exactly kTranslationBytes; a shorter input is kTruncated.
Status DecodeTranslation(Bytes in, TRANSLATION* out);
void EncodeTranslation(const TRANSLATION& in, std::vector<std::uint8_t>* out);
// Exactly kConcordIndexBytes; a shorter input is kTruncated.
Status DecodeConcordIndex(Bytes in, CONCORD_INDEX* out);
void EncodeConcordIndex(const CONCORD_INDEX& in, std::vector<std::uint8_t>* out);

// The state file's record: exactly kSaveAppBytes; a shorter input is
// kTruncated (a caller that accepts a short file lays it over a whole image).
inline constexpr size_t kSaveAppBytes = 321;
Status DecodeSaveApp(Bytes in, SAVEAPP* out);
void EncodeSaveApp(const SAVEAPP& in, std::vector<std::uint8_t>* out);

// The settings file's record: exactly kSettingsBytes. Shorter is
// kTruncated, longer kTooLarge; a wrong magic, an unknown version or a flag
// other than 0 or 1 is kBadValue. `out` is written only when it is whole.
inline constexpr size_t kSettingsBytes = 10;
Status DecodeSettings(Bytes in, SETTINGS* out);
void EncodeSettings(const SETTINGS& in, std::vector<std::uint8_t>* out);

// One folder entry: exactly kFolderRecordBytes; a shorter input is
// kTruncated, an abbreviation with no NUL in its 10 bytes kBadValue.
inline constexpr size_t kFolderRecordBytes = 18;
Status DecodeFolder(Bytes in, FOLDER* out);
void EncodeFolder(const FOLDER& in, std::vector<std::uint8_t>* out);

// ---- arrays ----------------------------------------------------------------
// Decodes in.size()/2 (resp. /4) values into out, which must hold that many;
// an odd remainder is ignored. Returns the count decoded. out may start at
// in's first byte (decoding in place): each value is read before it is written.
size_t DecodeU16Array(Bytes in, USHORT* out, size_t capacity);
size_t DecodeU32Array(Bytes in, ULONG* out, size_t capacity);
void EncodeU16(USHORT v, std::vector<std::uint8_t>* out);
void EncodeU32(ULONG v, std::vector<std::uint8_t>* out);

// ---- packed word -------------------------------------------------------------
// Letter i, 1-based (1..16), as its 5-bit code; 0 outside 1..16. Inline:
// every displayed word decodes up to sixteen of them.
inline int CompactWordLetter(const COMPACT_WORD& w, int i) {
  if (i < 1 || i > kWordLetters) return 0;
  const int bit = 5 * (i - 1);
  const int byte = bit / 8;
  // Two bytes always cover a 5-bit field; letter 16 (bits 75..79) lies
  // wholly in the last byte.
  unsigned v = w.ab[byte];
  if (byte + 1 < static_cast<int>(sizeof w.ab)) v |= static_cast<unsigned>(w.ab[byte + 1]) << 8;
  return static_cast<int>((v >> (bit % 8)) & 0x1F);
}
void SetCompactWordLetter(COMPACT_WORD* w, int i, int code);
// The word's letters as fnExpandWord spells them with `base` ('a' or 'A'):
// the first always, then each up to the first end code, an apostrophe for
// its code. Writes them to out (room for 16) and returns how many. Inline:
// every displayed word is spelled.
inline size_t SpellCompactWord(const COMPACT_WORD& w, char base, char* out) {
  // The 80-bit little-endian value; letter i is bits 5(i-1) to 5(i-1)+4.
  // Letters 1 to 12 lie in the low 60 bits, read as one 64-bit value.
  std::uint64_t low;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&low, w.ab, sizeof low);
  } else {
    low = 0;
    for (int b = 7; b >= 0; --b) low = (low << 8) | w.ab[b];
  }
  const auto letter = [base](unsigned code) {
    return code == kLetterApostrophe ? '\'' : static_cast<char>(base + static_cast<int>(code) - 1);
  };
  out[0] = letter(static_cast<unsigned>(low) & 0x1F);
  size_t n = 1;
  for (; n < 12; ++n) {
    const unsigned code = static_cast<unsigned>(low >> (5 * n)) & 0x1F;
    if (code == kLetterEnd) return n;
    out[n] = letter(code);
  }
  // Letters 13 to 16: bits 60 to 79.
  std::uint32_t high = static_cast<std::uint32_t>(low >> 60);
  high |= static_cast<std::uint32_t>(w.ab[8]) << 4;
  high |= static_cast<std::uint32_t>(w.ab[9]) << 12;
  for (; n < static_cast<size_t>(kWordLetters); ++n) {
    const unsigned code = (high >> (5 * (n - 12))) & 0x1F;
    if (code == kLetterEnd) return n;
    out[n] = letter(code);
  }
  return n;
}

}  // namespace qv
