/*
 * Turns the text store's fixed-layout records, arrays and packed words into little-endian bytes
 * and back. A record decoder compares the input's length with the record's size before it reads a
 * field, so the field reads that follow discard their results. ByteReader carries the position
 * from one field to the next, and ByteWriter appends to a vector it borrows, so fields must be
 * read and written in the same order. The translation record is built from the chapter and book
 * codecs. Records whose content is also checked are decoded into a local and copied out only once
 * they pass.
 */
#include "textstore/codec.h"

#include <bit>
#include <cstring>
#include <string>

#include "textstore/saved_records.h"

namespace qv {

bool ByteReader::U8(std::uint8_t* v) {
  if (remaining() < 1) return false;
  *v = data_[pos_++];
  return true;
}

// The length is tested before anything moves, so a failed read leaves both the position and *v as
// they were. With one byte left this returns false, and that byte can still be read by U8.
bool ByteReader::U16(std::uint16_t* v) {
  if (remaining() < 2) return false;
  *v = LoadU16(data_.data() + pos_);
  pos_ += 2;
  return true;
}

bool ByteReader::U32(std::uint32_t* v) {
  if (remaining() < 4) return false;
  *v = LoadU32(data_.data() + pos_);
  pos_ += 4;
  return true;
}

// Goes through the unsigned read and keeps the bit pattern: bytes FF FF become 65535 and then -1.
// The local keeps *v untouched when the read fails.
bool ByteReader::I16(std::int16_t* v) {
  std::uint16_t u;
  if (!U16(&u)) return false;
  *v = static_cast<std::int16_t>(u);
  return true;
}

bool ByteReader::I32(std::int32_t* v) {
  std::uint32_t u;
  if (!U32(&u)) return false;
  *v = static_cast<std::int32_t>(u);
  return true;
}

bool ByteReader::Raw(void* out, size_t n) {
  if (remaining() < n) return false;
  // An empty span may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (n != 0) std::memcpy(out, data_.data() + pos_, n);
  pos_ += n;
  return true;
}

void ByteWriter::U16(std::uint16_t v) {
  out_->push_back(static_cast<std::uint8_t>(v & 0xFF));
  out_->push_back(static_cast<std::uint8_t>(v >> 8));
}

// Lowest byte first whatever the host's order: 0x01020304 is appended as 04 03 02 01, which
// LoadU32 puts together again.
void ByteWriter::U32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out_->push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// p must not point into the vector being written, since the insert may reallocate it while copying
// from p.
void ByteWriter::Raw(const void* p, size_t n) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  out_->insert(out_->end(), b, b + n);
}

namespace {

// Builds the message all the length checks share, for example "folder entry needs 18 bytes, got
// 12".
Status Truncated(const char* record, size_t need, size_t have) {
  return Status::Error(StatusCode::kTruncated, std::string(record) + " needs " +
                                                   std::to_string(need) + " bytes, got " +
                                                   std::to_string(have));
}

// Body decoders: the caller has checked the length already.
void ReadChapter(ByteReader& r, CHAPTER_TABLE* c) {
  (void)r.U8(&c->bBook);
  (void)r.U8(&c->bChapter);
  (void)r.U16(&c->usFirstVerse);
  (void)r.U16(&c->usNumVerses);
}

// The name fields are copied at full width, with whatever follows their NUL, so decoding and then
// encoding an entry gives back the same bytes.
void ReadBook(ByteReader& r, BOOK_TABLE* b) {
  (void)r.Raw(b->szLongName, sizeof b->szLongName);
  (void)r.Raw(b->szShortName, sizeof b->szShortName);
  (void)r.Raw(&b->chTestament, 1);
  (void)r.I16(&b->sNumChapters);
}

}  // namespace

Status DecodeChapterTable(Bytes in, CHAPTER_TABLE* out) {
  // The struct's size stands for the file's entry size, 1 + 1 + 2 + 2 = 6 bytes, so CHAPTER_TABLE
  // must stay free of padding. Bytes past the entry are ignored.
  if (in.size() < sizeof(CHAPTER_TABLE)) return Truncated("chapter entry", 6, in.size());
  ByteReader r(in);
  ReadChapter(r, out);
  return Status::Ok();
}

void EncodeChapterTable(const CHAPTER_TABLE& in, std::vector<std::uint8_t>* out) {
  ByteWriter w(out);
  w.U8(in.bBook);
  w.U8(in.bChapter);
  w.U16(in.usFirstVerse);
  w.U16(in.usNumVerses);
}

Status DecodeBookTable(Bytes in, BOOK_TABLE* out) {
  if (in.size() < sizeof(BOOK_TABLE)) return Truncated("book entry", 30, in.size());
  ByteReader r(in);
  ReadBook(r, out);
  return Status::Ok();
}

void EncodeBookTable(const BOOK_TABLE& in, std::vector<std::uint8_t>* out) {
  ByteWriter w(out);
  w.Raw(in.szLongName, sizeof in.szLongName);
  w.Raw(in.szShortName, sizeof in.szShortName);
  w.Raw(&in.chTestament, 1);
  w.I16(in.sNumChapters);
}

// Fills *out directly, since the length is the only thing that can fail and it is tested before
// the first write. Counts such as sNumBooks are taken as they stand; CheckTranslationRecord judges
// them.
Status DecodeTranslation(Bytes in, TRANSLATION* out) {
  if (in.size() < kTranslationBytes)
    return Truncated("translation record", kTranslationBytes, in.size());
  ByteReader r(in);
  (void)r.Raw(out->szName, sizeof out->szName);
  (void)r.Raw(out->szAbbreviation, sizeof out->szAbbreviation);
  (void)r.Raw(out->szIconFilename, sizeof out->szIconFilename);
  (void)r.Raw(out->szDataDirectory, sizeof out->szDataDirectory);
  (void)r.I16(&out->sBooks);
  (void)r.I16(&out->sLanguage);
  (void)r.I16(&out->sNumBooks);
  (void)r.I16(&out->sNumChapters);
  (void)r.U16(&out->sNumVersesInBible);
  // Both tables are read at their full array length, not up to the counts read above, because
  // unused entries take up room in the record too. Stopping early would shift every field after
  // them.
  for (auto& c : out->Ch) ReadChapter(r, &c);
  for (auto& b : out->Bk) ReadBook(r, &b);
  (void)r.Raw(out->szReserved, sizeof out->szReserved);
  return Status::Ok();
}

void EncodeTranslation(const TRANSLATION& in, std::vector<std::uint8_t>* out) {
  ByteWriter w(out);
  w.Raw(in.szName, sizeof in.szName);
  w.Raw(in.szAbbreviation, sizeof in.szAbbreviation);
  w.Raw(in.szIconFilename, sizeof in.szIconFilename);
  w.Raw(in.szDataDirectory, sizeof in.szDataDirectory);
  w.I16(in.sBooks);
  w.I16(in.sLanguage);
  w.I16(in.sNumBooks);
  w.I16(in.sNumChapters);
  // Unsigned, unlike the four fields before it: 40000 stays 40000 here, where a signed 16-bit
  // field would give -25536.
  w.U16(in.sNumVersesInBible);
  for (const auto& c : in.Ch) EncodeChapterTable(c, out);
  for (const auto& b : in.Bk) EncodeBookTable(b, out);
  w.Raw(in.szReserved, sizeof in.szReserved);
}

Status DecodeConcordIndex(Bytes in, CONCORD_INDEX* out) {
  if (in.size() < kConcordIndexBytes)
    return Truncated("concordance entry", kConcordIndexBytes, in.size());
  ByteReader r(in);
  (void)r.Raw(out->wWord.ab, sizeof out->wWord.ab);
  (void)r.U16(&out->usNumOcc);
  (void)r.I32(&out->lOffset);
  return Status::Ok();
}

void EncodeConcordIndex(const CONCORD_INDEX& in, std::vector<std::uint8_t>* out) {
  ByteWriter w(out);
  // The packed letters go out as plain bytes with no swapping, because their bit order is defined
  // over the byte array itself.
  w.Raw(in.wWord.ab, sizeof in.wWord.ab);
  w.U16(in.usNumOcc);
  w.I32(in.lOffset);
}

namespace {

RECTL ReadRect(ByteReader& r) {
  RECTL rcl{};
  (void)r.I32(&rcl.xLeft);
  (void)r.I32(&rcl.yBottom);
  (void)r.I32(&rcl.xRight);
  (void)r.I32(&rcl.yTop);
  return rcl;
}

// By value: the record's rectangles are packed fields, not to be referenced.
void WriteRect(ByteWriter& w, RECTL rcl) {
  w.I32(rcl.xLeft);
  w.I32(rcl.yBottom);
  w.I32(rcl.xRight);
  w.I32(rcl.yTop);
}

// The state record's array lengths, as counts (its fields are packed and
// are never bound by reference).
constexpr size_t kSavedWindows = sizeof(SAVEAPP::usTrCurrVerse) / sizeof(USHORT);
// One count drives the loops over both arrays, so they must be equally long; a change to only one
// of them stops the build here.
static_assert(sizeof(SAVEAPP::rclTrWindows) / sizeof(RECTL) == kSavedWindows);

// Reads into a field of a packed record, which cannot be bound by reference.
template <typename T, typename Read>
T ReadValue(ByteReader& r, Read read) {
  // An ordinary aligned local gives the reader an address it may write through; the caller then
  // assigns the value to the packed field. It stays zero if the read fails.
  T v{};
  (void)(r.*read)(&v);
  return v;
}

}  // namespace

// The decoder's length test uses the constant while the fields come from the struct, so the two
// must agree. Padding or a new field in SAVEAPP breaks the build rather than the file layout.
static_assert(sizeof(SAVEAPP) == kSaveAppBytes);

// A longer input is accepted and its tail ignored, unlike the settings record. The length test
// comes before the first write, so a refused input leaves *out unchanged.
Status DecodeSaveApp(Bytes in, SAVEAPP* out) {
  if (in.size() < kSaveAppBytes) return Truncated("state record", kSaveAppBytes, in.size());
  ByteReader r(in);
  out->rclMain = ReadRect(r);
  for (size_t i = 0; i < kSavedWindows; ++i) out->rclTrWindows[i] = ReadRect(r);
  (void)r.Raw(out->szTrFontname, sizeof out->szTrFontname);
  (void)r.Raw(out->szTrPrefix, sizeof out->szTrPrefix);
  for (size_t i = 0; i < kSavedWindows; ++i) {
    out->usTrCurrVerse[i] = ReadValue<std::uint16_t>(r, &ByteReader::U16);
  }
  out->fJTTypeSelect = ReadValue<std::int32_t>(r, &ByteReader::I32);
  out->fJTBookOrder = ReadValue<std::int32_t>(r, &ByteReader::I32);
  out->fSROT = ReadValue<std::int32_t>(r, &ByteReader::I32);
  out->fSRNT = ReadValue<std::int32_t>(r, &ByteReader::I32);
  out->usSRFirstVerse = ReadValue<std::uint16_t>(r, &ByteReader::U16);
  out->usSRLastVerse = ReadValue<std::uint16_t>(r, &ByteReader::U16);
  (void)r.Raw(out->szSRString, sizeof out->szSRString);
  out->rclSR = ReadRect(r);
  (void)r.Raw(out->szSRFontname, sizeof out->szSRFontname);
  return Status::Ok();
}

void EncodeSaveApp(const SAVEAPP& in, std::vector<std::uint8_t>* out) {
  ByteWriter w(out);
  WriteRect(w, in.rclMain);
  for (size_t i = 0; i < kSavedWindows; ++i) WriteRect(w, in.rclTrWindows[i]);
  w.Raw(in.szTrFontname, sizeof in.szTrFontname);
  w.Raw(in.szTrPrefix, sizeof in.szTrPrefix);
  for (size_t i = 0; i < kSavedWindows; ++i) w.U16(in.usTrCurrVerse[i]);
  w.I32(in.fJTTypeSelect);
  w.I32(in.fJTBookOrder);
  w.I32(in.fSROT);
  w.I32(in.fSRNT);
  w.U16(in.usSRFirstVerse);
  w.U16(in.usSRLastVerse);
  w.Raw(in.szSRString, sizeof in.szSRString);
  WriteRect(w, in.rclSR);
  w.Raw(in.szSRFontname, sizeof in.szSRFontname);
}

// The record is 4 + 2 + 4 = 10 bytes only while SETTINGS is packed; with usual alignment the flag
// would move to offset 8 and the size to 12.
static_assert(sizeof(SETTINGS) == kSettingsBytes);

Status DecodeSettings(Bytes in, SETTINGS* out) {
  if (in.size() < kSettingsBytes) return Truncated("settings record", kSettingsBytes, in.size());
  if (in.size() > kSettingsBytes) {
    return Status::Error(StatusCode::kTooLarge, "settings record needs " +
                                                    std::to_string(kSettingsBytes) +
                                                    " bytes, got " + std::to_string(in.size()));
  }
  ByteReader r(in);
  SETTINGS s{};
  (void)r.Raw(s.achMagic, sizeof s.achMagic);
  // Tested before the version, so that a file of another kind is reported as such and not as a
  // settings file of some odd version.
  if (std::memcmp(s.achMagic, kSettingsMagic, sizeof kSettingsMagic) != 0) {
    return Status::Error(StatusCode::kBadValue, "settings record does not begin with QVST");
  }
  s.usVersion = ReadValue<std::uint16_t>(r, &ByteReader::U16);
  // Only an exact match passes: older and newer versions are refused alike, and no conversion is
  // tried.
  if (s.usVersion != kSettingsVersion) {
    return Status::Error(StatusCode::kBadValue, "settings record of version " +
                                                    std::to_string(s.usVersion) + ", not " +
                                                    std::to_string(kSettingsVersion));
  }
  s.fWindowsInStep = ReadValue<std::int32_t>(r, &ByteReader::I32);
  // The flag is a whole 32-bit integer in the file, so it could hold any value; 2 or -1 is refused
  // here rather than taken as true.
  if (s.fWindowsInStep != FALSE && s.fWindowsInStep != TRUE) {
    return Status::Error(StatusCode::kBadValue, "settings record's windows-in-step flag is " +
                                                    std::to_string(s.fWindowsInStep) +
                                                    ", not 0 or 1");
  }
  *out = s;
  return Status::Ok();
}

// Magic and version are written from the struct, not from the constants, so the caller must have
// set them or DecodeSettings will refuse the result.
void EncodeSettings(const SETTINGS& in, std::vector<std::uint8_t>* out) {
  ByteWriter w(out);
  w.Raw(in.achMagic, sizeof in.achMagic);
  w.U16(in.usVersion);
  w.I32(in.fWindowsInStep);
}

// 10 + 2 + 2 + 4 = 18 bytes holds only while FOLDER is packed; usual alignment would put the flag
// at offset 16 and make the entry 20 bytes.
static_assert(sizeof(FOLDER) == kFolderRecordBytes);

Status DecodeFolder(Bytes in, FOLDER* out) {
  if (in.size() < kFolderRecordBytes)
    return Truncated("folder entry", kFolderRecordBytes, in.size());
  ByteReader r(in);
  FOLDER f{};
  (void)r.Raw(f.szTransAbbrev, sizeof f.szTransAbbrev);
  f.usFirstVerse = ReadValue<std::uint16_t>(r, &ByteReader::U16);
  f.usLastVerse = ReadValue<std::uint16_t>(r, &ByteReader::U16);
  f.fFlag = ReadValue<std::int32_t>(r, &ByteReader::I32);
  // The search is bounded by the field, and a result equal to the field's size means no NUL was
  // found. An accepted abbreviation has at most 9 characters and can be used as a C string. The
  // verse numbers and the flag are not checked.
  if (strnlen(f.szTransAbbrev, sizeof f.szTransAbbrev) == sizeof f.szTransAbbrev) {
    return Status::Error(StatusCode::kBadValue, "folder entry abbreviation has no terminating NUL");
  }
  *out = f;
  return Status::Ok();
}

void EncodeFolder(const FOLDER& in, std::vector<std::uint8_t>* out) {
  ByteWriter w(out);
  w.Raw(in.szTransAbbrev, sizeof in.szTransAbbrev);
  w.U16(in.usFirstVerse);
  w.U16(in.usLastVerse);
  w.I32(in.fFlag);
}

size_t DecodeU16Array(Bytes in, USHORT* out, size_t capacity) {
  size_t n = in.size() / 2;
  // Values beyond the capacity are dropped without an error, and only the returned count tells: 7
  // bytes hold 3 values, but a capacity of 2 gives 2.
  if (n > capacity) n = capacity;
  // The text is read through at every open: on a little-endian host the
  // values are the bytes as they stand (moved, as a caller may decode in place).
  if constexpr (std::endian::native == std::endian::little && sizeof(USHORT) == 2) {
    // Decoding in place needs no copy at all here, and memmove allows a partial overlap. The test
    // of n keeps a null pointer from an empty span out of the call.
    if (n != 0 && static_cast<const void*>(out) != in.data()) std::memmove(out, in.data(), 2 * n);
  } else {
    // Going upwards is what permits decoding in place: value i is read from bytes 2i and 2i+1
    // before out[i] covers those same bytes.
    for (size_t i = 0; i < n; ++i) out[i] = LoadU16(in.data() + 2 * i);
  }
  return n;
}

size_t DecodeU32Array(Bytes in, ULONG* out, size_t capacity) {
  size_t n = in.size() / 4;
  if (n > capacity) n = capacity;
  for (size_t i = 0; i < n; ++i) out[i] = LoadU32(in.data() + 4 * i);
  return n;
}

void EncodeU16(USHORT v, std::vector<std::uint8_t>* out) {
  ByteWriter(out).U16(v);
}
void EncodeU32(ULONG v, std::vector<std::uint8_t>* out) {
  ByteWriter(out).U32(v);
}

// Changes only the five bits of letter i, so letters can be set in any order and set again. An
// index outside 1 to 16 does nothing, and bits of the code above the lowest five are ignored.
void SetCompactWordLetter(COMPACT_WORD* w, int i, int code) {
  if (i < 1 || i > kWordLetters) return;
  const int bit = 5 * (i - 1);
  for (int k = 0; k < 5; ++k) {
    // A letter may straddle two bytes, so each bit finds its own. Letter 2 takes bits 5 to 9: code
    // 20 (binary 10100) sets bit 7 of byte 0 and bit 1 of byte 1, and clears bits 5 and 6 of byte
    // 0 and bit 0 of byte 1.
    const int b = bit + k;
    const auto mask = static_cast<std::uint8_t>(1u << (b % 8));
    if (code & (1 << k)) {
      w->ab[b / 8] |= mask;
    } else {
      // Zero bits are cleared explicitly, or the letter that stood here before would show through
      // the new one.
      w->ab[b / 8] &= static_cast<std::uint8_t>(~mask);
    }
  }
}

}  // namespace qv
