// The data files' record layouts, shared by the reader and the concordance
// lister. Every record here is also a file layout: packed, little-endian,
// sizes and offsets fixed at compile time. Records are never filled by
// casting file bytes; textstore/codec.h decodes and encodes them.
#pragma once

#include <cstddef>

#include "platform/core/pm_types.h"

#pragma pack(push, 1)

// One chapter of the chapter table; also used as a verse location (book,
// chapter and, in usFirstVerse, the verse within the chapter).
struct CHAPTER_TABLE {
  UCHAR bBook;          // 1-based book number
  UCHAR bChapter;       // 1-based chapter within the book
  USHORT usFirstVerse;  // absolute number of the chapter's first verse
  USHORT usNumVerses;   // stored, not read (counts come from usFirstVerse)
};

struct BOOK_TABLE {
  CHAR szLongName[20];
  CHAR szShortName[7];
  CHAR chTestament;    // stored, not read
  SHORT sNumChapters;  // stored, not read
};

inline constexpr int kMaxChapters = 2000;
inline constexpr int kMaxBooks = 100;

// The translation record, byte for byte the .CNF file.
struct TRANSLATION {
  CHAR szName[80];
  CHAR szAbbreviation[10];
  CHAR szIconFilename[20];
  CHAR szDataDirectory[100];
  SHORT sBooks;     // stored, not interpreted
  SHORT sLanguage;  // stored, not interpreted
  SHORT sNumBooks;
  SHORT sNumChapters;
  // Verse count plus one (verses 1 .. value - 1 exist). Kept in the stored
  // 16 bits but read unsigned: a translation of more than 32766 verses
  // would otherwise turn negative.
  USHORT sNumVersesInBible;
  CHAPTER_TABLE Ch[kMaxChapters];
  BOOK_TABLE Bk[kMaxBooks];
  BYTE szReserved[128];  // written back unchanged
};

// Sixteen 5-bit letter codes in one 80-bit little-endian value; letter i
// (1-based) occupies bits 5(i-1) .. 5(i-1)+4. See CompactWordLetter().
struct COMPACT_WORD {
  BYTE ab[10];
};

// One entry of CONC.INX.
struct CONCORD_INDEX {
  COMPACT_WORD wWord;
  USHORT usNumOcc;  // verse numbers listed in CONC.DAT
  LONG lOffset;     // byte offset of the list in CONC.DAT; negative = common word
};

#pragma pack(pop)

static_assert(sizeof(CHAPTER_TABLE) == 6);
static_assert(offsetof(CHAPTER_TABLE, bChapter) == 1);
static_assert(offsetof(CHAPTER_TABLE, usFirstVerse) == 2);
static_assert(offsetof(CHAPTER_TABLE, usNumVerses) == 4);

static_assert(sizeof(BOOK_TABLE) == 30);
static_assert(offsetof(BOOK_TABLE, szShortName) == 20);
static_assert(offsetof(BOOK_TABLE, chTestament) == 27);
static_assert(offsetof(BOOK_TABLE, sNumChapters) == 28);

static_assert(sizeof(TRANSLATION) == 15348);
static_assert(offsetof(TRANSLATION, szAbbreviation) == 80);
static_assert(offsetof(TRANSLATION, szIconFilename) == 90);
static_assert(offsetof(TRANSLATION, szDataDirectory) == 110);
static_assert(offsetof(TRANSLATION, sBooks) == 210);
static_assert(offsetof(TRANSLATION, sLanguage) == 212);
static_assert(offsetof(TRANSLATION, sNumBooks) == 214);
static_assert(offsetof(TRANSLATION, sNumChapters) == 216);
static_assert(offsetof(TRANSLATION, sNumVersesInBible) == 218);
static_assert(offsetof(TRANSLATION, Ch) == 220);
static_assert(offsetof(TRANSLATION, Bk) == 12220);
static_assert(offsetof(TRANSLATION, szReserved) == 15220);

static_assert(sizeof(COMPACT_WORD) == 10);
static_assert(sizeof(CONCORD_INDEX) == 16);
static_assert(offsetof(CONCORD_INDEX, usNumOcc) == 10);
static_assert(offsetof(CONCORD_INDEX, lOffset) == 12);

inline constexpr size_t kTranslationBytes = sizeof(TRANSLATION);
inline constexpr size_t kConcordIndexBytes = sizeof(CONCORD_INDEX);

// ---- 16-bit text values of .DAT -----------------------------------------------
inline constexpr USHORT TV_END = 0x0000;
inline constexpr USHORT TV_EMPTY_WORD = 0x3FFF;
inline constexpr USHORT TV_MAX_WORD = 0xBFFF;
inline constexpr USHORT TV_SPECIAL_ESCAPE = 0xC000;
inline constexpr USHORT TV_FLAGS = 0xC000;  // both top bits: a flags word

// Flag bits of a flags word (below the two top bits).
inline constexpr USHORT WF_MARKER = 0x0001;
inline constexpr USHORT WF_PREQUOTE = 0x0002;
inline constexpr USHORT WF_PRESINGLEQUOTE = 0x0004;
inline constexpr USHORT WF_CAPFIRST = 0x0008;
inline constexpr USHORT WF_CAPALL = 0x0010;
inline constexpr USHORT WF_TRAILPERIOD = 0x0020;
inline constexpr USHORT WF_TRAILCOMMA = 0x0040;
inline constexpr USHORT WF_TRAILSEMICOLON = 0x0080;
inline constexpr USHORT WF_TRAILHYPHEN = 0x0100;
inline constexpr USHORT WF_TRAILCOLON = 0x0200;
inline constexpr USHORT WF_TRAILQUOTE = 0x0400;
inline constexpr USHORT WF_TRAILSINGLEQUOTE = 0x0800;
inline constexpr USHORT WF_TRAILQUESTION = 0x1000;
inline constexpr USHORT WF_TRAILEXCLAMATION = 0x2000;
inline constexpr USHORT WF_ALL = 0x3FFF;

// Special code bits (the value after TV_SPECIAL_ESCAPE).
inline constexpr USHORT SC_PRE_ELLIPSIS = 0x0080;
inline constexpr USHORT SC_PRE_BRACKET = 0x0020;
inline constexpr USHORT SC_PRE_ANGLE = 0x0002;
inline constexpr USHORT SC_ASTERISKS = 0x0010;
inline constexpr USHORT SC_PRE_DASH = 0x0001;
inline constexpr USHORT SC_TRAIL_DASH = 0x0004;
inline constexpr USHORT SC_TRAIL_ANGLE = 0x0008;
inline constexpr USHORT SC_TRAIL_BRACKET = 0x0040;
inline constexpr USHORT SC_TRAIL_ELLIPSIS = 0x0100;

// Letter codes of COMPACT_WORD.
inline constexpr int kLetterEnd = 0;
inline constexpr int kLetterApostrophe = 27;
inline constexpr int kWordLetters = 16;
