// LEXTALLY, the concordance lister: appends one line per word of a
// concordance index (word, occurrence count, offset into the occurrence file)
// to LEXTALLY.LOG in the current directory. It shares the record layouts and
// their codec with the reader, but none of the reader's code.
#pragma once

#include "platform/core/pm_types.h"
#include "textstore/records.h"

// The tool's whole run: argv[1] the concordance data file, argv[2] the
// concordance index file. Always returns 0, also after a usage or file error.
int LextallyMain(int argc, char** argv);

namespace qv::lextally {

// Name buffers: at most 87 characters of a name and the terminator.
inline constexpr int kNameChars = 88;
// The decoded word's buffer; the decoder writes at most 16 letters and zeros.
inline constexpr int kWordChars = 80;

// The lister's own word decoder: always lower case, otherwise the reader's
// decoding. Clears 17 bytes of szCurrentWord first; returns 0.
SHORT fnExpandWord(const COMPACT_WORD& wWord, CHAR* szCurrentWord);

}  // namespace qv::lextally
